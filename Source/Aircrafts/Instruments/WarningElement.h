#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"

#include <functional>

namespace Engine {
class CanvasGroup;
class Component;
class Label;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// One flashing banner of the cockpit, as its template fills it: on, the whole banner shows and its image part
/// pulses; off, the banner hides and the pulse ends on its next step.
struct WarningElement {
    ::Engine::Ref<::Engine::CanvasGroup> mainCanvasGroup;
    ::Engine::Ref<::Engine::CanvasGroup> imageCanvasGroup;
    /// The banner's text, as the template sets it.
    ::Engine::Ref<::Engine::Label> labelText;
    /// An extra line the owner may write each frame.
    ::Engine::Ref<::Engine::Label> additionalLabelText;
    /// Radians per second of game time.
    float flashSpeed = 5;
    ::Engine::RoutineHandle animationRoutine;
    bool isActive = false;

    /// Nothing while on. The pulse runs on the scene host while `owner` lives, `additionalTick` once per frame.
    void TurnOn(const ::Engine::Ref<::Engine::Component>& owner, std::function<void()> additionalTick = {});
    void TurnOff();
    /// Ends the pulse at once (its owner goes).
    void StopFlashing();
    bool IsWarningActive() const { return isActive; }
};

} // namespace Source::Aircrafts::Instruments
