#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class Slider;
}

namespace Source::Aircrafts::Instruments {

/// The throttle lever, 0..1 from idle to the redline rpm.
class Throttle : public Instrument {
public:
    ::Engine::Ref<::Engine::Slider> slider;

    float CurrentValue() const;
    void SetCurrentValue(float value);
    float MaxValue() const;
    /// Asks the engine for the rpm of the lever's position (the hub applies it only while the engine runs).
    void SetThrottleToEngine();
    void OverrideThrottle(float value);
    void ThrottleSliderChanged();

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;
    void Enable() override;
    void Disable() override;
};

} // namespace Source::Aircrafts::Instruments
