/*
 * Builds on the default route button: it adds a row of stars for a completed route, and a click
 * also selects the route in the map manager.
 */
#include "Source/Ui/MainMenu/RouteButtonCompletedState.h"

#include "Engine/Core/Log.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::MainMenu {

void RouteButtonCompletedState::Enable() {
    RouteButtonDefaultState::Enable();
    if (acquiredStarsFiller) {
        acquiredStarsFiller->SetStarsActive(false);
    }
}

void RouteButtonCompletedState::UpdateDisplay() {
    RouteButtonDefaultState::UpdateDisplay();
    auto* mode = GameMode();
    if (!routeData || !mode || !acquiredStarsFiller) {
        return;
    }
    if (routeData->Status(*mode) == Data::RouteStatus::Completed) {
        // International routes keep the row hidden even when completed. For the others it is
        // filled to MaxStars, not from a stored count.
        acquiredStarsFiller->SetStarsActive(!routeData->IsInternationalRoute());
        acquiredStarsFiller->FillStars(Stars::StarsFiller::MaxStars);
    }
}

void RouteButtonCompletedState::OnButtonClick() {
    RouteButtonDefaultState::OnButtonClick();
    Engine::Log::Info("OnClicked from Completed Button");
    auto* mode = GameMode();
    // Without a map manager the click still makes the base's sound but selects nothing.
    if (mode && mode->MapManager()) {
        mode->MapManager()->SetSelectedRoute(routeData);
    }
}

} // namespace Source::Ui::MainMenu
