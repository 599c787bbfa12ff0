/*
 * Grants a list of aircraft through the helper of SingleAircraftReward, stores the game, and
 * builds separate display lines for the shared panel.
 */
#include "Source/Purchasing/MultiAircraftReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/CraftedReward.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing {

void MultiAircraftReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    fields.ReadAssets("rewardedAircrafts", rewardedAircrafts);
}

bool MultiAircraftReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                   bool show) const {
    (void)hostState;
    (void)show;
    // The list is not looked at: with no aircraft the grant still stores the game and returns
    // true.
    return gameMode != nullptr;
}

bool MultiAircraftReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                      bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    for (const auto& aircraft : rewardedAircrafts) {
        SingleAircraftReward::GrantAircraft(*gameMode, *aircraft);
    }
    // Stored after the loop, so one write covers all the aircraft, and before the panel, so what
    // it lists is already handed to storage.
    gameMode->StoreGameData();
    TryShowRewardingPanel(gameMode, hostState, show);
    return true;
}

std::vector<std::shared_ptr<IReward>> MultiAircraftReward::GetRewardsToShow() {
    std::vector<std::shared_ptr<IReward>> lines;
    for (const auto& aircraft : rewardedAircrafts) {
        // These lines are for display only: their action is empty, so granting one would unlock
        // nothing. With three aircraft and an amount of 1, the panel gets three lines of 1 each.
        lines.push_back(std::make_shared<CraftedReward>(Tools::RewardType::Aircraft, aircraft->ThreeQuarterViewSprite(),
                                                        rewardedAmount, aircraft->vehicleName, std::string(),
                                                        CraftedReward::Action()));
    }
    return lines;
}

} // namespace Source::Purchasing
