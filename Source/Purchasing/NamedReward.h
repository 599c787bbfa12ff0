#pragma once

#include "Source/Purchasing/IReward.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class JsonReader;
}

namespace Source::Purchasing {

/// An authored reward, held by the asset whose JSON describes it (a product, a season level, a quest); made by
/// RewardFactory, always owned by a shared pointer, so that it can list itself among the rewards to show.
class NamedReward : public IReward, public std::enable_shared_from_this<NamedReward> {
public:
    std::string displayName;
    std::string description;
    std::string displaySprite;
    std::int32_t rewardedAmount = 1;

    /// "displayName", "description", "displaySprite", "rewardedAmount" (0 or more); the kinds add their own.
    virtual void Read(const Engine::JsonReader& fields);

    Tools::RewardType RewardType() const override { return Tools::RewardType::None; }
    const std::string& DisplaySprite() const override { return displaySprite; }
    std::int32_t RewardedAmount() const override { return rewardedAmount; }
    const std::string& DisplayName() const override { return displayName; }
    const std::string& Description() const override { return description; }

    /// In the main menu only: the rewarding panel of `hostState`, listing GetRewardsToShow.
    virtual void ShowRewardingPanel(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState);
    /// This reward alone, unless the kind lists what it holds.
    virtual std::vector<std::shared_ptr<IReward>> GetRewardsToShow();
    void TryShowRewardingPanel(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show);

    /// Whether `gameMode` is the main menu's.
    static bool InMainMenu(const System::BaseGameMode* gameMode);
    /// Asks the main-menu root for one of its modals by type name; until the screens have it, the root has none
    /// and says so.
    static void AskForModal(std::string_view modalType, Ui::MainMenu::MainMenuState hostState);
};

} // namespace Source::Purchasing
