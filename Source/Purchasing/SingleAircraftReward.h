#pragma once

#include "Source/Data/AircraftData.h"
#include "Source/Purchasing/NamedReward.h"

#include <memory>

namespace Source::Purchasing {

/// One aircraft, in any game mode: unlocked (with its blueprint when it needs one) and levelled up once, also when
/// it was owned already (never beyond its last level).
class SingleAircraftReward : public NamedReward {
public:
    std::shared_ptr<Data::AircraftData> rewardedAircraft;

    /// The named fields and "rewardedAircraft" (an aircraft asset).
    void Read(const Engine::JsonReader& fields) override;

    const std::shared_ptr<Data::AircraftData>& AircraftData() const { return rewardedAircraft; }
    Tools::RewardType RewardType() const override { return Tools::RewardType::Aircraft; }
    bool CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                  bool show) const override;
    bool GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) override;

    /// The grant of one aircraft without storing the game: unlock, blueprint, a level-up with its collection
    /// power, AircraftPurchasedEvent.
    static void GrantAircraft(System::BaseGameMode& gameMode, Data::AircraftData& aircraft);
};

} // namespace Source::Purchasing
