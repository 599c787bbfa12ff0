#pragma once

#include "Source/Flight/FlightOutcome.h"
#include "Source/Tasks/DailyTaskResults.h"

#include <cstdint>

namespace Source::Flight {

/// The end of a flight as one value: what happened, what it earned and what the aircraft keeps. Its mode fills in
/// the outcome, the aircraft's stored status and the daily tasks, then has the result applied, which pays and
/// fills in what was paid.
struct FlightResult {
    FlightOutcome outcome;
    /// Pseudo-miles flown.
    float miles = 0;
    /// Litres left in the tank, stored with the aircraft.
    float fuel = 0;
    /// The aircraft's crash date was stored.
    bool aircraftCrashed = false;
    /// Reached and not crashed: the flight earns its route's cash and stars.
    bool earnsReward = false;
    /// Cash added, the double-cash bonus considered.
    std::int32_t cash = 0;
    /// The route's best stars before this flight.
    std::int32_t previousBestStars = 0;
    /// Stars gained above that best.
    std::int32_t stars = 0;
    bool landingBonus = false;
    /// The briefing's task rows, already granted.
    Tasks::DailyTaskResults dailyTasks;
    /// The cash was paid once more for a watched ad.
    bool cashDoubled = false;
};

} // namespace Source::Flight
