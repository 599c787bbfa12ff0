#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Aircrafts/Instruments/ControlButton.h"
#include "Source/Aircrafts/Instruments/PauseMenuHelper.h"

#include <functional>

namespace Ovreline::Core {
class World;
}

namespace Source::Aircrafts::Instruments {

/// The cockpit's pause button: stops the aircraft's simulation (not the game clock) behind a panel that grows in,
/// and gives it back once the panel has shrunk away. Only a pause that stopped a simulated aircraft is undone.
class PauseMenu : public ControlButton {
public:
    /// How long the refusal to abandon in the air shows (seconds).
    static constexpr float CannotAbandonSeconds = 0.25f;

    // Set by the cockpit template.
    Ovreline::Core::ActorTemplate<PauseMenuHelper> pauseMenuTemplate;
    float panelAnimationTime = 0.2f;
    float targetScale = 1;

    const ::Engine::Ref<PauseMenuHelper>& PauseMenuInstance() const { return pauseMenuInstance; }
    bool WasSimulatingWhenPaused() const { return wasSimulatingWhenPaused; }
    /// The panel is up, growing or shrinking.
    bool IsOpen() const;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;

    void OnButtonPressed() override;
    void OnClosePanel();
    /// Closes without resuming: the caller is ending the flight.
    void OnClosePanelInternal();
    void OnOpenManual();
    void OnAbandonAircraft();
    void OnExitTutorial();

private:
    Ovreline::Core::World* FlightWorld() const;
    void Animate(bool grow, std::function<void()> atEnd);
    void Close(bool resume);
    void ResumeIfPausedHere();

    ::Engine::Ref<PauseMenuHelper> pauseMenuInstance;
    ::Engine::RoutineHandle animationJob;
    bool wasSimulatingWhenPaused = false;
};

} // namespace Source::Aircrafts::Instruments
