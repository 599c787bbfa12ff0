/*
 * Runs a three-step menu lesson in which the player picks a route, moves on to aircraft selection
 * and unlocks one given aircraft. CanTrigger decides whether it may start, and Init brings up the
 * background and schedules step 0. After that the base class drives it: PlanOf names what each
 * step lifts and the event that ends it, and EndStep hides the tutorial after the last one.
 */
#include "Source/Tutorial/UnlockPlanesTutorial.h"

#include "Source/Data/GameDataEvents.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteData.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

#include <algorithm>

namespace Source::Tutorial {

namespace {
// Counted from 0, so the tutorial needs three hints for the base class to complete it at this same
// step.
constexpr std::int32_t LastStep = 2;
}

bool UnlockPlanesTutorial::CanTrigger() const {
    const auto* quests = QuestSubsystem();
    const auto* line = quests != nullptr ? quests->GetCurrentQuestCollection() : nullptr;
    return line != nullptr && line->GetIndexOfQuest(line->CurrentQuest()) == questIndex &&
           IsActiveCity(cityToFlyFrom.get()) && aircraftToUnlock && aircraftToUnlock->CanBeUnlocked() && IsRouteOpen();
}

bool UnlockPlanesTutorial::IsRouteOpen() const {
    auto* mode = GameMode();
    const auto& maps = mode != nullptr ? mode->MapManager() : nullptr;
    if (!maps) {
        // Without a game mode or map there are no routes to check, so this condition does not hold
        // the lesson back.
        return true;
    }
    // The active city is left out, since it could match as an endpoint of its own routes. Empty
    // parts are skipped because find would report them in every name.
    const auto highlighted = [this](const std::shared_ptr<Data::CityData>& city) {
        const std::string name = city ? city->CityName() : std::string();
        return !IsActiveCity(city.get()) && std::ranges::any_of(routeHighlights, [&](const std::string& part) {
            return !part.empty() && name.find(part) != std::string::npos;
        });
    };
    for (const auto& route : maps->GetAvailableRoutes()) {
        if (route && (highlighted(route->DefaultDepartureCity()) || highlighted(route->DefaultArrivalCity()))) {
            // Meets the route's star and collection locks: its button takes the lesson's tap.
            return route->IsLocked(*mode);
        }
    }
    return true;
}

void UnlockPlanesTutorial::Init() {
    Tutorial::Init();
    StartStepWithDelay(0);
}

void UnlockPlanesTutorial::EndStep(std::int32_t step) {
    // The base call completes the tutorial and drops the last hint and highlight before Hide runs.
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
        return StepPlan{{aircraftToUnlock ? aircraftToUnlock->vehicleName : std::string()},
                        0,
                        &UnlockPlanesTutorial::ListenForStepEnd<Ui::MainMenu::AircraftUnlockedEvent>};
    default:
        return std::nullopt;
    }
}

} // namespace Source::Tutorial
