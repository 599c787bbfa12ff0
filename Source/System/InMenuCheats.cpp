#include "Source/System/InMenuCheats.h"

#include "Source/Data/AircraftLibrary.h"
#include "Source/System/MainMenuGameMode.h"

namespace Source::System {

std::vector<IOptionContainer::Action> InMenuCheats::Actions() {
    return {{"UpgradeAircraftsToNearMax", [this] { UpgradeAircraftsToNearMax(); }},
            {"ForceDailyGiftOpen", [this] { ForceDailyGiftOpen(); }}};
}

void InMenuCheats::UpgradeAircraftsToNearMax() {
    if (!gameMode || !gameMode->AircraftData()) {
        return;
    }
    for (const auto& aircraft : gameMode->AircraftData()->Aircrafts()) {
        if (aircraft->UnlockedAircraft() && !aircraft->FullyLevelled()) {
            gameMode->HandleAircraftLevelUp(*aircraft, aircraft->MaxLevel() - 1, false);
            aircraft->SetOwnedParts(aircraft->NextLevelRequiredParts());
        }
    }
    gameMode->SaveAfterGrant();
}

void InMenuCheats::ForceDailyGiftOpen() {
    if (gameMode && gameMode->GiftBoxPanel()) {
        gameMode->GiftBoxPanel()->SetActive(true);
    }
}

} // namespace Source::System
