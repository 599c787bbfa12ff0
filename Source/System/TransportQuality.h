#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Data/AircraftData.h"
#include "Source/Flight/FlightQuality.h"

#include <cstdint>

namespace Source::Aircrafts {
class VehicleController;
}
namespace Source::Aircrafts::Tracking::Events {
class VehicleFlippedEvent;
class TouchDownEvent;
class VehicleCrashedEvent;
class WaterLandEvent;
} // namespace Source::Aircrafts::Tracking::Events

namespace Source::System {

/// The authored values of the transport mode (its template in Content/Templates) that the flight score charges (quality
/// points per frame tick, or once for a flip or a hard landing) and the best score.
struct TransportScoreValues {
    float verticalSpeedPenaltyValue = 0;
    float airSpeedPenaltyValue = 0;
    float stallingPenaltyValue = 0;
    float isInCloudPenaltyValue = 0;
    float vehicleFlippedPenaltyValue = 0;
    float optimalLandingVelocityPenaltyValue = 0;
    float maximumQualityValue = 100;
};

/// The score of a route flight: it starts at the mode's maximum and loses the mode's penalties for every physics
/// step flown too steeply, too fast, stalling or in a cloud, and once for a flip or a hard first touch-down; a
/// crash or a water landing makes it 0. The aircraft's level lessens every penalty by its malus.
class TransportQuality : public Flight::FlightQuality, public Aircrafts::ITransportScoreReadout {
public:
    TransportQuality() = default;
    explicit TransportQuality(const TransportScoreValues& authored) : values(authored) {}
    TransportQuality(const TransportQuality&) = delete;
    TransportQuality& operator=(const TransportQuality&) = delete;
    ~TransportQuality() override;

    Data::TransportType CargoType = Data::TransportType::None;
    std::int32_t CargoAmount = 0;

    bool QualityIsDeclining() const { return lastFrameQuality > quality; }

    const TransportScoreValues& Values() const { return values; }

    void Reset(const Flight::RunningFlight& flight) override;
    void OnDestroy() override;
    void Evaluate(float elapsedSeconds) override;

    std::int32_t ScorePercent() const override { return QualityInt(); }
    bool ScoreIsDeclining() const override { return QualityIsDeclining(); }
    Data::TransportType Load() const override { return CargoType; }
    std::int32_t LoadAmount() const override { return CargoAmount; }

private:
    using VehicleFlippedEvent = Aircrafts::Tracking::Events::VehicleFlippedEvent;
    using TouchDownEvent = Aircrafts::Tracking::Events::TouchDownEvent;
    using VehicleCrashedEvent = Aircrafts::Tracking::Events::VehicleCrashedEvent;
    using WaterLandEvent = Aircrafts::Tracking::Events::WaterLandEvent;

    void OnVehicleFlipped(const VehicleFlippedEvent& event);
    void OnTouchDown(const TouchDownEvent& event);
    void OnVehicleCrashed(const VehicleCrashedEvent& event);
    void OnWaterLand(const WaterLandEvent& event);

    TransportScoreValues values;
    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    // The flight owns this score (RunningFlight::SetScore), so it outlives it: no Ref needed.
    const Flight::RunningFlight* flight = nullptr;
    float lastFrameQuality = 0;
    float additionalPenalty = 0;
    bool subscribed = false;
};

} // namespace Source::System
