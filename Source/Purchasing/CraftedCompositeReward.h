#pragma once

#include "Source/Purchasing/IReward.h"

#include <memory>
#include <vector>

namespace Source::Purchasing {

struct CraftedCompositeRewardArgs {
    CraftedCompositeRewardArgs(Tools::RewardType rewardType, std::int32_t amount,
                               std::vector<std::shared_ptr<IReward>> rewards)
        : RewardType(rewardType), Amount(amount), Rewards(std::move(rewards)) {}
    Tools::RewardType RewardType;
    std::int32_t Amount;
    std::vector<std::shared_ptr<IReward>> Rewards;
};

/// Rewards grouped at run time under one line (the same type, their sum); its grant grants each of them with the
/// same `show`.
class CraftedCompositeReward : public IReward {
public:
    CraftedCompositeReward(CraftedCompositeRewardArgs args, std::string displaySprite, std::string displayName,
                           std::string description);

    const std::vector<std::shared_ptr<IReward>>& Rewards() const { return args.Rewards; }
    Tools::RewardType RewardType() const override { return args.RewardType; }
    const std::string& DisplaySprite() const override { return displaySprite; }
    std::int32_t RewardedAmount() const override { return args.Amount; }
    const std::string& DisplayName() const override { return displayName; }
    const std::string& Description() const override { return description; }
    /// With a game mode.
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    /// True with a game mode, whatever the grouped rewards said.
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;

private:
    CraftedCompositeRewardArgs args;
    std::string displaySprite;
    std::string displayName;
    std::string description;
};

} // namespace Source::Purchasing
