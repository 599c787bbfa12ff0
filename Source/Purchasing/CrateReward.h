#pragma once

#include "Source/Purchasing/NamedReward.h"

#include <memory>

namespace Source::Crates {
class CrateConfiguration;
class CrateRewardOverride;
} // namespace Source::Crates

namespace Source::Purchasing {

/// A crate, opened only when shown in the main menu: the crate-opening modal of the host state draws its parts
/// and hands them out card by card. Granted without showing, or elsewhere, it changes nothing.
class CrateReward : public NamedReward {
public:
    std::shared_ptr<Crates::CrateConfiguration> crateType;
    /// May be empty.
    std::shared_ptr<Crates::CrateRewardOverride> crateRewardOverride;

    /// The named fields, "crateType" (a crate asset) and "crateRewardOverride".
    void Read(const Engine::JsonReader& fields) override;

    const std::shared_ptr<Crates::CrateConfiguration>& CrateType() const { return crateType; }
    Tools::RewardType RewardType() const override { return Tools::RewardType::Crate; }
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    /// True exactly when the crate-opening modal was asked to open.
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
};

} // namespace Source::Purchasing
