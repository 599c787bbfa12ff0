/*
 * Presents a group of rewards as one line with its own sprite, texts and amount, and forwards a
 * grant to each member of the group.
 */
#include "Source/Purchasing/CraftedCompositeReward.h"

#include <utility>

namespace Source::Purchasing {

CraftedCompositeReward::CraftedCompositeReward(CraftedCompositeRewardArgs args, std::string displaySprite,
                                               std::string displayName, std::string description)
    : args(std::move(args)), displaySprite(std::move(displaySprite)), displayName(std::move(displayName)),
      description(std::move(description)) {}

bool CraftedCompositeReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                      bool show) const {
    (void)hostState;
    (void)show;
    // The grouped rewards are not asked, so this can be true while one of them would refuse.
    return gameMode != nullptr;
}

bool CraftedCompositeReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                         bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    for (const auto& reward : args.Rewards) {
        // Results are dropped, and `show` is passed on, so each member decides about its own
        // panel, unlike in CompositeReward.
        reward->GrantReward(gameMode, hostState, show);
    }
    return true;
}

} // namespace Source::Purchasing
