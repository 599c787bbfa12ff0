#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"

#include <functional>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The pause button's panel: a card over a backdrop that blocks the whole cockpit. Each button runs exactly the one
/// action last given to it.
class PauseMenuHelper : public Ovreline::Core::Actor {
public:
    // Set by the panel's template in Content/Templates/Ui.
    /// The manual's panel; none until the flight scene has one.
    ::Engine::Ref<::Engine::SceneObject> pilotManual;
    /// What grows and shrinks; the backdrop around it blocks at full size at once.
    ::Engine::Ref<::Engine::SceneObject> panel;
    ::Engine::Ref<::Engine::Button> exitAircraftButton;
    ::Engine::Ref<::Engine::Button> exitTutorialButton;
    ::Engine::Ref<::Engine::Button> pilotManualButton;
    ::Engine::Ref<::Engine::Button> closeButton;

    const ::Engine::Ref<::Engine::SceneObject>& PilotManual() const { return pilotManual; }
    const ::Engine::Ref<::Engine::SceneObject>& Panel() const { return panel; }
    ::Engine::Ref<::Engine::SceneObject> ExitAircraftButton() const;
    ::Engine::Ref<::Engine::SceneObject> ExitTutorialButton() const;

    void SubscribeToCloseButton(std::function<void()> action);
    void SubscribeToExitAircraft(std::function<void()> action);
    void SubscribeToExitTutorial(std::function<void()> action);
    void SubscribeToPilotManualButton(std::function<void()> action);
};

} // namespace Source::Aircrafts::Instruments
