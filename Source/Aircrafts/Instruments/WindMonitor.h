#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Tools/NumberToStringCache.h"

#include <string_view>

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// The wind's strength, as the simulation has it, with arrows toward where it blows.
class WindMonitor : public Instrument {
public:
    ::Engine::Ref<::Engine::Label> windStrengthLabel;

    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    /// The format of a wind blowing that way.
    static std::string_view FormatFor(Data::WindDirection direction);
    /// The whole strength (halves to even) of a signed wind, in the format of its direction.
    static Tools::CachedText TextFor(float wind, Data::WindDirection direction);
};

} // namespace Source::Aircrafts::Instruments
