#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Flight/FlightQuality.h"

#include <cstdint>

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Tracking::Events {
class TouchDownEvent;
}

namespace Source::System {

/// The landing challenge's authored values (its mode's template): penalties in quality points.
struct LandingChallengeScoreValues {
    float runwayBouncesPenaltyMultiplier = 0;
    float aircraftArrivalSpeedAdjustmentSubtract = 0;
    float recommendedAircraftArrivalSpeed = 0; ///< m/s
    float recommendedLandingVerticalSpeed = 0; ///< m/s
    float landingVerticalSpeedPenaltyMultiplier = 0;
    float airportArrivalSpeedPenaltyMultiplier = 0;
    float maximumQualityValue = 100;
};

/// The landing challenge's score, taken once when the player leaves the aircraft: the speed over the runway and
/// the vertical speed of the first touch-down cost points; a crash makes it 0.
class LandingChallengeQuality : public Flight::FlightQuality {
public:
    explicit LandingChallengeQuality(const LandingChallengeScoreValues& authored) : values(authored) {}
    LandingChallengeQuality(const LandingChallengeQuality&) = delete;
    LandingChallengeQuality& operator=(const LandingChallengeQuality&) = delete;
    ~LandingChallengeQuality() override;

    std::int32_t RunwayBounces() const { return runwayBounces; }
    float AirportArrivalSpeed() const { return airportArrivalSpeed; }
    float LandingVerticalSpeed() const { return landingVertivalSpeed; }

    void Reset(const Flight::RunningFlight& flight) override;
    void OnDestroy() override;
    /// Once, at the end of the challenge; the elapsed time is not consulted.
    void Evaluate(float elapsedSeconds) override;

private:
    void OnTouchDown(const Aircrafts::Tracking::Events::TouchDownEvent& event);

    std::int32_t runwayBounces = 0;
    float airportArrivalSpeed = 0;
    float landingVertivalSpeed = 0;
    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    LandingChallengeScoreValues values;
    bool subscribed = false;
};

} // namespace Source::System
