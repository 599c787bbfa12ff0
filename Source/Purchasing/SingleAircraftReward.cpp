/*
 * Unlocks one aircraft, announces it, saves the game and then offers to show the rewarding panel.
 */
#include "Source/Purchasing/SingleAircraftReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/AircraftPurchasedEvent.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing {

void SingleAircraftReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    fields.ReadAsset("rewardedAircraft", rewardedAircraft);
}

bool SingleAircraftReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                    bool show) const {
    (void)hostState;
    (void)show;
    return gameMode != nullptr && rewardedAircraft != nullptr;
}

// Does not call StoreGameData, so a caller using this directly has to store the game afterwards,
// as GrantReward does. There is no test for an aircraft already unlocked: a repeated grant runs
// the steps and raises the event again.
void SingleAircraftReward::GrantAircraft(System::BaseGameMode& gameMode, Data::AircraftData& aircraft) {
    aircraft.SetUnlockedAircraft(true);
    if (aircraft.RequireBlueprint()) {
        aircraft.SetHasBlueprint(true);
    }
    gameMode.HandleAircraftLevelUp(aircraft, false);
    // Raised last, so listeners find the unlock and any blueprint already set.
    AircraftPurchasedEvent(Engine::Ref<Data::AircraftData>(aircraft)).Call();
}

bool SingleAircraftReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                       bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    GrantAircraft(*gameMode, *rewardedAircraft);
    // Stored before the panel step, so saving the grant does not depend on the panel.
    gameMode->StoreGameData();
    TryShowRewardingPanel(gameMode, hostState, show);
    return true;
}

} // namespace Source::Purchasing
