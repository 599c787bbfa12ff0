#include "Source/Aircrafts/Instruments/ShootingBaseClass.h"

#include "Source/Aircrafts/BodyControlModule.h"

namespace Source::Aircrafts::Instruments {

ShootingBaseClass::ShootingBaseClass() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void ShootingBaseClass::OnPointerDown(::Engine::PointerEventData& event) {
    (void)event;
    isPressed = true;
}

void ShootingBaseClass::OnPointerUp(::Engine::PointerEventData& event) {
    (void)event;
    isPressed = false;
}

void ShootingBaseClass::TransferData(InstrumentCluster& from) {
    ControlButton::TransferData(from);
    isPressed = false;
}

void ShootingBaseClass::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ControlButton::ProcessTick(deltaTime, tickGroup);
    // A hidden cockpit ticks on to keep its displays current; only the one on the screen fires.
    if (isPressed && CockpitShown() && Bcm()->BoardCannon()) {
        Shoot();
    }
}

} // namespace Source::Aircrafts::Instruments
