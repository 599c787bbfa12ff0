/*
 * Moves the landing gear from two cockpit buttons and keeps a pair of lights in step with it.
 * Preparation wires the buttons and takes the starting position from the control module; after
 * that a press is checked, passed to the module and mirrored through SetGearDown. The position
 * shown is the instrument's own copy in gearIsDown, which these methods do not read back from the
 * module after a press.
 */
#include "Source/Aircrafts/Instruments/LandingGearControls.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"

namespace Source::Aircrafts::Instruments {

// Changes only the display and the remembered position and orders nothing from the module, so
// preparation can call it without moving the gear.
void LandingGearControls::SetGearDown(bool isDown) {
    if (gearUpIndicator) {
        gearUpIndicator->SetSprite(isDown ? indicatorOff : indicatorOn);
    }
    if (gearDownIndicator) {
        gearDownIndicator->SetSprite(isDown ? indicatorOn : indicatorOff);
    }
    if (gearDownButton) {
        gearDownButton->GetSceneObject().SetActive(!isDown);
    }
    if (gearUpButton) {
        gearUpButton->GetSceneObject().SetActive(isDown);
    }
    gearIsDown = isDown;
}

bool LandingGearControls::RefusedOnGround() {
    if (!Bcm()->IsGrounded()) {
        return false;
    }
    Ui::InFlight::InFlightNotificationEvent(OnGroundMessage, OnGroundMessageSeconds).Call();
    return true;
}

// An aircraft without a damage module counts as having a working gear.
bool LandingGearControls::GearOperational() const {
    auto damage = Bcm()->GetDamage();
    return !damage || damage->IsOperational(ComponentType::LandingGear);
}

void LandingGearControls::PlayHydraulics() {
    if (CockpitShown() && Bcm()->Sounds()) {
        Bcm()->Sounds()->PlayGearHydraulics();
    }
}

void LandingGearControls::OnGearDown() {
    // The ground check comes before the others, so a press on the ground notifies even when the
    // gear has failed.
    if (!Bcm() || RefusedOnGround()) {
        return;
    }
    // A failed or destroyed gear ignores the lever.
    if (!gearIsDown && GearOperational()) {
        Bcm()->GearDown();
        SetGearDown(true);
        PlayHydraulics();
    }
}

void LandingGearControls::OnGearUp() {
    if (!Bcm() || RefusedOnGround()) {
        return;
    }
    if (gearIsDown && GearOperational()) {
        Bcm()->GearUp();
        SetGearDown(false);
        PlayHydraulics();
    }
}

void LandingGearControls::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    const bool hasGear = bodyControlModule.HasLandingGear();
    if (noGearPanels) {
        noGearPanels->SetActive(!hasGear);
    }
    if (gearsPanel) {
        gearsPanel->SetActive(hasGear);
    }
    if (!hasGear) {
        return;
    }
    // The handlers keep a Ref and test it, because a click may arrive after this instrument has
    // gone.
    auto self = ::Engine::Ref<LandingGearControls>(*this);
    if (gearDownButton) {
        gearDownButton->Clicked().Add([self] {
            if (self) {
                self->OnGearDown();
            }
        });
    }
    if (gearUpButton) {
        gearUpButton->Clicked().Add([self] {
            if (self) {
                self->OnGearUp();
            }
        });
    }
    // A cockpit made with the gear up shows it up.
    SetGearDown(bodyControlModule.GearIsDown(false));
}

} // namespace Source::Aircrafts::Instruments
