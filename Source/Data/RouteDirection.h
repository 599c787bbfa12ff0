#pragma once

#include "Source/Data/CityData.h"

#include <memory>
#include <string>
#include <utility>

namespace Source::Data {

/// A route flown one way: where it leaves and where it arrives.
class RouteDirection {
public:
    RouteDirection(std::shared_ptr<CityData> departure, std::shared_ptr<CityData> arrival, bool reversed)
        : departureCity(std::move(departure)), arrivalCity(std::move(arrival)), isReversed(reversed) {}

    const std::shared_ptr<CityData>& DepartureCity() const { return departureCity; }
    const std::shared_ptr<CityData>& ArrivalCity() const { return arrivalCity; }
    /// Flown from the route's second city to its first.
    bool IsReversed() const { return isReversed; }
    /// The city's name in the current language, in title case ("" without a city).
    std::string DepartureCityNormalized() const;
    std::string ArrivalCityNormalized() const;

private:
    std::shared_ptr<CityData> departureCity;
    std::shared_ptr<CityData> arrivalCity;
    bool isReversed;
};

} // namespace Source::Data
