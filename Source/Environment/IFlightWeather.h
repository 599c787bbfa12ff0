#pragma once

namespace Source::Environment {

/// The weather of the running flight, as scene parts that react to it ask: the flight game modes answer.
/// Outside a flight there is no flight weather (no low visibility).
class IFlightWeather {
public:
    virtual ~IFlightWeather() = default;
    virtual bool IsLowVisibility() const = 0;
};

} // namespace Source::Environment
