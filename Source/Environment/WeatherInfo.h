#pragma once

#include "Source/Data/WeatherProfile.h"

#include <memory>

namespace Source::Environment {

/// A flight's weather, decided by the flight game mode before the aircraft spawns. Without a profile the flight
/// is calm: no wind strength, no turbulence, no clouds.
struct WeatherInfo {
    std::shared_ptr<Data::WeatherProfile> profile;
    Data::WindDirection windDirection = Data::WindDirection::Left;
};

} // namespace Source::Environment
