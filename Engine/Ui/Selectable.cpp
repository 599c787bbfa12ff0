/*
 * Tracks which pointers hold a control down, accepts new ones only while it is interactable, and
 * bumps the UI revision as that state changes.
 */
#include "Engine/Ui/Selectable.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiRevision.h"

#include <algorithm>

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::At(GetSceneObject()).interactable;
}

void Selectable::SetInteractable(bool value) {
    UiRevision::Assign(*this, interactable, value);
    // Drops the held pointers so that the control stops being pressed at once; their later release
    // finds nothing to erase.
    if (!value) {
        pressedBy.clear();
    }
}

Ref<Graphic> Selectable::GetTargetGraphic() const {
    return targetGraphic.IsEmpty() ? GetSceneObject().GetComponent<Graphic>() : targetGraphic;
}

void Selectable::OnPointerDown(PointerEventData& event) {
    // Each pointer is listed once, so a single release clears it; with two fingers down the
    // control stays pressed until both lift.
    if (IsInteractable() && std::find(pressedBy.begin(), pressedBy.end(), event.pointerId) == pressedBy.end()) {
        pressedBy.push_back(event.pointerId);
        UiRevision::Bump(*this);
    }
}

void Selectable::OnPointerUp(PointerEventData& event) {
    if (std::erase(pressedBy, event.pointerId) > 0) {
        UiRevision::Bump(*this);
    }
}

void Selectable::OnCreated() {
    RectTransform::ComponentsChanged(GetSceneObject());
}

void Selectable::OnDeactivated() {
    pressedBy.clear();
    UiRevision::Bump(*this);
}

} // namespace Engine
