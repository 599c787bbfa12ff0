#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Tracking/FlightQuality.h"
#include "Source/Data/AircraftData.h"

#include <cstdint>

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Tracking {

namespace Events {
class VehicleFlippedEvent;
class TouchDownEvent;
class VehicleCrashedEvent;
class WaterLandEvent;
} // namespace Events

/// The score of a route flight: it starts at the mode's maximum and loses the mode's penalties for every physics
/// step flown too steeply, too fast, stalling or in a cloud, and once for a flip or a hard first touch-down; a
/// crash or a water landing makes it 0. The aircraft's level lessens every penalty by its malus.
class TransportQuality : public FlightQuality {
public:
    TransportQuality() = default;
    TransportQuality(const TransportQuality&) = delete;
    TransportQuality& operator=(const TransportQuality&) = delete;
    ~TransportQuality() override;

    Data::TransportType CargoType = Data::TransportType::None;
    std::int32_t CargoAmount = 0;

    bool QualityIsDeclining() const { return lastFrameQuality > quality; }

    void Reset(System::IFlightGameMode& gm) override;
    void OnDestroy() override;
    void Evaluate(float elapsedSeconds) override;

private:
    void OnVehicleFlipped(const Events::VehicleFlippedEvent& event);
    void OnTouchDown(const Events::TouchDownEvent& event);
    void OnVehicleCrashed(const Events::VehicleCrashedEvent& event);
    void OnWaterLand(const Events::WaterLandEvent& event);
    float MaximumQuality() const;

    ::Engine::Ref<VehicleController> aircraft;
    float lastFrameQuality = 0;
    float additionalPenalty = 0;
    System::IFlightGameMode* tgm = nullptr;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Tracking
