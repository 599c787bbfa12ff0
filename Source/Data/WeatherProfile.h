#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Environment/TimeOfDay.h"

#include <array>
#include <cstdint>
#include <string>

namespace Source::Data {

enum class WindStrength { NoWind = 0, Normal = 1, Strong = 2, Extreme = 3 };
enum class CloudCoverage { Clear = 0, Cloudy = 1, Overcast = 2 };
enum class Precipitation { None = 0, Rain = 1, Snow = 2 };
/// The flight's wind direction, drawn with the profile.
enum class WindDirection { Left = 0, Right = 1 };

constexpr auto EnumNamesOf(WindStrength) {
    return std::to_array<Engine::EnumName<WindStrength>>({{WindStrength::NoWind, "NoWind"},
                                                          {WindStrength::Normal, "Normal"},
                                                          {WindStrength::Strong, "Strong"},
                                                          {WindStrength::Extreme, "Extreme"}});
}
constexpr auto EnumNamesOf(CloudCoverage) {
    return std::to_array<Engine::EnumName<CloudCoverage>>(
        {{CloudCoverage::Clear, "Clear"}, {CloudCoverage::Cloudy, "Cloudy"}, {CloudCoverage::Overcast, "Overcast"}});
}
constexpr auto EnumNamesOf(Precipitation) {
    return std::to_array<Engine::EnumName<Precipitation>>(
        {{Precipitation::None, "None"}, {Precipitation::Rain, "Rain"}, {Precipitation::Snow, "Snow"}});
}
constexpr auto EnumNamesOf(WindDirection) {
    return std::to_array<Engine::EnumName<WindDirection>>(
        {{WindDirection::Left, "Left"}, {WindDirection::Right, "Right"}});
}

/// One weather a flight can fly. The picture is a sprite name, the skies are sky template names.
class WeatherProfile : public Engine::DataAsset {
public:
    // Read from Content/Data/Weather/<Profile>.json (Fields() lists the keys).
    std::string displaySprite; ///< shown on the pre-flight screen
    Data::WindStrength windWindStrength = Data::WindStrength::NoWind;
    CloudCoverage cloudCoverage = CloudCoverage::Clear;
    Data::Precipitation precipitation = Data::Precipitation::None;
    float cloutAltitude = 40; ///< metres; above it the aircraft is in cloud
    float turbulenceStrength = 0;
    bool lowVisibility = false;
    std::int32_t rarity = 0; ///< draw weight in the library: the larger, the more often
    std::string daySky;
    std::string nightSky;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<WeatherProfile>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::string& DisplaySprite() const { return displaySprite; }
    Data::WindStrength WindStrength() const { return windWindStrength; }
    CloudCoverage Coverage() const { return cloudCoverage; }
    Data::Precipitation Precipitation() const { return precipitation; }
    float CloutAltitude() const { return cloutAltitude; }
    float TurbulenceStrength() const { return turbulenceStrength; }
    bool LowVisibility() const { return lowVisibility; }
    std::int32_t Rarity() const { return rarity; }
    /// The day sky by day (the flight calendar's time of day), else the night sky.
    const std::string& GetSky(Environment::TimeOfDay timeOfDay) const {
        return timeOfDay == Environment::TimeOfDay::Day ? daySky : nightSky;
    }
};

} // namespace Source::Data
