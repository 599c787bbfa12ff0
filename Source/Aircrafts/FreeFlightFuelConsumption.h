#pragma once

#include "Source/Aircrafts/Tracking/FlightQuality.h"

namespace Source::Aircrafts {

/// The empty score of free, test and tutorial flights: it stays 0.
class FreeFlightFuelConsumption : public Tracking::FlightQuality {
public:
    void Reset(System::IFlightGameMode& gm) override { (void)gm; }
    void OnDestroy() override {}
    void Evaluate(float elapsedSeconds) override { (void)elapsedSeconds; }
};

} // namespace Source::Aircrafts
