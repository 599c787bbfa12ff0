#pragma once

#include "Source/Environment/TimeOfDay.h"
#include "Source/Environment/WeatherInfo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Source::System {

/// The card a route flight opens with, as its mode shows it: the screen spawned from the mode's template answers.
class IPreFlightScreen {
public:
    virtual ~IPreFlightScreen() = default;
    /// `startingAirport` is shown as passed (callers translate it).
    virtual void ShowAnimation(const std::string& startingAirport, std::int32_t days,
                               const Environment::WeatherInfo& weather, Environment::TimeOfDay time,
                               std::function<void()> whenDone) = 0;
};

} // namespace Source::System
