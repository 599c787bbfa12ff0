#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Random.h"
#include "Source/Data/WeatherProfile.h"

namespace Source::Tools {

/// The weather look-ups the wind and the weather layers share.
class WeatherTools {
public:
    WeatherTools() = delete;

    /// m/s: NoWind 0, Normal 10, Strong 20, Extreme 30. Throws std::out_of_range for any other value.
    static float GetWindSpeed(Data::WindStrength ws);
    /// A wind from the left blows to the right (+strength). Throws std::out_of_range for any other value.
    static float AdjustWindDirection(Data::WindDirection wf, float strength);
    /// One of the values T declares (its names table), each as likely, from the shared random generator.
    template <Engine::NamedEnum T>
    static T RandomEnumValue() {
        constexpr auto names = EnumNamesOf(T{});
        return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))].value;
    }
};

} // namespace Source::Tools
