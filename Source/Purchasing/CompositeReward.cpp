/*
 * Checks all contained rewards before granting the first, then grants them in authored order
 * without panels and lets one shared panel list them.
 */
#include "Source/Purchasing/CompositeReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/RewardFactory.h"

#include <algorithm>

namespace Source::Purchasing {

void CompositeReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    // Reading again replaces the list instead of appending to it.
    rewards.clear();
    fields.ReadObjects("rewards", [this](const Engine::JsonReader& item, std::size_t) {
        rewards.push_back(RewardFactory::Read(item));
    });
}

bool CompositeReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                               bool show) const {
    (void)show;
    // An empty list passes, so a composite holding nothing counts as grantable.
    return std::all_of(rewards.begin(), rewards.end(),
                       [&](const auto& reward) { return reward->CanGrant(gameMode, hostState, false); });
}

bool CompositeReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    bool granted = true;
    for (const auto& reward : rewards) {
        // The call stands left of && so that one failure does not skip the rest: results of true,
        // false, true still run all three and return false.
        granted = reward->GrantReward(gameMode, hostState, false) && granted;
    }
    TryShowRewardingPanel(gameMode, hostState, show);
    return granted;
}

std::vector<std::shared_ptr<IReward>> CompositeReward::GetRewardsToShow() {
    return {rewards.begin(), rewards.end()};
}

} // namespace Source::Purchasing
