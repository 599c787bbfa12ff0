/*
 * Scores a landing from the speeds held at the first touch-down. Reset restores the full score and
 * subscribes to touch-downs, OnTouchDown records the speeds, and Evaluate subtracts the penalties.
 * Evaluate works on the running quality, so a second call without a Reset would charge twice.
 */
#include "Source/System/LandingChallengeQuality.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Flight/RunningFlight.h"

#include <algorithm>
#include <cmath>

namespace Source::System {

using Aircrafts::BodyControlModule;
namespace Events = Aircrafts::Tracking::Events;

LandingChallengeQuality::~LandingChallengeQuality() {
    // Keeps the event from holding a handler of a dead object; the flag makes this harmless if
    // OnDestroy has already run.
    OnDestroy();
}

void LandingChallengeQuality::Reset(const Flight::RunningFlight& flight) {
    runwayBounces = 0;
    quality = values.maximumQualityValue;
    aircraft = flight.Aircraft();
    // A repeated Reset must not register the handler twice.
    if (!subscribed) {
        Events::TouchDownEvent::Register(*this, &LandingChallengeQuality::OnTouchDown);
        subscribed = true;
    }
}

void LandingChallengeQuality::OnDestroy() {
    if (subscribed) {
        Events::TouchDownEvent::Unregister(*this, &LandingChallengeQuality::OnTouchDown);
        subscribed = false;
    }
}

void LandingChallengeQuality::OnTouchDown(const Events::TouchDownEvent& event) {
    (void)event;
    // Only the first contact is measured; later ones just raise the count.
    if (runwayBounces == 0 && aircraft && aircraft->Bcm()) {
        // Sinking is negative, so abs makes it comparable with the positive recommended speed.
        landingVertivalSpeed = std::abs(aircraft->SecondToLastFrame().verticalSpeed);
        airportArrivalSpeed = aircraft->Bcm()->AirSpeed();
    }
    ++runwayBounces;
}

void LandingChallengeQuality::Evaluate(float elapsedSeconds) {
    (void)elapsedSeconds;
    if (!aircraft || !aircraft->Bcm()) {
        return;
    }
    const BodyControlModule& bcm = *aircraft->Bcm();
    // The tracker tells of one touch-down per flight, so this never charges; kept as the challenge is tuned.
    if (runwayBounces >= 2) {
        quality -= values.runwayBouncesPenaltyMultiplier * static_cast<float>(runwayBounces);
    }
    // With an arrival speed of 60, a subtract of 40, a maximum of 100 and a multiplier of 50, the
    // cost is (60 - 40) / 100 * 50 = 10 points. The test of the maximum also prevents a division
    // by zero.
    if (airportArrivalSpeed > values.recommendedAircraftArrivalSpeed && bcm.MaximumAirSpeed() > 0) {
        quality -= (airportArrivalSpeed - values.aircraftArrivalSpeedAdjustmentSubtract) / bcm.MaximumAirSpeed() *
                   values.airportArrivalSpeedPenaltyMultiplier;
    }
    if (landingVertivalSpeed > values.recommendedLandingVerticalSpeed && bcm.CriticalLandingVelocity() > 0) {
        // Caps the share at 1, so this penalty is at most the multiplier: with a critical velocity
        // of 5, a landing at 8 costs as much as one at 5.
        landingVertivalSpeed = std::min(landingVertivalSpeed, bcm.CriticalLandingVelocity());
        quality -= landingVertivalSpeed / bcm.CriticalLandingVelocity() * values.landingVerticalSpeedPenaltyMultiplier;
    }
    if (const auto tracker = aircraft->FlightTracker(); tracker && tracker->HasCrashed()) {
        quality = 0;
    }
    // Added penalties can fall below 0, and a subtract value above the arrival speed would raise
    // the score past its maximum.
    quality = std::clamp(quality, 0.0f, values.maximumQualityValue);
}

} // namespace Source::System
