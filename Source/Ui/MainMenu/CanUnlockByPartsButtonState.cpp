/*
 * Turns a tap into an unlock: the level-up is applied and the save requested before the tile, the
 * presentation, analytics and event listeners are told. Without an aircraft or game mode the tap
 * just makes its sound.
 */
#include "Source/Ui/MainMenu/CanUnlockByPartsButtonState.h"

#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/AircraftSelectorButton.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"

namespace Source::Ui::MainMenu {

void CanUnlockByPartsButtonState::OnClick() {
    PlayClickSound();
    auto* mode = GameMode();
    if (!aircraft || !mode) {
        return;
    }
    mode->HandleAircraftLevelUp(*aircraft, true);
    mode->SaveAfterGrant();
    // Redrawn here because the tile still shows the face from before the level-up.
    if (auto* tile = OwnerButton()) {
        tile->UpdateDisplay();
    }
    if (selectorState) {
        selectorState->ShowUnlockPresentation(aircraft);
    }
    if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
        analytics->TriggerAircraftUnlockedEvent(*aircraft);
    }
    AircraftUnlockedEvent().Call();
}

} // namespace Source::Ui::MainMenu
