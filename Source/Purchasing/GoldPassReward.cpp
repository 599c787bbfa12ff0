/*
 * Activates the gold pass on the game mode's season pass, and refuses when either of the two is
 * absent.
 */
#include "Source/Purchasing/GoldPassReward.h"

#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing {

bool GoldPassReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                              bool show) const {
    (void)hostState;
    (void)show;
    return gameMode != nullptr && gameMode->SeasonPass() != nullptr;
}

bool GoldPassReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    // CanGrant has just checked both pointers, so they are used here without another test.
    gameMode->SeasonPass()->ActivateGoldPass();
    return true;
}

} // namespace Source::Purchasing
