/*
 * Turns the gap between the wanted and the actual vertical speed into a pitch steer, and hands it
 * to the pawn on each tick while the body is simulated.
 */
#include "Source/Aircrafts/Autopilot.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts {

bool Autopilot::IsEngaged() const {
    return ComponentTick().TickEnabled();
}

float Autopilot::Steer() const {
    const auto& bcm = aircraft->Bcm();
    const float err = targetVerticalSpeed - bcm->VerticalSpeed();
    // With a maximum of 10, a target of 5 and level flight, t is 0.5; a maximumTorque of 0.3 then
    // caps the factor, so the steer is the curve's value at 0.5 times 0.3.
    const float t =
        tuning.maximumVerticalSpeed == 0 ? 0.0f : std::clamp(std::abs(err) / tuning.maximumVerticalSpeed, 0.0f, 1.0f);
    const float steer = tuning.effectCurve.Evaluate(t) * std::clamp(t, 0.0f, tuning.maximumTorque);
    // Mirrored like the yoke: a positive steer is nose-up whichever way the aircraft faces.
    return (err > 0 ? steer : -steer) * static_cast<float>(bcm->DirectionIndicator());
}

void Autopilot::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!aircraft || !aircraft->Bcm()->IsSimulated()) {
        return;
    }
    aircraft->AddAutoPilotSteer(Steer());
}

} // namespace Source::Aircrafts
