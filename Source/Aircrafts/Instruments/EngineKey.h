#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSprite.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <memory>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The ignition key and the engine light. The key switches the engine; the light and the knob show whether the
/// engine runs, however it was started or stopped (a crash or an empty tank stops it too).
class EngineKey : public Instrument {
public:
    ::Engine::Ref<::Engine::Image> engineRunningIndicator;
    std::shared_ptr<const ::Engine::VectorSprite> engineLightOn;
    std::shared_ptr<const ::Engine::VectorSprite> engineLightOff;
    ::Engine::Ref<::Engine::Image> engineKeyKnobImage;
    ::Engine::Ref<::Engine::Button> engineControlButton;
    std::shared_ptr<const ::Engine::VectorSprite> engineKnobOn;
    std::shared_ptr<const ::Engine::VectorSprite> engineKnobOff;

    bool IsEngineOn() const { return isEngineOn; }
    void OnEngineButtonClicked();
    /// The engine on (brakes released), the throttle's position asked for at once.
    void SetEngineOn();
    /// The engine off (brakes engaged where the aircraft allows).
    void SetEngineOff();

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    /// Switches after the engine itself, not after the other key: the engine may have stopped without a key.
    void TransferData(InstrumentCluster& from) override;
    void DestroyInstrument() override;
    void Enable() override;
    void Disable() override;

    void OnEngineOn(const Events::EngineOnEvent& event);
    void OnEngineOff(const Events::EngineOffEvent& event);

private:
    void Show(bool on);

    bool isEngineOn = false;
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
