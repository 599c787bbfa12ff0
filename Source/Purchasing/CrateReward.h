#pragma once

#include "Source/Crates/CrateConfiguration.h"
#include "Source/Crates/CrateRewardOverride.h"
#include "Source/Purchasing/NamedReward.h"

#include <memory>

namespace Source::Purchasing {

/// A crate, opened only when shown in the main menu: the crate-opening modal of the host state draws its parts,
/// grants them and writes the save, then shows them card by card. Granted without showing, or elsewhere, it
/// changes nothing.
class CrateReward : public NamedReward {
public:
    std::shared_ptr<Crates::CrateConfiguration> crateType;
    /// May be empty.
    std::shared_ptr<Crates::CrateRewardOverride> crateRewardOverride;

    /// The named fields, "crateType" (a crate asset) and "crateRewardOverride" (its fixed content: an object with
    /// "rewardableAircrafts").
    void Read(const Engine::JsonReader& fields) override;

    const std::shared_ptr<Crates::CrateConfiguration>& CrateType() const { return crateType; }
    const std::shared_ptr<Crates::CrateRewardOverride>& CrateRewardOverride() const { return crateRewardOverride; }
    Tools::RewardType RewardType() const override { return Tools::RewardType::Crate; }
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    /// True exactly when the crate-opening modal was asked to open.
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
};

} // namespace Source::Purchasing
