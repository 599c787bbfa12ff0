/*
 * Adds an authored amount of one currency to the player's economy once the main-menu check passes,
 * then offers to show the rewarding panel.
 */
#include "Source/Purchasing/ResourceReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing {

void ResourceReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    fields.ReadEnum("currencyType", currencyType);
}

Tools::RewardType ResourceReward::RewardType() const {
    switch (currencyType) {
    case Tools::CurrencyType::Cash:
        return Tools::RewardType::Cash;
    case Tools::CurrencyType::Tokens:
        return Tools::RewardType::Tokens;
    default:
        // A currency that ends up here can still be granted: GrantReward passes on currencyType
        // itself, not this result.
        return Tools::RewardType::None;
    }
}

bool ResourceReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                              bool show) const {
    (void)hostState;
    (void)show;
    return InMainMenu(gameMode);
}

bool ResourceReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    // The first false keeps the double-cash bonus out, so an authored 500 is added as 500; the
    // landing bonus passes true there.
    gameMode->GetEconomyHandler().AddResource(rewardedAmount, currencyType, false, false);
    TryShowRewardingPanel(gameMode, hostState, show);
    return true;
}

} // namespace Source::Purchasing
