#include "Source/Purchasing/CrateReward.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Purchasing {

void CrateReward::Read(const Engine::JsonReader& fields) {
    NamedReward::Read(fields);
    fields.ReadAsset("crateType", crateType);
    fields.ReadObject("crateRewardOverride", [this](const Engine::JsonReader& item) {
        crateRewardOverride = std::make_shared<Crates::CrateRewardOverride>();
        Crates::CrateRewardOverride::Fields().Read(item, *crateRewardOverride);
    });
}

bool CrateReward::CanGrant(const System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                           bool show) const {
    (void)hostState;
    return show && InMainMenu(gameMode);
}

bool CrateReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    if (!CanGrant(gameMode, hostState, show)) {
        return false;
    }
    // The crate-opening modal comes with the crate screens; until then the root has none to open.
    AskForModal("CrateDrawManager", hostState);
    return false;
}

} // namespace Source::Purchasing
