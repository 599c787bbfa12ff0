#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Label.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/RouteDirection.h"
#include "Source/System/UpdateResourceEvent.h"
#include "Source/Ui/MainMenu/AircraftSelectorButton.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/RouteDetailsSlot.h"
#include "Source/Ui/UiState.h"

#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {

class UnlockedPresentationPanel;

/// The hangar: a tile per aircraft in sort order and a closing coming-soon tile, made once, at the first entry (a
/// visit to the menu that never opens the hangar does not build them); the selected route's panel; the selected
/// aircraft's name. Each entry refreshes the tiles and the route panel, and while it is current every currency
/// change refreshes the tiles again.
class AircraftSelectorState : public UiState {
public:
    Engine::Ref<Engine::SceneObject> aircraftGrid;
    const Engine::Template* aircraftButtonTemplate = nullptr;
    const Engine::Template* comingSoonTemplate = nullptr;
    Engine::Ref<Engine::Label> selectedAircraftName;
    Engine::Ref<UnlockedPresentationPanel> unlockedPresentationPanel;
    Engine::Ref<RouteDetailsSlot> routeDetailsSlot;

    void LateBeginPlay() override;
    void Enter() override;
    void Exit() override;

    void SpawnAircraftButtons();
    void UpdateButtonStates();
    /// Keeps the last direction seen when no route is selected now.
    void SetupRouteDetails();
    void SelectAircraft(const Engine::Ref<Data::AircraftData>& aircraft);
    /// Open the detail modals of the root, prepared with `aircraft` before every showing.
    void ShowUnlockedAircraftDetails(const Engine::Ref<Data::AircraftData>& aircraft);
    void ShowLockedAircraftDetails(const Engine::Ref<Data::AircraftData>& aircraft);
    void ShowUnlockPresentation(const Engine::Ref<Data::AircraftData>& data);
    void TriggerCommands();

    const std::vector<Engine::Ref<AircraftSelectorButton>>& AircraftButtons() const { return aircraftButtons; }
    const std::shared_ptr<Data::RouteDirection>& SelectedRouteDirection() const { return selectedRouteDirection; }

protected:
    void OnDestroyed() override;

private:
    void OnCurrencyChanged(const System::UpdateResourceEvent& event);
    void OnCrateOpened(const GachaCrateOpenedEvent& event);
    void Subscribe(bool on);

    std::vector<Engine::Ref<AircraftSelectorButton>> aircraftButtons;
    std::shared_ptr<Data::RouteDirection> selectedRouteDirection;
    bool subscribed = false;
    bool tilesSpawned = false;
};

} // namespace Source::Ui::MainMenu
