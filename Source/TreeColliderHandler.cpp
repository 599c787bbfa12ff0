/*
 * Both visibility callbacks go through one setter, which fetches the object's capsules afresh and
 * gives them all the same state, so a capsule added since the last change is included.
 */
#include "Source/TreeColliderHandler.h"

#include "Engine/Scene/SceneObject.h"

namespace Source {

void TreeColliderHandler::OnBecameShown() {
    SetCapsulesEnabled(true);
}

void TreeColliderHandler::OnBecameHidden() {
    SetCapsulesEnabled(false);
}

void TreeColliderHandler::SetCapsulesEnabled(bool enabled) {
    capsules = GetSceneObject().GetComponents<Engine::CapsuleCollider>();
    for (const auto& capsule : capsules) {
        capsule->SetEnabled(enabled);
    }
}

} // namespace Source
