/*
 * Turns pointer clicks and the back key into one press, which runs the click listeners only while
 * the button is active, enabled and interactable.
 */
#include "Engine/Ui/Button.h"

namespace Engine {

Button::Button() {
    look.pressedOffset = UiLook::PressedOffset;
}

void Button::OnPointerClick(PointerEventData& event) {
    (void)event;
    Press();
}

bool Button::OnBackKey() {
    if (!clickOnBackKey || !IsInteractable()) {
        return false;
    }
    Press();
    return true;
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        clicked.Invoke("button click listener");
    }
}

} // namespace Engine
