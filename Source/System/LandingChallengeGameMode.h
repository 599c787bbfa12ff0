#pragma once

#include "Source/System/LandingChallengeQuality.h"
#include "Source/System/TransporterGameMode.h"

namespace Source::System {

/// A route flight scored once, by its landing, when the player leaves the aircraft; the rest is the route flight's
/// end (counts, pay from that score, daily tasks, calendar, briefing, arrival).
class LandingChallengeGameMode : public TransporterGameMode {
public:
    // Set by the mode's template in Content/Templates/FlightModeTemplates.cpp: penalties in quality points.
    float runwayBouncesPenaltyMultiplier = 0;
    float aircraftArrivalSpeedAdjustmentSubtract = 0;
    float recommendedAircraftArrivalSpeed = 0; ///< m/s
    float recommendedLandingVerticalSpeed = 0; ///< m/s
    float landingVerticalSpeedPenaltyMultiplier = 0;
    float airportArrivalSpeedPenaltyMultiplier = 0;

    float RunwayBouncesPenaltyMultiplier() const { return runwayBouncesPenaltyMultiplier; }
    float AircraftArrivalSpeedAdjustmentSubtract() const { return aircraftArrivalSpeedAdjustmentSubtract; }
    float RecommendedAircraftArrivalSpeed() const { return recommendedAircraftArrivalSpeed; }
    float RecommendedLandingVerticalSpeed() const { return recommendedLandingVerticalSpeed; }
    float LandingVerticalSpeedPenaltyMultiplier() const { return landingVerticalSpeedPenaltyMultiplier; }
    float AirportArrivalSpeedPenaltyMultiplier() const { return airportArrivalSpeedPenaltyMultiplier; }
    /// The score's values, from the six fields and the route flight's maximum.
    LandingChallengeScoreValues LandingScore() const;

    void BeginPlay() override;
    /// Scored at the end only.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

protected:
    void OnExitAircraft() override;
};

} // namespace Source::System
