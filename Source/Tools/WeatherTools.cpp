/*
 * Turns the weather enums into numbers through two independent switches. Neither has a default
 * label, so a value outside the handled enumerators reaches the throw below it.
 */
#include "Source/Tools/WeatherTools.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Source::Tools {

float WeatherTools::GetWindSpeed(Data::WindStrength ws) {
    switch (ws) {
    case Data::WindStrength::NoWind:
        return 0;
    case Data::WindStrength::Normal:
        return 10;
    case Data::WindStrength::Strong:
        return 20;
    case Data::WindStrength::Extreme:
        return 30;
    }
    throw std::out_of_range(fmt::format("ws: Unknown wind strength type {}", static_cast<int>(ws)));
}

// The direction only decides the sign: a strength of 20 gives 20 for Left and -20 for Right.
float WeatherTools::AdjustWindDirection(Data::WindDirection wf, float strength) {
    switch (wf) {
    case Data::WindDirection::Left:
        return strength;
    case Data::WindDirection::Right:
        return -strength;
    }
    throw std::out_of_range(fmt::format("wf: Unknown wind direction {}", static_cast<int>(wf)));
}

} // namespace Source::Tools
