/*
 * Lets callers build a reward from plain values and a callback instead of authored JSON, so that
 * it can stand in any list of rewards.
 */
#pragma once

#include "Source/Purchasing/IReward.h"

#include <functional>

namespace Source::Purchasing {

/// A reward made at run time for showing and grouping; its grant runs the given action, if any.
class CraftedReward : public IReward {
public:
    using Action = std::function<void()>;

    // Strings and action are taken by value and moved into the members; the amount is stored
    // unchecked, without the lower limit that NamedReward::Read applies.
    CraftedReward(Tools::RewardType rewardType, std::string displaySprite, std::int32_t rewardedAmount,
                  std::string displayName, std::string description, Action grantRewardAction);

    Tools::RewardType RewardType() const override { return rewardType; }
    // The string getters return references into this object, valid only while it lives.
    const std::string& DisplaySprite() const override { return displaySprite; }
    std::int32_t RewardedAmount() const override { return rewardedAmount; }
    const std::string& DisplayName() const override { return displayName; }
    const std::string& Description() const override { return description; }
    /// With a game mode.
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;

private:
    Tools::RewardType rewardType;
    std::string displaySprite;
    std::int32_t rewardedAmount;
    std::string displayName;
    std::string description;
    // May be empty. Whatever it captures by reference must outlive this reward, since it runs only
    // at grant time.
    Action rewardAction;
};

} // namespace Source::Purchasing
