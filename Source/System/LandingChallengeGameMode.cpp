/*
 * Runs a route flight whose score is taken when the player leaves the aircraft. BeginPlay hands
 * the authored values to a LandingChallengeQuality, and OnExitAircraft evaluates it before the
 * base class finishes the flight.
 */
#include "Source/System/LandingChallengeGameMode.h"

namespace Source::System {

LandingChallengeScoreValues LandingChallengeGameMode::LandingScore() const {
    // The values are copied, so changing a field after BeginPlay does not reach the score already
    // made.
    return {.runwayBouncesPenaltyMultiplier = runwayBouncesPenaltyMultiplier,
            .aircraftArrivalSpeedAdjustmentSubtract = aircraftArrivalSpeedAdjustmentSubtract,
            .recommendedAircraftArrivalSpeed = recommendedAircraftArrivalSpeed,
            .recommendedLandingVerticalSpeed = recommendedLandingVerticalSpeed,
            .landingVerticalSpeedPenaltyMultiplier = landingVerticalSpeedPenaltyMultiplier,
            .airportArrivalSpeedPenaltyMultiplier = airportArrivalSpeedPenaltyMultiplier,
            .maximumQualityValue = MaximumQualityValue()};
}

void LandingChallengeGameMode::BeginPlay() {
    TransporterGameMode::BeginPlay();
    SetFlightQuality(std::make_unique<LandingChallengeQuality>(LandingScore()));
}

void LandingChallengeGameMode::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    (void)deltaTime;
    (void)tickGroup;
}

void LandingChallengeGameMode::OnExitAircraft() {
    if (FlightQuality() != nullptr) {
        // Must precede the base's exit, which pays from this score.
        FlightQuality()->Evaluate(0);
    }
    TransporterGameMode::OnExitAircraft();
}

} // namespace Source::System
