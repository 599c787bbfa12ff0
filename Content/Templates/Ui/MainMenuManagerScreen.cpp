/*
 * Assembles the main menu under one root object and registers the templates it is made from. The
 * build runs in one direction: the manager component comes first, then the states it refers to,
 * then the header, whose references are handed back to the states that need them, and last the
 * footer and the modals, which receive the manager. The order matters because the later steps read
 * what the earlier ones stored.
 */
#include "Content/Templates/Ui/CrateOpeningScreen.h"
#include "Content/Templates/Ui/CrateShopScreens.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Content/Templates/Ui/QuestScreens.h"
#include "Content/Templates/Ui/RouteSelectorButtonScreen.h"
#include "Content/Templates/Ui/SharedModals.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"
#include "Source/Ui/MainMenu/SeasonPassState.h"
#include "Source/Ui/Shop/IAPShopState.h"

namespace Content::Templates::Ui {

namespace {
/// Over the country map in every screen but the map: the horizon's pale sky.
constexpr Engine::Color BackgroundColor = Engine::Color::FromRgb(0xDDF3FF);
// Below the menu's modals (11), the shared popups (30) and the tutorials (80), so each of those
// covers the menu.
constexpr int MenuSortingOrder = 10;
} // namespace

void BuildMainMenuManager(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(MenuSortingOrder);
    auto manager = root.AddComponent<Source::Ui::MainMenu::MainMenuManager>();

    // Created before the states, so that it lies behind them.
    auto background = Engine::UiFactory::CreateBackdrop(root, "BackgroundPanelImage");
    background->SetColor(BackgroundColor);
    manager->backgroundPanelImage = background;

    // The states share this full-size parent; each one's own frame leaves room for the header and
    // footer.
    auto states = Engine::UiFactory::CreateRect(root, "States", {});
    states->Stretch();
    Engine::SceneObject& area = states->GetSceneObject();
    manager->privacyPolicyState = BuildPrivacyPolicyState(area);
    manager->airlineRenameState = BuildAirlineRenameState(area);
    manager->tutorialSuggestionState = BuildTutorialSuggestionState(area);
    manager->flightPlanSelectorState = BuildFlightPlanSelectorState(area);
    manager->aircraftSelectorState = BuildAircraftSelectorState(area);
    manager->shopState = BuildShopState(area);
    manager->optionsState = BuildOptionsState(area);
    manager->seasonPassState = BuildSeasonPassState(area);

    auto header = BuildHeader(root);
    // The builder returns a plain UiState, so the map's own header field is reached through a
    // cast; if the state is of another type, the cast is empty and the step is skipped.
    if (auto map = manager->flightPlanSelectorState.Cast<Source::Ui::MainMenu::FlightPlanSelectorState>()) {
        map->header = header;
    }
    if (auto season = manager->seasonPassState.Cast<Source::Ui::MainMenu::SeasonPassState>()) {
        season->header = header;
    }
    // The shop stands under the header's counters: they are its counters, shown once.
    if (auto shop = manager->shopState.Cast<Source::Ui::Shop::IAPShopState>()) {
        // Needs the header already built: the shop gets references to the header's counters, not
        // counters of its own.
        shop->cashResourceUpdater = header->cashUpdater;
        shop->tokensResourceUpdater = header->tokensUpdater;
    }
    BuildFooter(root);
    // The modal builders come after the states, since some reach them through the manager: the
    // options' modals are listed by the options state.
    BuildAircraftModals(root, *manager);
    BuildMapModals(root, *manager);
    BuildCrateModals(root, *manager);
    BuildSharedModals(root, *manager);
    BuildUnclaimedSeasonPanel(root, *manager);
    BuildOptionsModals(root, *manager);
    BuildProfileModals(root, *manager);
    BuildQuestModals(root, *manager);
    BuildDailyTaskModal(root, *manager);
    BuildOfferModals(root, *manager);
    BuildCrateShopModals(root, *manager);
}

// Passes the root's builder on without calling it: no menu object is created here.
void RegisterMainMenuTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(MainMenuManagerTemplate, BuildMainMenuManager));
    RegisterRouteSelectorButtonTemplate();
    RegisterAircraftSelectorTemplates();
    RegisterFlightPlanSelectorTemplates();
    RegisterMapPopupTemplates();
    RegisterCrateTemplates();
    RegisterSharedModalTemplates();
    RegisterSeasonPassTemplates();
    RegisterProfileTemplates();
    RegisterGiftBoxTemplate();
    RegisterShopTemplates();
    RegisterDailyTaskTemplates();
}

} // namespace Content::Templates::Ui
