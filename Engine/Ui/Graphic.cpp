/*
 * Ties a graphic to its object's rectangle, which OnCreated adds if needed and hit tests use.
 */
#include "Engine/Ui/Graphic.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    if (!rect) {
        // Looked up on first use and kept, since drawing and hit tests ask for it often.
        rect = GetSceneObject().GetComponent<RectTransform>();
    }
    return *rect;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    return GetRectTransform().ContainsWorldPoint(screenPoint);
}

void Graphic::OnCreated() {
    SceneObject& object = GetSceneObject();
    if (!object.HasComponent<RectTransform>()) {
        object.AddComponent<RectTransform>();
    }
    RectTransform::ComponentsChanged(object);
}

} // namespace Engine
