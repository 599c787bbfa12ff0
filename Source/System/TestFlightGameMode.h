#pragma once

#include "Source/System/FixedRouteGameMode.h"

namespace Source::System {

/// A test flight of a (possibly locked) aircraft, on the fixed map and weather of its template.
class TestFlightGameMode : public FixedRouteGameMode {
public:
    // Set by the mode's template in Content/Templates/FlightModeTemplates.cpp.
    std::shared_ptr<Data::MapData> testFlightMap;
    std::shared_ptr<Data::WeatherProfile> testFlightWeatherProfile;

protected:
    Engine::Ref<Data::MapData> FixedMap() const override { return testFlightMap; }
    std::shared_ptr<Data::WeatherProfile> FixedWeather() const override { return testFlightWeatherProfile; }
    const char* CardTitle() const override { return "TEST FLIGHT"; }
};

} // namespace Source::System
