#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class Slider;
}

namespace Source::Aircrafts::Instruments {

/// The tank's share of its capacity as a bar.
class FuelFillBar : public Instrument {
public:
    ::Engine::Ref<::Engine::Slider> fuelSlider;

    FuelFillBar();
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    float shownShare = -1;
};

} // namespace Source::Aircrafts::Instruments
