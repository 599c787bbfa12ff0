#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Tracking/FlightQuality.h"

#include <cstdint>

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Tracking {

namespace Events {
class TouchDownEvent;
}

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
class LandingChallengeQuality : public FlightQuality {
public:
    explicit LandingChallengeQuality(const LandingChallengeScoreValues& authored) : values(authored) {}
    LandingChallengeQuality(const LandingChallengeQuality&) = delete;
    LandingChallengeQuality& operator=(const LandingChallengeQuality&) = delete;
    ~LandingChallengeQuality() override;

    std::int32_t RunwayBounces() const { return runwayBounces; }
    float AirportArrivalSpeed() const { return airportArrivalSpeed; }
    float LandingVerticalSpeed() const { return landingVertivalSpeed; }

    void Reset(System::IFlightGameMode& gm) override;
    void OnDestroy() override;
    /// Once, at the end of the challenge; the elapsed time is not consulted.
    void Evaluate(float elapsedSeconds) override;

private:
    void OnTouchDown(const Events::TouchDownEvent& event);

    std::int32_t runwayBounces = 0;
    float airportArrivalSpeed = 0;
    float landingVertivalSpeed = 0;
    ::Engine::Ref<VehicleController> aircraft;
    LandingChallengeScoreValues values;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Tracking
