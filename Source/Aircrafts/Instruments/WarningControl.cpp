/*
 * Provides what approach warnings share: a horizontal window around the arrival airport, the
 * aircraft's place and progress in it, and an on/off state passed to an animator. Preparation must
 * come first, because it stores the aircraft that the position tests read. Derived warnings supply
 * the window's ends, for which the arrival window here can serve.
 */
#include "Source/Aircrafts/Instruments/WarningControl.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Ui/Animator.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts::Instruments {

void WarningControl::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    aircraft = bodyControlModule.GetVehicleController();
}

bool WarningControl::IsWithinWarningBounds() const {
    if (!aircraft) {
        return false;
    }
    const float x = aircraft->GetSceneObject().GetPosition().x;
    // Both ends are excluded, so a window whose ends are equal, as when no tracker is found,
    // contains no position.
    return x > WarningStartPos().x && x < WarningEndPos().x;
}

void WarningControl::EnableWarning(bool enable) {
    // Only a change of state reaches the animator, so repeated calls with the same value are
    // harmless.
    if (enable == isEnabled) {
        return;
    }
    if (animator) {
        animator->SetBool(animParameterEnable, enable);
    }
    isEnabled = enable;
}

::Engine::Vec2 WarningControl::ArrivalWindowStart() const {
    const auto tracker = Bcm() ? Bcm()->GetFlightTracker() : nullptr;
    if (!tracker || !aircraft) {
        return {};
    }
    // The start is the lower x whichever way the aircraft faces. Facing right, the window opens
    // with the approach area; flipped, the approach lies on the upper side, so it opens with the
    // airport itself.
    const ::Engine::Vec3 at =
        aircraft->IsFlipped() ? tracker->ArrivalAirportBounds.Min() : tracker->ArrivalAirportApproachBounds.Min();
    return {at.x, at.y};
}

::Engine::Vec2 WarningControl::ArrivalWindowEnd() const {
    const auto tracker = Bcm() ? Bcm()->GetFlightTracker() : nullptr;
    if (!tracker || !aircraft) {
        return {};
    }
    // Mirrors the choice made for the start, so the window spans both approach and airport.
    const ::Engine::Vec3 at =
        aircraft->IsFlipped() ? tracker->ArrivalAirportApproachBounds.Max() : tracker->ArrivalAirportBounds.Max();
    return {at.x, at.y};
}

float WarningControl::ArrivalProgress() const {
    const float s = WarningStartPos().x;
    const float e = WarningEndPos().x;
    // Equal ends would make the division below divide by zero.
    if (s == e || !aircraft) {
        return 0;
    }
    const float x = aircraft->GetSceneObject().GetPosition().x;
    // Facing left the aircraft comes from the upper end: the allowed height falls toward the runway either way.
    const float along = aircraft->IsFlipped() ? e - x : x - s;
    // With a window from 100 to 300 and x at 150, the progress is 50 / 200 = 0.25 facing right and
    // 150 / 200 = 0.75 flipped.
    return ::Engine::MathTools::Clamp01(along / (e - s));
}

bool WarningControl::ApproachIsFlownByHand() const {
    // Without Bcm() the autopilot counts as not engaged.
    return IsWithinWarningBounds() && !(Bcm() && Bcm()->LandingAutoPilotEngaged());
}

void WarningControl::OnActivated() {
    EnableWarning(true);
}

void WarningControl::OnDeactivated() {
    // Runs even if the warning is already off, a case in which EnableWarning returns without
    // touching the animator.
    if (animator) {
        animator->Rebind();
    }
    EnableWarning(false);
}

} // namespace Source::Aircrafts::Instruments
