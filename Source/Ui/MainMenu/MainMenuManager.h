#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Source/Map/IMapMenu.h"
#include "Source/Purchasing/IRewardingPanelHost.h"
#include "Source/System/IMainMenuScreens.h"
#include "Source/Ui/MainMenu/AirlineRenameState.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MainMenu/PrivacyPolicyState.h"
#include "Source/Ui/MainMenu/TutorialSuggestionState.h"
#include "Source/Ui/Shop/ShopStateArgs.h"
#include "Source/Ui/UiRoot.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui::MainMenu {

/// The main menu's screen root: its eight states, and a full-screen background panel that covers the country map
/// in every state but the map screen. The main-menu game mode spawns it and makes the first switch.
class MainMenuManager : public UiRoot<MainMenuState>,
                        public System::IMainMenuScreens,
                        public Map::IMapMenu,
                        public Purchasing::IRewardingPanelHost {
public:
    Engine::Ref<PrivacyPolicyState> privacyPolicyState;
    Engine::Ref<AirlineRenameState> airlineRenameState;
    Engine::Ref<TutorialSuggestionState> tutorialSuggestionState;
    Engine::Ref<UiState> flightPlanSelectorState;
    Engine::Ref<UiState> aircraftSelectorState;
    Engine::Ref<UiState> shopState;
    Engine::Ref<UiState> optionsState;
    Engine::Ref<UiState> seasonPassState;
    Engine::Ref<Engine::Image> backgroundPanelImage;

    /// The root's, then the states in id order, None first with no state.
    void BeginPlay() override;

    void PrivacyPolicy() override;
    void AirlineName() override;
    void TutorialSuggestion();
    /// Hides the background panel: the country map shows behind the map screen.
    void FlightSelection() override;
    void AircraftSelection();
    /// Opens the shop scrolled to the args' group (none: where the scroller leaves it).
    void Shop(const Ui::Shop::ShopStateArgs& args = Ui::Shop::ShopStateArgs());
    void Options();
    void SeasonPass();
    /// The background panel hidden when going back to the map, shown otherwise.
    void ToPreviousState() override;

    Engine::Ref<Engine::CanvasScaler> MapCanvasScaler() const override;
    bool TakesMapDrags() const override;
    /// The panel listed by the host state's own screen (flight selection, shop, season pass).
    bool ShowRewardingPanel(MainMenuState hostState,
                            const std::vector<std::shared_ptr<Purchasing::IReward>>& rewards) override;

private:
    void SetBackgroundPanel(bool shown);
    void SwitchOverBackground(MainMenuState state);
};

} // namespace Source::Ui::MainMenu
