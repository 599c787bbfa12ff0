/*
 * Keeps a running score for one flight by combining two sources of penalties. Event handlers
 * collect one-off charges in additionalPenalty between evaluations, and Evaluate adds them to the
 * per-step charges it reads from the body control module and the tracker. A crash or a water
 * landing bypasses that path and writes the score directly. Reset has to come first, since it
 * supplies the mode and the aircraft that the other methods check for.
 */
#include "Source/Aircrafts/Tracking/TransportQuality.h"

#include "Engine/Core/Time.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/IFlightGameMode.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts::Tracking {

TransportQuality::~TransportQuality() {
    OnDestroy();
}

void TransportQuality::Reset(System::IFlightGameMode& gm) {
    tgm = &gm;
    aircraft = gm.ActiveAircraft();
    if (const auto data = gm.ActiveAircraftData()) {
        CargoType = data->TransportType();
        CargoAmount = data->CargoAmount();
    }
    // MaximumQuality reads tgm, so this must follow its assignment above. Equal values keep
    // QualityIsDeclining false at the start.
    quality = lastFrameQuality = MaximumQuality();
    additionalPenalty = 0;
    // A second reset (a new aircraft) keeps one subscription.
    if (!subscribed) {
        Events::VehicleFlippedEvent::Register(*this, &TransportQuality::OnVehicleFlipped);
        Events::TouchDownEvent::Register(*this, &TransportQuality::OnTouchDown);
        Events::VehicleCrashedEvent::Register(*this, &TransportQuality::OnVehicleCrashed);
        Events::WaterLandEvent::Register(*this, &TransportQuality::OnWaterLand);
        subscribed = true;
    }
}

void TransportQuality::OnDestroy() {
    if (!subscribed) {
        return;
    }
    Events::VehicleFlippedEvent::Unregister(*this, &TransportQuality::OnVehicleFlipped);
    Events::TouchDownEvent::Unregister(*this, &TransportQuality::OnTouchDown);
    Events::VehicleCrashedEvent::Unregister(*this, &TransportQuality::OnVehicleCrashed);
    Events::WaterLandEvent::Unregister(*this, &TransportQuality::OnWaterLand);
    subscribed = false;
}

float TransportQuality::MaximumQuality() const {
    return tgm != nullptr ? tgm->TransportScore().maximumQualityValue : 100.0f;
}

void TransportQuality::Evaluate(float elapsedSeconds) {
    // Leaving here keeps additionalPenalty, so pending one-off charges wait for the next full
    // evaluation.
    if (!aircraft || !aircraft->Bcm() || tgm == nullptr) {
        return;
    }
    const float oneOff = additionalPenalty;
    additionalPenalty = 0;
    lastFrameQuality = quality;
    const System::TransportScoreValues values = tgm->TransportScore();
    const BodyControlModule& bcm = *aircraft->Bcm();
    float perStep = 0;
    if (std::abs(bcm.VerticalSpeed()) > bcm.MaxVerticalSpeed()) {
        perStep += values.verticalSpeedPenaltyValue;
    }
    if (bcm.AirSpeed() >= bcm.MaximumAirSpeed()) {
        perStep += values.airSpeedPenaltyValue;
    }
    if (bcm.IsStalling()) {
        perStep += values.stallingPenaltyValue;
    }
    const auto tracker = aircraft->FlightTracker();
    if (tracker && tracker->IsInCloud() && !tgm->FlightEnhancements().WithoutTurbulenceEffect()) {
        perStep += values.isInCloudPenaltyValue;
    }
    // Charged per physics step, not per drawn frame: a slow machine scores as strictly as a fast one.
    const float fixedStep = ::Engine::Time::FixedDelta();
    // With a fixed step of 0.02 s, 0.06 s elapsed counts as 3 steps. Without a fixed step the call
    // counts as one.
    const float steps = fixedStep > 0 ? std::max(elapsedSeconds, 0.0f) / fixedStep : 1.0f;
    // One-off charges are not multiplied by the steps: 5 once plus 0.5 over 3 steps gives 6.5.
    const float penalty = std::abs(-oneOff - perStep * steps);
    const auto data = tgm->ActiveAircraftData();
    const float malus = data ? data->TransportQualityPenaltyMalus() : 0.0f;
    // The malus is a percentage: at 20, a penalty of 6.5 costs 5.2 points.
    quality = std::clamp(quality - penalty * (1 - malus / 100), 0.0f, values.maximumQualityValue);
}

void TransportQuality::OnVehicleFlipped(const Events::VehicleFlippedEvent& event) {
    (void)event;
    if (tgm != nullptr) {
        additionalPenalty += tgm->TransportScore().vehicleFlippedPenaltyValue;
    }
}

void TransportQuality::OnTouchDown(const Events::TouchDownEvent& event) {
    (void)event;
    if (!aircraft || !aircraft->Bcm() || tgm == nullptr) {
        return;
    }
    const auto tracker = aircraft->FlightTracker();
    if (tracker && tracker->HasCrashed()) {
        return;
    }
    const BodyControlModule& bcm = *aircraft->Bcm();
    const float v = std::abs(aircraft->LastFrame().verticalSpeed);
    // The second test also guards the division below.
    if (v > bcm.OptimalLandingVelocity() && bcm.CriticalLandingVelocity() > 0) {
        // At 3 m/s with a critical velocity of 6, a quality of 80 and a penalty value of 0.5, the
        // charge is 0.5 * 40 = 20 points.
        additionalPenalty +=
            v / bcm.CriticalLandingVelocity() * (quality * tgm->TransportScore().optimalLandingVelocityPenaltyValue);
    }
}

void TransportQuality::OnVehicleCrashed(const Events::VehicleCrashedEvent& event) {
    (void)event;
    quality = 0;
}

// The event's argument is ignored, so a smooth water landing and a crash into water both end at 0.
void TransportQuality::OnWaterLand(const Events::WaterLandEvent& event) {
    (void)event;
    quality = 0;
}

} // namespace Source::Aircrafts::Tracking
