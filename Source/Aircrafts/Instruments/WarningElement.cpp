#include "Source/Aircrafts/Instruments/WarningElement.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Ovreline/Tools/RoutineJobs.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

namespace {

// The element lives inside its owner: the owner's life is checked before the element is touched.
::Engine::Routine FlashingRoutine(::Engine::Ref<::Engine::Component> owner, WarningElement* element,
                                  std::function<void()> additionalTick) {
    while (owner && element->isActive) {
        if (element->imageCanvasGroup) {
            const double phase = ::Engine::Time::GameTime() * element->flashSpeed;
            element->imageCanvasGroup->SetAlpha(static_cast<float>((std::sin(phase) + 1) / 2));
        }
        if (additionalTick) {
            additionalTick();
        }
        co_await ::Engine::WaitForNextFrame{};
    }
}

} // namespace

void WarningElement::TurnOn(const ::Engine::Ref<::Engine::Component>& owner, std::function<void()> additionalTick) {
    if (isActive) {
        return;
    }
    // Marked at once, not on the pulse's first step: a TurnOff in the same frame then ends the pulse.
    isActive = true;
    if (mainCanvasGroup) {
        mainCanvasGroup->SetAlpha(1);
    }
    Ovreline::Tools::RoutineJobs::RestartJob(FlashingRoutine(owner, this, std::move(additionalTick)), animationRoutine);
}

void WarningElement::TurnOff() {
    isActive = false;
    if (mainCanvasGroup) {
        mainCanvasGroup->SetAlpha(0);
    }
}

void WarningElement::StopFlashing() {
    Ovreline::Tools::RoutineJobs::StopJob(animationRoutine);
    animationRoutine = {};
}

} // namespace Source::Aircrafts::Instruments
