#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSprite.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Button;
class Image;
class Label;
class SceneObject;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The panel of the vertical-speed autopilot: engage, and the target vertical speed in feet per minute with its two
/// buttons. It works only while the flight has the autopilot enhancement.
class AutoPilotController : public Instrument {
public:
    // Set by the cockpit template.
    ::Engine::Ref<::Engine::SceneObject> activePanel;
    ::Engine::Ref<::Engine::SceneObject> inactivePanel;
    ::Engine::Ref<::Engine::Button> activationButton;
    ::Engine::Ref<::Engine::Label> buttonLabel;
    ::Engine::Ref<::Engine::Image> controlLight;
    std::shared_ptr<const ::Engine::VectorSprite> lightOn;
    std::shared_ptr<const ::Engine::VectorSprite> lightOff;
    ::Engine::Ref<::Engine::Button> vSpeedUp;
    ::Engine::Ref<::Engine::Button> vSpeedDown;
    ::Engine::Ref<::Engine::Label> vSpeedLabel;

    AutoPilotController();

    bool HasPilot() const { return hasPilot; }
    bool IsPanelEnabled() const { return isEnabled; }
    /// Feet per minute shown for a target in metres per second: to the nearest 5, ties to even.
    static int ShownFeetPerMinute(float metresPerSecond);

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void DestroyInstrument() override;
    void UpdateSettings() override;
    void Enable() override;
    void Disable() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void SetEngageAutoPilot(bool engage);
    void EngageAutoPilot();
    void OnSpeedUp();
    void OnSpeedDown();

private:
    void ShowEngaged(bool engaged);

    bool hasPilot = false;
    bool isEnabled = false;
    /// What the label and the light last showed.
    bool shownEngaged = false;
    std::uint64_t upListener = 0;
    std::uint64_t downListener = 0;
    std::uint64_t engageListener = 0;
};

} // namespace Source::Aircrafts::Instruments
