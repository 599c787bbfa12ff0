/*
 * Declares the landing button's states, its authored sprites and chimes, and the transitions that
 * both the cockpit and the airspace events drive. The three transition methods are where the state
 * changes, and each does nothing when its state is already current.
 */
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/VectorSprite.h"
#include "Source/Aircrafts/Instruments/ControlButton.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

#include <cstdint>
#include <memory>

namespace Engine {
class AudioClip;
class SoundSource;
} // namespace Engine

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Instruments {

/// The button of the landing autopilot: it blinks while an automatic landing can start, starts it when pressed,
/// and stays lit while the autopilot flies.
class AutoLandingControls : public ControlButton {
public:
    // None lasts from construction to the first preparation, so that the first move to Inactive is
    // a real change and draws its sprite.
    enum class State : std::uint8_t { None = 0, Inactive = 1, Ready = 2, Active = 3 };

    // How long each half of the blink stays on screen, in seconds.
    static constexpr float GraySeconds = 0.45f;
    static constexpr float GreenSeconds = 0.75f;

    // Set by the cockpit template.
    std::shared_ptr<const ::Engine::VectorSprite> inactiveButton;
    std::shared_ptr<const ::Engine::VectorSprite> activeButton;
    std::shared_ptr<const ::Engine::VectorSprite> readyButtonGray;
    std::shared_ptr<const ::Engine::VectorSprite> readyButtonGreen;
    ::Engine::Ref<::Engine::SoundSource> chimes;
    // Played on becoming Ready, not on engaging; a missing clip is skipped.
    std::shared_ptr<const ::Engine::AudioClip> activateChime;
    std::shared_ptr<const ::Engine::AudioClip> deactivateChime;
    // Played on becoming Active, also when that state is taken over from another cockpit.
    std::shared_ptr<const ::Engine::AudioClip> engageChime;

    AutoLandingControls();

    State CurrentState() const { return currentState; }

    void BeginPlay() override;
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void DestroyInstrument() override;
    // Takes the state of the same button in the other cluster; without such a button this one
    // keeps its own.
    void TransferData(InstrumentCluster& from) override;
    void OnButtonPressed() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void OnAirportAirspaceEntered(const Tracking::Events::EnteredAirportAirspaceEvent& event);
    void OnAirportAirspaceLeft(const Tracking::Events::LeftAirportAirspaceEvent& event);

    // The flag lets preparation reset the button in silence; later changes ask for the chime.
    void ToInactiveState(bool playChime);
    void ToReadyState(bool playChime);
    void ToActiveState();

private:
    // Static, with the button passed as a reference it can test, so the routine does not depend on
    // a live `this`.
    static ::Engine::Routine RunBlinker(::Engine::Ref<AutoLandingControls> self);
    void ShowSprite(const std::shared_ptr<const ::Engine::VectorSprite>& sprite);
    void PlayChime(const std::shared_ptr<const ::Engine::AudioClip>& clip);

    ::Engine::Ref<VehicleController> aircraft;
    State currentState = State::None;
    ::Engine::RoutineHandle blinkerRoutine;
    // True between registering the airspace handlers and removing them.
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
