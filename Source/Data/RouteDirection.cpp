/*
 * Gives the two city names of a direction in title case, both through Normalized, which returns an
 * empty text for a missing city.
 */
#include "Source/Data/RouteDirection.h"

#include "Engine/Localisation/TextCase.h"

namespace Source::Data {

namespace {

std::string Normalized(const std::shared_ptr<CityData>& city) {
    return city ? Engine::TextCase::ToTitle(city->CityName()) : std::string();
}

} // namespace

std::string RouteDirection::DepartureCityNormalized() const {
    return Normalized(departureCity);
}

std::string RouteDirection::ArrivalCityNormalized() const {
    return Normalized(arrivalCity);
}

} // namespace Source::Data
