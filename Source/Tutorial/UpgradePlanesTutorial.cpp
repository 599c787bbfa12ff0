/*
 * Leads the player from a route through aircraft selection to an upgrade. Steps 0 to 2 are
 * described by PlanOf; step 3 has no plan there, and StartStep and EndStep handle it themselves
 * because its ending depends on the player's cash. Whichever ending was set up, EndStep takes both
 * down and hides the tutorial.
 */
#include "Source/Tutorial/UpgradePlanesTutorial.h"

#include "Source/Data/GameDataEvents.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

namespace Source::Tutorial {

namespace {
constexpr std::int32_t UpgradeStep = 3;
}

bool UpgradePlanesTutorial::CanTrigger() const {
    const auto* quests = QuestSubsystem();
    return quests != nullptr && quests->GetCurrentQuestCollection() != nullptr && IsActiveCity(cityToFlyFrom.get()) &&
           aircraftToSelect && aircraftToSelect->CanBeUpgraded();
}

void UpgradePlanesTutorial::Init() {
    Tutorial::Init();
    // The button's object is shown from the start, but its clicks are listened to only in the
    // upgrade step, and only without enough cash.
    if (tapToContinueButton) {
        tapToContinueButton->GetSceneObject().SetActive(true);
    }
    StartStepWithDelay(0);
}

void UpgradePlanesTutorial::StartStep(std::int32_t step) {
    Tutorial::StartStep(step);
    if (step != UpgradeStep) {
        return;
    }
    EnableHighlightElement("Upgrade", true, 0.2f); // after the detail modal's opening
    const auto* mode = GameMode();
    // Decided once as the step starts, so cash gained later does not switch the ending. A missing
    // game mode or aircraft counts as not affordable, which leaves the tap as the way out.
    const bool affordable = mode != nullptr && aircraftToSelect &&
                            mode->HasResource(aircraftToSelect->CashCost(), Tools::CurrencyType::Cash);
    if (affordable) {
        ListenForStepEnd<Ui::MainMenu::AircraftUpgradedEvent>(true);
    } else {
        // Drops an earlier listener first, since the next line overwrites its id and it could then
        // no longer be removed.
        StopListeningForTaps();
        // The handler holds a Ref and tests it before use instead of capturing a bare this.
        tapListener = Ui::ListenToClicks(tapToContinueButton, [self = Engine::Ref<UpgradePlanesTutorial>(*this)] {
            if (self) {
                self->TappedAnywhere();
            }
        });
    }
}

void UpgradePlanesTutorial::EndStep(std::int32_t step) {
    Tutorial::EndStep(step);
    if (step != UpgradeStep) {
        return;
    }
    // Undone without asking which ending was chosen: after the affordable path the tap id is 0,
    // and removing it does nothing.
    ListenForStepEnd<Ui::MainMenu::AircraftUpgradedEvent>(false);
    StopListeningForTaps();
    EnableHighlightElement("Upgrade", false);
    Hide();
}

void UpgradePlanesTutorial::Hide() {
    Tutorial::Hide();
    if (tapToContinueButton && tapToContinueButton->GetSceneObject().IsActiveSelf()) {
        tapToContinueButton->GetSceneObject().SetActive(false);
    }
}

std::optional<Tutorial::StepPlan> UpgradePlanesTutorial::PlanOf(std::int32_t step) const {
    switch (step) {
    case 0:
        return StepPlan{{cityToFlyTo ? cityToFlyTo->CityName() : std::string()},
                        0,
                        &UpgradePlanesTutorial::ListenForStepEnd<Data::RouteSelectedEvent>};
    case 1:
        return StepPlan{
            {"NextButton"}, 0, &UpgradePlanesTutorial::ListenForStepEnd<Ui::MainMenu::AircraftSelectionEnteredEvent>};
    case 2:
        return StepPlan{{aircraftToSelect ? aircraftToSelect->vehicleName : std::string()},
                        0,
                        &UpgradePlanesTutorial::ListenForStepEnd<Data::AircraftSelectedEvent>};
    default:
        return std::nullopt;
    }
}

void UpgradePlanesTutorial::TappedAnywhere() {
    // Ends the step through EndStep, so a tap gets the full cleanup.
    EndStep(currentStep);
}

void UpgradePlanesTutorial::StopListeningForTaps() {
    // UnlistenClicks takes the id by reference and zeroes it, so calling this again from
    // OnDestroyed after EndStep is harmless.
    Ui::UnlistenClicks(tapToContinueButton, tapListener);
}

void UpgradePlanesTutorial::OnDestroyed() {
    StopListeningForTaps();
    Tutorial::OnDestroyed();
}

} // namespace Source::Tutorial
