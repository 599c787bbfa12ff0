#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Tutorial/TutorialElement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Source::Data {
class CityData;
}
namespace Source::Quests {
class QuestsSubsystem;
}
namespace Source::System {
class BaseGameMode;
}

namespace Source::Tutorial {

/// One menu tutorial laid over the real screens: its background, a hint per step and the one element to press
/// lifted above the background. It advances on the events the game raises and never presses anything itself.
/// Idle -> in progress (Init) -> steps 0 .. last -> completed; a scene change before the end leaves it idle, so
/// it starts again from step 0.
class Tutorial : public Ovreline::Core::Actor {
public:
    // Set by the tutorial's builder (Content/Templates/Ui/MenuTutorials.cpp).
    std::string tutorialId; ///< stored once completed
    std::int32_t order = 0;
    Engine::Ref<Engine::SceneObject> background;
    /// One hint per step; its length is the number of steps.
    std::vector<Engine::Ref<Engine::SceneObject>> steps;

    const std::string& TutorialId() const { return tutorialId; }
    std::int32_t Order() const { return order; }
    bool IsCompleted() const { return isCompleted; }
    bool IsInProgress() const { return isInProgress; }

    virtual bool CanTrigger() const = 0;
    /// Shows the background and marks the tutorial in progress; each kind then starts step 0 a frame later.
    virtual void Init();
    /// Shows the step's hint, lifts what its plan names and listens for its end.
    virtual void StartStep(std::int32_t step);
    /// Starts the next step at once, or completes the tutorial after the last one; then stops listening, drops the
    /// highlight and hides the hint of `step`.
    virtual void EndStep(std::int32_t step);
    virtual void Hide();

    /// A step outside the hints is ignored.
    void ActivateStep(std::int32_t step, bool activate);
    /// The first active element whose id contains `nameDetail`; none matching does nothing.
    void EnableHighlightElement(const std::string& nameDetail, bool enable);
    /// As above after `secondsToWait` of game time, replacing the highlight still pending.
    void EnableHighlightElement(const std::string& nameDetail, bool enable, float secondsToWait);
    void StartStepWithDelay(std::int32_t step);
    void SetCompleted(bool completed);
    static std::vector<Engine::Ref<TutorialElement>> GetTutorialElements(bool includeInactive);

    void LateBeginPlay() override;

protected:
    /// What one step lifts and what ends it.
    struct StepPlan {
        /// Each tried in turn (a city's name in the languages it may show in).
        std::vector<std::string> highlights;
        float highlightDelaySeconds = 0;
        void (Tutorial::*listen)(bool) = nullptr;
    };
    /// A kind's plan of `step`; none for a step it runs itself, or past its last step.
    virtual std::optional<StepPlan> PlanOf(std::int32_t step) const = 0;

    System::BaseGameMode* GameMode() const;
    /// The world's quests; null without them.
    Quests::QuestsSubsystem* QuestSubsystem() const;
    /// Ends the current step on the next event of class E while listening.
    template <class E>
    void ListenForStepEnd(bool listen) {
        if (listen) {
            E::Register(*this, &Tutorial::EndOnEvent<E>);
        } else {
            E::Unregister(*this, &Tutorial::EndOnEvent<E>);
        }
    }
    /// The map's active city is `city` (compared by id: the map may hold a copy).
    bool IsActiveCity(const Data::CityData* city) const;

    Engine::RoutineHandle highlightRoutine;
    std::int32_t currentStep = 0;
    Engine::Ref<System::BaseGameMode> gameMode;

private:
    void BeginPlannedStep(std::int32_t step);
    void EndPlannedStep(std::int32_t step);
    template <class E>
    void EndOnEvent(const E& event) {
        (void)event;
        EndStep(currentStep);
    }
    static Engine::Routine HighlightLater(Engine::Ref<Tutorial> self, std::string nameDetail, bool enable,
                                          float seconds);
    static Engine::Routine StartNextFrame(Engine::Ref<Tutorial> self, std::int32_t step);

    bool isCompleted = false;
    bool isInProgress = false;
};

} // namespace Source::Tutorial
