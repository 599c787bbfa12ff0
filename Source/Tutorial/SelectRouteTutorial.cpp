/*
 * Supplies the base tutorial with four step plans, each pairing an element to lift with the event
 * that ends the step. The base class asks for a plan when a step begins and again when it ends,
 * then moves on by itself.
 */
#include "Source/Tutorial/SelectRouteTutorial.h"

#include "Source/Data/GameDataEvents.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

namespace Source::Tutorial {

// An unset city is passed on as null, which IsActiveCity answers with false.
bool SelectRouteTutorial::CanTrigger() const {
    return System::BaseGameMode::FlightCalendar().Day() == 1 && IsActiveCity(cityToFlyFrom.get());
}

void SelectRouteTutorial::Init() {
    Tutorial::Init();
    StartStepWithDelay(0);
}

// A step must give the same listener on both calls, or the one registered at its start would not
// be removed at its end.
std::optional<Tutorial::StepPlan> SelectRouteTutorial::PlanOf(std::int32_t step) const {
    switch (step) {
    case 0:
        return StepPlan{{routeHighlight}, 0, &SelectRouteTutorial::ListenForStepEnd<Data::RouteSelectedEvent>};
    case 1:
        return StepPlan{
            {"NextButton"}, 0, &SelectRouteTutorial::ListenForStepEnd<Ui::MainMenu::AircraftSelectionEnteredEvent>};
    case 2:
        return StepPlan{{aircraftHighlight}, 0, &SelectRouteTutorial::ListenForStepEnd<Data::AircraftSelectedEvent>};
    case 3:
        // After the detail modal's opening.
        return StepPlan{{"FlyButton"}, 0.2f, &SelectRouteTutorial::ListenForStepEnd<Ui::MainMenu::FlyTriggeredEvent>};
    default:
        return std::nullopt;
    }
}

} // namespace Source::Tutorial
