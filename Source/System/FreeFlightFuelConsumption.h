#pragma once

#include "Source/Flight/FlightQuality.h"

namespace Source::System {

/// The empty score of free, test and tutorial flights: it stays 0.
class FreeFlightFuelConsumption : public Flight::FlightQuality {
public:
    void Reset(const Flight::RunningFlight& flight) override { (void)flight; }
    void OnDestroy() override {}
    void Evaluate(float elapsedSeconds) override { (void)elapsedSeconds; }
};

} // namespace Source::System
