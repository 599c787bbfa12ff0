/*
 * Grants four part rewards as one bundle. The constructor creates the parts, Read fills them in
 * place, and CanGrant asks all four before GrantReward hands anything out. GrantReward then
 * requests the bundle's own panel, grants the parts in a fixed order and sets the shop's flag
 * last.
 */
#include "Source/Purchasing/StarterPackReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing {

StarterPackReward::StarterPackReward()
    : cashReward(std::make_shared<ResourceReward>()), tokenReward(std::make_shared<ResourceReward>()),
      crateReward(std::make_shared<Purchasing::CrateReward>()),
      aircraftReward(std::make_shared<SingleAircraftReward>()) {
    // Set before Read runs; cashReward is left with the currency that ResourceReward starts with.
    tokenReward->currencyType = Tools::CurrencyType::Tokens;
}

void StarterPackReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    // Each part is read into the object the constructor made rather than replaced, so pointers
    // handed out earlier still refer to it.
    fields.ReadObject("cashReward", [this](const Engine::JsonReader& item) { cashReward->Read(item); });
    fields.ReadObject("tokenReward", [this](const Engine::JsonReader& item) { tokenReward->Read(item); });
    fields.ReadObject("crateReward", [this](const Engine::JsonReader& item) { crateReward->Read(item); });
    fields.ReadObject("aircraftReward", [this](const Engine::JsonReader& item) { aircraftReward->Read(item); });
}

bool StarterPackReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                 bool show) const {
    (void)show;
    // The null tests must stay first: && stops at the first false, and GrantReward relies on them
    // when it dereferences the game mode and its shop. The crate alone is asked with show as true,
    // matching how it is granted below.
    return gameMode != nullptr && gameMode->ShopSubsystem() != nullptr &&
           cashReward->CanGrant(gameMode, hostState, false) && tokenReward->CanGrant(gameMode, hostState, false) &&
           crateReward->CanGrant(gameMode, hostState, true) && aircraftReward->CanGrant(gameMode, hostState, false);
}

bool StarterPackReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    TryShowRewardingPanel(gameMode, hostState, true);
    cashReward->GrantReward(gameMode, hostState, false);
    tokenReward->GrantReward(gameMode, hostState, false);
    // The crate's modal hands its parts out above the panel; what it says is its own business.
    crateReward->GrantReward(gameMode, hostState, true);
    aircraftReward->GrantReward(gameMode, hostState, false);
    gameMode->ShopSubsystem()->SetBoughtStarterPack(true);
    return true;
}

std::vector<std::shared_ptr<IReward>> StarterPackReward::GetRewardsToShow() {
    return {cashReward, tokenReward, crateReward, aircraftReward};
}

} // namespace Source::Purchasing
