/*
 * Turns bonus flags read from authored JSON into ownership flags on the game mode's shop, changing
 * nothing when CanGrant refuses.
 */
#include "Source/Purchasing/PermanentBonusReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/System/BaseGameMode.h"

namespace Source::Purchasing {

void PermanentBonusReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    fields.Read("instantRepair", instantRepair);
    fields.Read("doubleCash", doubleCash);
    fields.Read("isNoAdsBought", isNoAdsBought);
}

bool PermanentBonusReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                    bool show) const {
    (void)hostState;
    (void)show;
    // With all three flags false there is nothing to set, so a non-null game mode passes even
    // without a shop.
    const bool anyBonus = instantRepair || doubleCash || isNoAdsBought;
    return gameMode != nullptr && (!anyBonus || gameMode->ShopSubsystem() != nullptr);
}

bool PermanentBonusReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                       bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    // Null here for a bonusless reward in a mode without a shop, which still counts as granted.
    if (const auto& shop = gameMode->ShopSubsystem()) {
        // Only true is passed on: a false field leaves a bonus already owned untouched.
        if (instantRepair) {
            shop->SetHasInstantRepair(true);
        }
        if (doubleCash) {
            shop->SetHasDoubleCash(true);
        }
        if (isNoAdsBought) {
            shop->SetHasNoAds(true);
        }
    }
    return true;
}

} // namespace Source::Purchasing
