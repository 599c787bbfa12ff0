/*
 * Supplies what authored rewards share: reading the common fields and showing the result. A kind
 * calls TryShowRewardingPanel after its grant; in the main menu this passes GetRewardsToShow,
 * which kinds may override, to the panel host found on the menu's scene object.
 */
#include "Source/Purchasing/NamedReward.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/IRewardingPanelHost.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/InterfaceOf.h"

namespace Source::Purchasing {

void NamedReward::Read(const Engine::JsonReader& fields) {
    fields.Read("displayName", displayName);
    fields.Read("description", description);
    fields.Read("displaySprite", displaySprite);
    fields.Read("rewardedAmount", rewardedAmount);
    // Zero passes; only negative amounts are reported.
    if (rewardedAmount < 0) {
        fields.Fail("rewardedAmount", "a reward is 0 or more");
    }
}

bool NamedReward::InMainMenu(const System::BaseGameMode* gameMode) {
    // A null game mode gives a null cast, so it counts as not being in the main menu.
    return dynamic_cast<const System::MainMenuGameMode*>(gameMode) != nullptr;
}

void NamedReward::AskForModal(std::string_view modalType, Ui::MainMenu::MainMenuState hostState) {
    (void)hostState; // the panel of that state, once the screens have one
    Engine::Log::Warning(Engine::Format("We got no modal for type {0}", modalType));
}

void NamedReward::ShowRewardingPanel(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState) {
    if (!InMainMenu(gameMode)) {
        return;
    }
    // The static_cast relies on the InMainMenu check above, which proved the dynamic type.
    const auto menu = static_cast<System::MainMenuGameMode*>(gameMode)->MainMenuManager<Engine::Component>();
    auto* host = menu
                     ? Tools::InterfaceOf<IRewardingPanelHost>(Engine::Ref<Engine::SceneObject>(menu->GetSceneObject()))
                     : nullptr;
    // No menu, no host on its object, or a host without a panel for this state all end in the same
    // logged warning; the grant itself is not undone.
    if (host == nullptr || !host->ShowRewardingPanel(hostState, GetRewardsToShow())) {
        AskForModal("RewardingPanel", hostState);
    }
}

std::vector<std::shared_ptr<IReward>> NamedReward::GetRewardsToShow() {
    // Needs a shared pointer to own this reward already; shared_from_this throws std::bad_weak_ptr
    // otherwise.
    return {shared_from_this()};
}

void NamedReward::TryShowRewardingPanel(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState,
                                        bool show) {
    if (show) {
        ShowRewardingPanel(gameMode, hostState);
    }
}

} // namespace Source::Purchasing
