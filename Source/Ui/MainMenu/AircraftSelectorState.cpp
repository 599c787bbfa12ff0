/*
 * Builds the hangar's tiles once and redraws those same tiles afterwards, on entry, on a currency
 * change and on an opened crate. The aircraft choice lives in the game mode's library, and this
 * state only writes to it and mirrors the name in a label. Either Enter or LateBeginPlay may come
 * first, and whichever finds the scene ready makes the tiles. The event subscriptions last from
 * Enter to Exit, or to destruction if that comes sooner.
 */
#include "Source/Ui/MainMenu/AircraftSelectorState.h"

#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/ICommandSubsystem.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/UnlockedPresentationPanel.h"

namespace Source::Ui::MainMenu {

namespace {
// Prepares a detail panel with the aircraft before every showing, also after a modal above it closed.
PrepareModal PrepareWith(Engine::Ref<Data::AircraftData> aircraft) {
    // The lambda holds its own copy of the reference, since it runs after this function has
    // returned. A window of another type, or an empty aircraft, is left as it is.
    return [aircraft](ModalWindow& window) {
        if (auto* panel = dynamic_cast<AircraftDetailPanel*>(&window); panel && aircraft) {
            panel->SetupPanelDisplay(aircraft);
        }
    };
}
} // namespace

void AircraftSelectorState::LateBeginPlay() {
    UiState::LateBeginPlay();
    SetupRouteDetails();
    // In that case Enter ran while HadLateBeginPlay was still false and only refreshed an empty
    // list, so the tiles are made here. An inactive hangar leaves them to its first Enter.
    if (GetSceneObject().IsActiveSelf()) {
        SpawnAircraftButtons(); // entered before the play began
    }
}

void AircraftSelectorState::OnDestroyed() {
    // Does nothing when Exit has already unsubscribed.
    UiState::OnDestroyed();
    Subscribe(false);
}

void AircraftSelectorState::SpawnAircraftButtons() {
    auto world = GetWorld();
    // Returning here leaves tilesSpawned false, so a later entry tries again once everything
    // needed is present.
    if (tilesSpawned || !world || !gameMode || !gameMode->AircraftData() || !aircraftGrid || !aircraftButtonTemplate) {
        return;
    }
    tilesSpawned = true;
    for (const auto& aircraft : gameMode->AircraftData()->SortedAircrafts()) {
        auto tile = world->SpawnActor<AircraftSelectorButton>(*aircraftButtonTemplate, aircraftGrid);
        // The id makes the name unique per aircraft: id 7 gives "Aircraft:7".
        tile->GetSceneObject().SetName("Aircraft:" + std::to_string(aircraft->Id()));
        tile->Setup(Engine::Ref<Data::AircraftData>(*aircraft), Engine::Ref<AircraftSelectorState>(*this));
        aircraftButtons.push_back(tile);
    }
    // Comes after the loop so that it lands last in the grid. It isn't kept in aircraftButtons, so
    // refreshes pass it by.
    if (comingSoonTemplate) {
        Engine::Instantiate(*comingSoonTemplate, aircraftGrid);
    }
}

void AircraftSelectorState::Enter() {
    UiState::Enter();
    // The library always has a choice (the starter aircraft at first): the name shows from the first entry.
    if (selectedAircraftName && gameMode && gameMode->AircraftData()) {
        if (auto selected = gameMode->AircraftData()->SelectedAircraftData()) {
            selectedAircraftName->SetText(selected->vehicleName);
        }
    }
    if (HadLateBeginPlay() && !tilesSpawned) {
        SpawnAircraftButtons(); // each tile shows its face as it is made
    } else {
        UpdateButtonStates();
    }
    // Repeated entries register once, thanks to the guard in Subscribe.
    Subscribe(true);
    SetupRouteDetails();
    // Called last, so listeners find the tiles, name and route panel already up to date.
    AircraftSelectionEnteredEvent().Call();
}

void AircraftSelectorState::Exit() {
    UiState::Exit();
    Subscribe(false);
}

void AircraftSelectorState::Subscribe(bool on) {
    // Makes repeated calls harmless: handlers are registered once and removed once, however Enter,
    // Exit and OnDestroyed follow each other.
    if (on == subscribed) {
        return;
    }
    if (on) {
        GachaCrateOpenedEvent::Register(*this, &AircraftSelectorState::OnCrateOpened);
        System::UpdateResourceEvent::Register(*this, &AircraftSelectorState::OnCurrencyChanged);
    } else {
        GachaCrateOpenedEvent::Unregister(*this, &AircraftSelectorState::OnCrateOpened);
        System::UpdateResourceEvent::Unregister(*this, &AircraftSelectorState::OnCurrencyChanged);
    }
    subscribed = on;
}

void AircraftSelectorState::OnCurrencyChanged(const System::UpdateResourceEvent& event) {
    (void)event;
    UpdateButtonStates();
}

void AircraftSelectorState::OnCrateOpened(const GachaCrateOpenedEvent& event) {
    (void)event;
    UpdateButtonStates();
}

void AircraftSelectorState::UpdateButtonStates() {
    for (auto& tile : aircraftButtons) {
        if (tile) {
            tile->UpdateDisplay();
        }
    }
}

void AircraftSelectorState::SetupRouteDetails() {
    if (gameMode && gameMode->MapManager() && gameMode->MapManager()->SelectedRoute()) {
        selectedRouteDirection = gameMode->MapManager()->SelectedDirection();
    }
    // The direction is still empty here if no route has been selected so far, and the slot is set
    // up with it all the same.
    if (routeDetailsSlot) {
        routeDetailsSlot->SetupRouteDetails(selectedRouteDirection);
    }
}

void AircraftSelectorState::SelectAircraft(const Engine::Ref<Data::AircraftData>& aircraft) {
    if (gameMode && gameMode->AircraftData()) {
        gameMode->AircraftData()->SetSelectedAircraftData(aircraft);
    }
    if (selectedAircraftName && aircraft) {
        selectedAircraftName->SetText(aircraft->vehicleName);
    }
}

void AircraftSelectorState::ShowUnlockedAircraftDetails(const Engine::Ref<Data::AircraftData>& aircraft) {
    if (menuState) {
        menuState->ShowModal<UnlockedAircraftDetailPanel>(PrepareWith(aircraft));
    }
}

void AircraftSelectorState::ShowLockedAircraftDetails(const Engine::Ref<Data::AircraftData>& aircraft) {
    if (menuState) {
        menuState->ShowModal<LockedAircraftDetailPanel>(PrepareWith(aircraft));
    }
}

void AircraftSelectorState::ShowUnlockPresentation(const Engine::Ref<Data::AircraftData>& data) {
    if (unlockedPresentationPanel) {
        // The panel gets its aircraft before the commands are triggered, so anything they start
        // finds it there.
        unlockedPresentationPanel->SetAircraftData(data);
    }
    TriggerCommands();
}

void AircraftSelectorState::TriggerCommands() {
    auto world = GetWorld();
    // Without a world the reference is empty, so one test covers both a missing world and a
    // missing subsystem.
    if (auto commands = world ? world->GetSubsystem<CommandSystem::ICommandSubsystem>()
                              : Engine::Ref<CommandSystem::ICommandSubsystem>()) {
        commands->TriggerCommands(CommandSystem::CommandHandlerType::AircraftUnlocked);
    }
}

} // namespace Source::Ui::MainMenu
