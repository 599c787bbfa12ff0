#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Ui/Selectable.h"

namespace Engine {

/// A control that does something when clicked: its click listeners run when a pointer presses and releases
/// it while it is interactable (a drag that takes the pointer away cancels the click). A button may also
/// answer the back key (a modal's close button), when it is the topmost one that does.
class Button : public Selectable, public IPointerClickHandler, public IBackKeyHandler {
public:
    Button();

    /// Called in the order added; listeners may be added and removed at any time.
    CallbackList<>& Clicked() { return clicked; }
    bool GetClickOnBackKey() const { return clickOnBackKey; }
    void SetClickOnBackKey(bool value) { clickOnBackKey = value; }

    void OnPointerClick(PointerEventData& event) override;
    bool OnBackKey() override;

private:
    void Press();

    CallbackList<> clicked;
    bool clickOnBackKey = false;
};

} // namespace Engine
