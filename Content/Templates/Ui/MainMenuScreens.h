#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Source/Ui/EncouragingPanel.h"
#include "Source/Ui/MainMenu/Footer.h"
#include "Source/Ui/MainMenu/Header.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/PilotManual.h"
#include "Source/Ui/UiState.h"

// The builders of the main menu's screens, one file each. The states the later screens fill are titled frames for
// now.

namespace Content::Templates::Ui {

/// The name the main-menu root's template is registered under.
inline constexpr const char* MainMenuManagerTemplate = "MainMenuManager";

/// The name the hangar's aircraft tile is registered under.
inline constexpr const char* AircraftSelectorButtonTemplate = "AircraftSelectorButton";

/// Registers the main-menu root's template, and the route button's, with the template library.
void RegisterMainMenuTemplates();
/// The hangar's aircraft tile and its closing coming-soon tile.
void RegisterAircraftSelectorTemplates();
/// The aircraft modals and popups and the menu's refuel modal, over the whole root and listed in its modals.
void BuildAircraftModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);

/// The map screen's modals and popups (hub travel, unlocked routes, the country selector), listed in the root's
/// modals, and the templates of their lines and buttons.
void BuildMapModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
void RegisterMapPopupTemplates();
/// The starter offer's popup in the root's modals, its purchase panels over the map screen.
void BuildOfferModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The map screen's offer bubbles, at most one shown.
void BuildOfferBubbles(Engine::SceneObject& mapState);
/// A popup's OK along the panel's foot, closing it, and the popup listed in the root.
void AddPopupClose(Engine::SceneObject& panel, Source::Ui::EncouragingPanel& popup,
                   Source::Ui::MainMenu::MainMenuManager& manager);

/// The options' language picker, change log and pilot manual, listed by the options state.
void BuildOptionsModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The pilot manual, hidden, on an object of its own under `parent`: a modal of the options, or shown by a flight's
/// pause menu by activating that object.
Engine::Ref<Source::Ui::MainMenu::PilotManual> BuildPilotManual(Engine::SceneObject& parent);
/// The profile and its icon picker in the root's modals, and the picker's two tiles.
void BuildProfileModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
void RegisterProfileTemplates();
inline constexpr const char* AirlineIconWidgetTemplate = "AirlineIconWidget";
inline constexpr const char* AirlineIconColorWidgetTemplate = "AirlineIconColorWidget";

/// The whole root into `root`: background panel, the states, header and footer.
void BuildMainMenuManager(Engine::SceneObject& root);

Engine::Ref<Source::Ui::MainMenu::Header> BuildHeader(Engine::SceneObject& parent);
Engine::Ref<Source::Ui::MainMenu::Footer> BuildFooter(Engine::SceneObject& parent);

Engine::Ref<Source::Ui::MainMenu::PrivacyPolicyState> BuildPrivacyPolicyState(Engine::SceneObject& parent);
Engine::Ref<Source::Ui::MainMenu::AirlineRenameState> BuildAirlineRenameState(Engine::SceneObject& parent);
Engine::Ref<Source::Ui::MainMenu::TutorialSuggestionState> BuildTutorialSuggestionState(Engine::SceneObject& parent);
Engine::Ref<Source::Ui::UiState> BuildFlightPlanSelectorState(Engine::SceneObject& parent);
/// The map screen's own small templates (a hub flag).
void RegisterFlightPlanSelectorTemplates();
Engine::Ref<Source::Ui::UiState> BuildAircraftSelectorState(Engine::SceneObject& parent);
Engine::Ref<Source::Ui::UiState> BuildShopState(Engine::SceneObject& parent);
/// The shop's tiles, one template per kind.
void RegisterShopTemplates();
Engine::Ref<Source::Ui::UiState> BuildOptionsState(Engine::SceneObject& parent);
Engine::Ref<Source::Ui::UiState> BuildSeasonPassState(Engine::SceneObject& parent);
/// The season track's row template.
void RegisterSeasonPassTemplates();
/// The popup of an ended season's rewards left unclaimed, in the root's modals.
void BuildUnclaimedSeasonPanel(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The badge on the footer's season button while season rewards wait.
void AddSeasonPassBadge(Engine::Button& seasonButton);
/// The daily-task board in the root's modals, its row template, and the badge on the footer's task button.
void BuildDailyTaskModal(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
void RegisterDailyTaskTemplates();
void AddDailyTaskBadge(Engine::Button& tasksButton);

} // namespace Content::Templates::Ui
