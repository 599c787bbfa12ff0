/*
 * Draws the reward and stars of a route that can be flown, and turns a tap into the map manager's
 * selected route.
 */
#include "Source/Ui/MainMenu/RouteButtonUnlockedState.h"

#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"

#include <string>

namespace Source::Ui::MainMenu {

void RouteButtonUnlockedState::Enable() {
    RouteButtonDefaultState::Enable();
    if (starsFiller) {
        starsFiller->SetStarsActive(false);
    }
}

void RouteButtonUnlockedState::UpdateDisplay() {
    RouteButtonDefaultState::UpdateDisplay();
    if (!routeData) {
        return;
    }
    if (cashReward) {
        cashReward->SetText(std::to_string(routeData->CashReward()));
    }
    if (starsFiller) {
        // An international route hides its stars, though the fill below is still written.
        starsFiller->SetStarsActive(!routeData->IsInternationalRoute());
        starsFiller->FillStars(routeData->AcquiredQualityStars());
    }
}

void RouteButtonUnlockedState::OnButtonClick() {
    RouteButtonDefaultState::OnButtonClick();
    auto* mode = GameMode();
    // Without a game mode or map manager the tap selects nothing.
    if (mode && mode->MapManager()) {
        mode->MapManager()->SetSelectedRoute(routeData);
    }
}

} // namespace Source::Ui::MainMenu
