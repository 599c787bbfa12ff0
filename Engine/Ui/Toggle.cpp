/*
 * Holds an on/off state and enables a graphic to match it. Clicks and both setters meet in Set,
 * which updates the graphic before it calls the listeners.
 */
#include "Engine/Ui/Toggle.h"

#include "Engine/Ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::SetGraphic(Ref<Graphic> value) {
    graphic = std::move(value);
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& event) {
    (void)event;
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    // Set skips an unchanged state, so the starting state has to be shown here.
    ShowGraphic();
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    ShowGraphic();
    if (notify) {
        valueChanged.Invoke("toggle value-changed listener", isOn);
    }
}

void Toggle::ShowGraphic() {
    if (graphic) {
        graphic->SetEnabled(isOn);
    }
}

} // namespace Engine
