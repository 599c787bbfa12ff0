/*
 * Leads the player through three steps: choosing a route, entering aircraft selection and
 * unlocking the aircraft. PlanOf names what each step highlights and which event ends it. Init
 * starts step 0, and ending the last step hides the tutorial.
 */
#include "Source/Tutorial/UnlockPlanesTutorial.h"

#include "Source/Data/GameDataEvents.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

namespace Source::Tutorial {

namespace {
constexpr std::int32_t LastStep = 2;
}

bool UnlockPlanesTutorial::CanTrigger() const {
    const auto* quests = QuestSubsystem();
    const auto* line = quests != nullptr ? quests->GetCurrentQuestCollection() : nullptr;
    // The quest must match exactly: with questIndex 3, a line standing at 2 or 4 does not trigger.
    return line != nullptr && line->GetIndexOfQuest(line->CurrentQuest()) == questIndex &&
           IsActiveCity(cityToFlyFrom.get()) && aircraftToUnlock && aircraftToUnlock->CanBeUnlocked();
}

void UnlockPlanesTutorial::Init() {
    Tutorial::Init();
    StartStepWithDelay(0);
}

void UnlockPlanesTutorial::EndStep(std::int32_t step) {
    Tutorial::EndStep(step);
    if (step == LastStep) {
        Hide();
    }
}

std::optional<Tutorial::StepPlan> UnlockPlanesTutorial::PlanOf(std::int32_t step) const {
    switch (step) {
    case 0:
        return StepPlan{routeHighlights, 0, &UnlockPlanesTutorial::ListenForStepEnd<Data::RouteSelectedEvent>};
    case 1:
        return StepPlan{
            {"NextButton"}, 0, &UnlockPlanesTutorial::ListenForStepEnd<Ui::MainMenu::AircraftSelectionEnteredEvent>};
    case LastStep:
        // Without an aircraft the highlight name is empty, but the step still gets a plan and its
        // unlock event.
        return StepPlan{{aircraftToUnlock ? aircraftToUnlock->vehicleName : std::string()},
                        0,
                        &UnlockPlanesTutorial::ListenForStepEnd<Ui::MainMenu::AircraftUnlockedEvent>};
    default:
        return std::nullopt;
    }
}

} // namespace Source::Tutorial
