#pragma once

#include "Source/Data/AircraftData.h"
#include "Source/Purchasing/NamedReward.h"

#include <memory>
#include <vector>

namespace Source::Purchasing {

/// Several aircraft, each granted as a SingleAircraftReward grants its one, in list order; the game is stored
/// once, after the last.
class MultiAircraftReward : public NamedReward {
public:
    std::vector<std::shared_ptr<Data::AircraftData>> rewardedAircrafts;

    /// The named fields and "rewardedAircrafts" (aircraft assets).
    void Read(const Engine::JsonReader& fields) override;

    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;
    /// One aircraft line per aircraft: its three-quarter view, this reward's amount, its name.
    std::vector<std::shared_ptr<IReward>> GetRewardsToShow() override;
};

} // namespace Source::Purchasing
