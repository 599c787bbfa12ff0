#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// The vertical speed in feet per minute, in the critical colour while beyond the aircraft's limit.
class VerticalSpeedDigitIndicator : public Instrument {
public:
    ::Engine::Ref<::Engine::Label> label;
    ::Engine::Color nonCriticalColor = ::Engine::Color::White();
    ::Engine::Color criticalColor = ::Engine::Color::White();

    VerticalSpeedDigitIndicator();
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    /// The label shows the non-critical colour.
    bool PositiveLastFrame() const { return positiveLastFrame; }

private:
    bool positiveLastFrame = false;
};

} // namespace Source::Aircrafts::Instruments
