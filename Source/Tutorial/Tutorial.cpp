/*
 * Runs a tutorial as a chain of steps driven by game events. Init marks it in progress, a derived
 * kind schedules step 0, and StartStep shows the hint and applies the plan from PlanOf. The event
 * named by the plan then calls EndStep with currentStep, which starts the next step or completes
 * the tutorial. Highlights are found by searching the scene's elements, so no references to them
 * are kept.
 */
#include "Source/Tutorial/Tutorial.h"

#include "Engine/Loop/Routine.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/CityData.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Tutorial {

// The game mode is cached here; until then GameMode() is null and IsActiveCity answers false.
void Tutorial::LateBeginPlay() {
    Actor::LateBeginPlay();
    gameMode = GetGameMode<Ovreline::Core::GameMode>().Cast<System::BaseGameMode>();
}

System::BaseGameMode* Tutorial::GameMode() const {
    return gameMode ? gameMode.Get() : nullptr;
}

Quests::QuestsSubsystem* Tutorial::QuestSubsystem() const {
    const auto world = GetWorld();
    return world ? world->GetSubsystem<Quests::QuestsSubsystem>().TryGet() : nullptr;
}

// A missing game mode, map manager or active city each leaves `active` empty, so the answer is
// false.
bool Tutorial::IsActiveCity(const Data::CityData* city) const {
    const auto* mode = GameMode();
    const auto& maps = mode != nullptr ? mode->MapManager() : nullptr;
    const auto active = maps ? maps->ActiveCity() : Engine::Ref<Data::CityData>();
    return city != nullptr && active && active->cityId == city->cityId;
}

void Tutorial::Init() {
    if (background) {
        background->SetActive(true);
    }
    isInProgress = true;
}

void Tutorial::StartStep(std::int32_t step) {
    currentStep = step;
    BeginPlannedStep(step);
}

// With four hints, EndStep(2) starts step 3, while EndStep(3) finds 4 < 4 false and completes. The
// background stays up either way, as only Hide removes it.
void Tutorial::EndStep(std::int32_t step) {
    // The next step starts (or the tutorial completes) before this one is cleared away.
    if (step + 1 < static_cast<std::int32_t>(steps.size())) {
        StartStep(step + 1);
    } else {
        isCompleted = true;
        isInProgress = false;
    }
    EndPlannedStep(step);
}

void Tutorial::Hide() {
    if (background && background->IsActiveSelf()) {
        background->SetActive(false);
    }
}

void Tutorial::ActivateStep(std::int32_t step, bool activate) {
    if (step < 0 || step >= static_cast<std::int32_t>(steps.size())) {
        return;
    }
    if (const auto& hint = steps[static_cast<std::size_t>(step)]) {
        hint->SetActive(activate);
    }
}

// The name is matched as a substring and the search stops at the first hit, so an id that contains
// another element's name can be taken in its place.
void Tutorial::EnableHighlightElement(const std::string& nameDetail, bool enable) {
    for (const auto& element : GetTutorialElements(false)) {
        if (element && element->ElementId().find(nameDetail) != std::string::npos) {
            element->ActivateHighlight(enable);
            return;
        }
    }
}

void Tutorial::EnableHighlightElement(const std::string& nameDetail, bool enable, float secondsToWait) {
    StopRoutine(highlightRoutine);
    highlightRoutine = StartRoutine(HighlightLater(Engine::Ref<Tutorial>(*this), nameDetail, enable, secondsToWait));
}

// The name is copied into the routine because the caller's string may be gone when it resumes. The
// tutorial can go too, hence the check after the wait.
Engine::Routine Tutorial::HighlightLater(Engine::Ref<Tutorial> self, std::string nameDetail, bool enable,
                                         float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (self) {
        self->EnableHighlightElement(nameDetail, enable);
    }
}

void Tutorial::StartStepWithDelay(std::int32_t step) {
    StartRoutine(StartNextFrame(Engine::Ref<Tutorial>(*this), step));
}

// Waits one frame, then checks that the tutorial still exists before starting the step.
Engine::Routine Tutorial::StartNextFrame(Engine::Ref<Tutorial> self, std::int32_t step) {
    co_await Engine::WaitForNextFrame{};
    if (self) {
        self->StartStep(step);
    }
}

// The hint is shown before the plan is asked for, so a step without a plan still gets its hint.
void Tutorial::BeginPlannedStep(std::int32_t step) {
    ActivateStep(step, true);
    const auto plan = PlanOf(step);
    if (!plan) {
        return;
    }
    for (const auto& name : plan->highlights) {
        if (plan->highlightDelaySeconds > 0) {
            EnableHighlightElement(name, true, plan->highlightDelaySeconds);
        } else {
            EnableHighlightElement(name, true);
        }
    }
    if (plan->listen != nullptr) {
        (this->*plan->listen)(true);
    }
}

// Works from the `step` passed in, not currentStep, which EndStep may already have moved to the
// next step.
void Tutorial::EndPlannedStep(std::int32_t step) {
    if (const auto plan = PlanOf(step)) {
        if (plan->listen != nullptr) {
            (this->*plan->listen)(false);
        }
        for (const auto& name : plan->highlights) {
            EnableHighlightElement(name, false);
        }
    }
    ActivateStep(step, false);
}

// Either value clears the progress flag: true completes the tutorial without playing its steps,
// false returns it to idle.
void Tutorial::SetCompleted(bool completed) {
    isCompleted = completed;
    isInProgress = false;
}

std::vector<Engine::Ref<TutorialElement>> Tutorial::GetTutorialElements(bool includeInactive) {
    return Engine::SceneManager::FindObjectsOfType<TutorialElement>(includeInactive);
}

} // namespace Source::Tutorial
