/*
 * Keeps the running score of a route flight by subtracting penalties from a maximum. Reset ties
 * the score to a flight and subscribes to four flight events. Flips and hard landings add to a
 * pending sum that the next Evaluate charges together with the penalties for the current flying
 * state, while crashes and water landings set the score to 0 directly. Reset has to come before
 * Evaluate, which does nothing without a flight and an aircraft.
 */
#include "Source/System/TransportQuality.h"

#include "Engine/Core/Time.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Flight/RunningFlight.h"

#include <algorithm>
#include <cmath>

namespace Source::System {

using Aircrafts::BodyControlModule;
namespace Events = Aircrafts::Tracking::Events;

TransportQuality::~TransportQuality() {
    OnDestroy();
}

void TransportQuality::Reset(const Flight::RunningFlight& running) {
    flight = &running;
    aircraft = running.Aircraft();
    if (const auto& data = running.AircraftData()) {
        CargoType = data->TransportType();
        CargoAmount = data->CargoAmount();
    }
    quality = lastFrameQuality = values.maximumQualityValue;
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
    // The destructor calls this too, so the flag turns a second call into a no-op.
    if (!subscribed) {
        return;
    }
    Events::VehicleFlippedEvent::Unregister(*this, &TransportQuality::OnVehicleFlipped);
    Events::TouchDownEvent::Unregister(*this, &TransportQuality::OnTouchDown);
    Events::VehicleCrashedEvent::Unregister(*this, &TransportQuality::OnVehicleCrashed);
    Events::WaterLandEvent::Unregister(*this, &TransportQuality::OnWaterLand);
    subscribed = false;
}

void TransportQuality::Evaluate(float elapsedSeconds) {
    if (!aircraft || !aircraft->Bcm() || flight == nullptr) {
        return;
    }
    // The pending sum is taken and cleared together, so a flip or hard landing is charged once.
    // The early return above leaves it pending.
    const float oneOff = additionalPenalty;
    additionalPenalty = 0;
    lastFrameQuality = quality;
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
    if (tracker && tracker->IsInCloud() && !flight->Enhancements().WithoutTurbulenceEffect()) {
        perStep += values.isInCloudPenaltyValue;
    }
    // Charged per physics step, not per drawn frame: a slow machine scores as strictly as a fast one.
    const float fixedStep = ::Engine::Time::FixedDelta();
    const float steps = fixedStep > 0 ? std::max(elapsedSeconds, 0.0f) / fixedStep : 1.0f;
    // Taking the absolute value lets penalties be authored as positive or negative, provided they
    // share one sign. With a one-off of 5, 0.5 per step and 2 steps the penalty is 6; a malus of
    // 25 lowers it to 4.5, so a quality of 90 becomes 85.5.
    const float penalty = std::abs(-oneOff - perStep * steps);
    const auto& data = flight->AircraftData();
    const float malus = data ? data->TransportQualityPenaltyMalus() : 0.0f;
    quality = std::clamp(quality - penalty * (1 - malus / 100), 0.0f, values.maximumQualityValue);
}

void TransportQuality::OnVehicleFlipped(const Events::VehicleFlippedEvent& event) {
    (void)event;
    if (flight != nullptr) {
        additionalPenalty += values.vehicleFlippedPenaltyValue;
    }
}

void TransportQuality::OnTouchDown(const Events::TouchDownEvent& event) {
    (void)event;
    if (!aircraft || !aircraft->Bcm() || flight == nullptr) {
        return;
    }
    const auto tracker = aircraft->FlightTracker();
    if (tracker && tracker->HasCrashed()) {
        return;
    }
    const BodyControlModule& bcm = *aircraft->Bcm();
    const float v = std::abs(aircraft->LastFrame().verticalSpeed);
    if (v > bcm.OptimalLandingVelocity() && bcm.CriticalLandingVelocity() > 0) {
        // The charge grows with the sink rate and with the quality still left: at speed 3,
        // critical speed 6, quality 80 and an authored value of 0.1 it is 0.5 * 8 = 4 points. The
        // check for a critical speed above 0 keeps the division valid.
        additionalPenalty += v / bcm.CriticalLandingVelocity() * (quality * values.optimalLandingVelocityPenaltyValue);
    }
}

void TransportQuality::OnVehicleCrashed(const Events::VehicleCrashedEvent& event) {
    (void)event;
    quality = 0;
}

void TransportQuality::OnWaterLand(const Events::WaterLandEvent& event) {
    (void)event;
    quality = 0;
}

} // namespace Source::System
