/*
 * Holds display values fixed at construction and, when granted with a game mode, runs the stored
 * action once per call.
 */
#include "Source/Purchasing/CraftedReward.h"

#include <utility>

namespace Source::Purchasing {

CraftedReward::CraftedReward(Tools::RewardType rewardType, std::string displaySprite, std::int32_t rewardedAmount,
                             std::string displayName, std::string description, Action grantRewardAction)
    : rewardType(rewardType), displaySprite(std::move(displaySprite)), rewardedAmount(rewardedAmount),
      displayName(std::move(displayName)), description(std::move(description)),
      rewardAction(std::move(grantRewardAction)) {}

bool CraftedReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                             bool show) const {
    (void)hostState;
    (void)show;
    return gameMode != nullptr;
}

bool CraftedReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    // Calling an empty std::function throws, and lines built only for display, such as those of
    // MultiAircraftReward, carry an empty action.
    if (rewardAction) {
        rewardAction();
    }
    // The action returns nothing, so the result says only that a game mode was there, even when no
    // action ran.
    return true;
}

} // namespace Source::Purchasing
