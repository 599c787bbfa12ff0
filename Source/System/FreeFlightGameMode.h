#pragma once

#include "Source/System/TransporterGameMode.h"

namespace Source::System {

/// The selected route flown without score, pay or daily tasks: the aircraft starts repaired and without random
/// failures, but its fuel use and a crash are stored. The end turns the calendar and moves a player who reached the
/// destination to the arrival city (also after a crash there); no miles or flights are counted.
class FreeFlightGameMode : public TransporterGameMode {
public:
    void BeginPlay() override;
    /// Unscored: no evaluation.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

protected:
    void OnExitAircraft() override;
    /// No pay; the review prompt after a reached flight without a crash.
    void PayFlight(Flight::FlightResult& result) override;
    /// The fuel left and, after a crash, its date; no failure flags.
    void UpdateAircraftDataStatus() override;
    void ReadAircraftDataStatus() override;
};

} // namespace Source::System
