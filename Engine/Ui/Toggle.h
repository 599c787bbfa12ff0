#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Ui/Selectable.h"

namespace Engine {

/// A control that is on or off; a click flips it. Its graphic (a tick) is shown exactly while it is on. Every
/// change reports the new state to the value-changed listeners, also a change made by code, unless made
/// without notice; setting the state it already has reports nothing.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Ref<Graphic> GetGraphic() const { return graphic; }
    void SetGraphic(Ref<Graphic> value);

    CallbackList<bool>& ValueChanged() { return valueChanged; }

    void OnPointerClick(PointerEventData& event) override;
    void OnCreated() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    Ref<Graphic> graphic;
    CallbackList<bool> valueChanged;
};

} // namespace Engine
