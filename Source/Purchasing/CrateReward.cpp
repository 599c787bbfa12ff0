/*
 * Reads a crate and its optional fixed content, and grants by handing both to the crate-opening
 * modal of the main menu rather than changing the save here.
 */
#include "Source/Purchasing/CrateReward.h"

#include "Engine/Data/JsonReader.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Purchasing {

void CrateReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    fields.ReadAsset("crateType", crateType);
    fields.ReadObject("crateRewardOverride", [this](const Engine::JsonReader& item) {
        // A fresh object is filled, so nothing from an earlier read lingers in it.
        crateRewardOverride = std::make_shared<Crates::CrateRewardOverride>();
        Crates::CrateRewardOverride::Fields().Read(item, *crateRewardOverride);
    });
}

bool CrateReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                           bool show) const {
    (void)hostState;
    // CompositeReward asks its members with `show` false, so a crate among them makes the whole
    // composite ungrantable.
    return show && InMainMenu(gameMode);
}

bool CrateReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    const auto* menu = dynamic_cast<const System::MainMenuGameMode*>(gameMode);
    const auto root = menu ? menu->MainMenuManager<Ui::MainMenu::MainMenuManager>() : nullptr;
    // Without a menu root no modal can open, so the grant reports false after logging the request.
    if (!root) {
        AskForModal("CrateDrawManager", hostState);
        return false;
    }
    // With no authored override, a default-constructed one is passed.
    return Ui::Crates::CrateDrawManager::OpenCrate(
        *root, hostState, crateType, crateRewardOverride ? *crateRewardOverride : Crates::CrateRewardOverride{});
}

} // namespace Source::Purchasing
