#pragma once

#include "Engine/Ui/PointerEvents.h"
#include "Source/Aircrafts/Instruments/ControlButton.h"

namespace Source::Aircrafts::Instruments {

/// A fire button: held, not tapped. While the finger rests on it the cannon is asked to fire on every tick and its
/// own rate decides when a shot leaves. It sits on the button's object to hear the finger go down and up.
class ShootingBaseClass : public ControlButton, public ::Engine::IPointerPressHandler {
public:
    ShootingBaseClass();

    bool IsPressed() const { return isPressed; }

    /// A click alone fires nothing.
    void OnButtonPressed() override {}
    void OnPointerDown(::Engine::PointerEventData& event) override;
    void OnPointerUp(::Engine::PointerEventData& event) override;
    virtual void Shoot() = 0;

    /// A cockpit being shown starts released: the finger that held the other one lifts there, and this one would
    /// never hear it.
    void TransferData(InstrumentCluster& from) override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    bool isPressed = false;
};

} // namespace Source::Aircrafts::Instruments
