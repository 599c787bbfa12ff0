/*
 * Switches the main menu between its screens and keeps the background panel in step with each
 * switch. BeginPlay files every state under its id; after that each screen method sets the
 * background and then switches by id, with only the flight selection hiding the panel. It also
 * answers the map, which may be dragged only on an uncovered flight selection, and shows rewards
 * in the rewarding panel that belongs to a given screen.
 */
#include "Source/Ui/MainMenu/MainMenuManager.h"

#include "Source/Ui/RewardingPanel.h"
#include "Source/Ui/Shop/IAPShopState.h"

namespace Source::Ui::MainMenu {

void MainMenuManager::BeginPlay() {
    UiRoot::BeginPlay();
    AddState({}, MainMenuState::None);
    AddState(privacyPolicyState, MainMenuState::PrivacyPolicy);
    AddState(airlineRenameState, MainMenuState::AssignAirlineName);
    AddState(tutorialSuggestionState, MainMenuState::TutorialSuggestion);
    AddState(flightPlanSelectorState, MainMenuState::FlightSelection);
    AddState(aircraftSelectorState, MainMenuState::AircraftSelection);
    AddState(shopState, MainMenuState::Shop);
    AddState(optionsState, MainMenuState::Options);
    AddState(seasonPassState, MainMenuState::SeasonPass);
}

void MainMenuManager::PrivacyPolicy() {
    SwitchOverBackground(MainMenuState::PrivacyPolicy);
}

void MainMenuManager::AirlineName() {
    SwitchOverBackground(MainMenuState::AssignAirlineName);
}

void MainMenuManager::TutorialSuggestion() {
    SwitchOverBackground(MainMenuState::TutorialSuggestion);
}

void MainMenuManager::FlightSelection() {
    SetBackgroundPanel(false);
    SwitchState(MainMenuState::FlightSelection);
}

void MainMenuManager::AircraftSelection() {
    SwitchOverBackground(MainMenuState::AircraftSelection);
}

void MainMenuManager::Shop(const Ui::Shop::ShopStateArgs& args) {
    // The arguments are handed over before the switch, so the shop already holds them when it is
    // entered. The member is typed as a plain UiState, hence the cast.
    if (const auto shop = shopState.Cast<Ui::Shop::IAPShopState>()) {
        shop->SetArgs(args);
    }
    SwitchOverBackground(MainMenuState::Shop);
}

void MainMenuManager::Options() {
    SwitchOverBackground(MainMenuState::Options);
}

void MainMenuManager::SeasonPass() {
    SwitchOverBackground(MainMenuState::SeasonPass);
}

void MainMenuManager::ToPreviousState() {
    // PreviousState() is read before the base call, which moves the root to another state. Going
    // from the shop back to the map, it still answers FlightSelection here, so the panel is
    // hidden.
    SetBackgroundPanel(PreviousState() != MainMenuState::FlightSelection);
    UiRoot::ToPreviousState();
}

void MainMenuManager::SetBackgroundPanel(bool shown) {
    if (backgroundPanelImage) {
        backgroundPanelImage->GetSceneObject().SetActive(shown);
    }
}

void MainMenuManager::SwitchOverBackground(MainMenuState state) {
    SetBackgroundPanel(true);
    SwitchState(state);
}

Engine::Ref<Engine::CanvasScaler> MainMenuManager::MapCanvasScaler() const {
    return GetSceneObject().GetComponent<Engine::CanvasScaler>();
}

bool MainMenuManager::TakesMapDrags() const {
    const auto& modals = GetModalWindowManager();
    // A root without a modal manager counts as having no modal open.
    return (!modals || !modals->ModalIsOpen()) && CurrentState() == MainMenuState::FlightSelection;
}

bool MainMenuManager::ShowRewardingPanel(MainMenuState hostState,
                                         const std::vector<std::shared_ptr<Purchasing::IReward>>& rewards) {
    Engine::Ref<UiState> host;
    switch (hostState) {
    case MainMenuState::FlightSelection:
        host = flightPlanSelectorState;
        break;
    case MainMenuState::Shop:
        host = shopState;
        break;
    case MainMenuState::SeasonPass:
        host = seasonPassState;
        break;
    // Other states host no rewarding panel; the false tells the caller that nothing was shown.
    default:
        return false;
    }
    Engine::Ref<RewardingPanel> panel;
    for (const auto& modal : modals) {
        auto typed = modal.Cast<RewardingPanel>();
        // The check on host matters: with an unset host state, a panel without an owner would
        // compare equal to it and be picked.
        if (typed && host && typed->OwnerState() == host) {
            panel = typed;
            break;
        }
    }
    if (!panel) {
        return false;
    }
    ShowModal(panel);
    panel->ShowPopup();
    panel->ShowRewards(rewards);
    return true;
}

} // namespace Source::Ui::MainMenu
