#pragma once

#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/NamedReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Purchasing/SingleAircraftReward.h"

#include <memory>

namespace Source::Purchasing {

/// The starter pack: cash, tokens, a crate and an aircraft behind one panel, the crate's modal opening above it,
/// and the shop's starter-pack flag. It grants only where every part can be granted (the main menu, with a shop);
/// elsewhere it grants nothing and says false.
class StarterPackReward : public NamedReward {
public:
    /// Each made empty, with an amount of 1.
    StarterPackReward();

    std::shared_ptr<ResourceReward> cashReward;
    std::shared_ptr<ResourceReward> tokenReward;
    std::shared_ptr<Purchasing::CrateReward> crateReward;
    std::shared_ptr<SingleAircraftReward> aircraftReward;

    /// The named fields and "cashReward", "tokenReward", "crateReward", "aircraftReward" (objects of those kinds'
    /// fields).
    void Read(const Engine::JsonReader& fields) override;

    const std::shared_ptr<ResourceReward>& CashReward() const { return cashReward; }
    const std::shared_ptr<ResourceReward>& TokenReward() const { return tokenReward; }
    const std::shared_ptr<Purchasing::CrateReward>& CrateReward() const { return crateReward; }
    const std::shared_ptr<SingleAircraftReward>& AircraftReward() const { return aircraftReward; }

    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    /// The panel is asked for whatever `show` says.
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
    /// Cash, tokens, crate, aircraft.
    std::vector<std::shared_ptr<IReward>> GetRewardsToShow() override;
};

} // namespace Source::Purchasing
