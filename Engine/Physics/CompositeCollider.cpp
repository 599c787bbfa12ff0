/*
 * Rebuilds the composite's outlines from its marked, non-trigger children and hands them on as its
 * new shape.
 */
#include "Engine/Physics/CompositeCollider.h"

#include "Engine/Scene/SceneObject.h"

namespace Engine {

void CompositeCollider::GenerateGeometry() {
    outlines.clear();
    const SceneObject& self = GetSceneObject();
    for (const Ref<Collider>& child : self.GetComponentsInChildren<Collider>(true)) {
        if (child.Get() == this || !child->IsUsedByComposite() || child->IsTrigger()) {
            continue;
        }
        // Works for detached children too, as MakeShape needs no native collider.
        for (Outline& outline : ShapeOutlines(child->MakeShape(), RelativePose(child->GetSceneObject(), self))) {
            outlines.push_back(std::move(outline));
        }
    }
    ShapeChanged();
}

} // namespace Engine
