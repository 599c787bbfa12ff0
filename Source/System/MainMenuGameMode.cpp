/*
 * Brings up the main menu in two stages. BeginPlay clears the selected route; LateBeginPlay spawns
 * the gift popup, the menu and the store listener, adds the cheats to the debug console and ends
 * in LateInitGame, which opens the first screen and has the map drawn. OnDestroyed takes the
 * cheats out of the console.
 */
#include "Source/System/MainMenuGameMode.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/Purchasing/StoreListener.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/IMainMenuScreens.h"
#include "Source/System/InMenuCheats.h"
#include "Source/Tools/InterfaceOf.h"
#include "Source/Tools/SettingsStore.h"

namespace Source::System {

void MainMenuGameMode::BeginPlay() {
    BaseGameMode::BeginPlay();
    if (MapManager()) {
        MapManager()->SetSelectedRoute({});
    }
}

void MainMenuGameMode::LateBeginPlay() {
    BaseGameMode::LateBeginPlay();
    if (giftBoxPanelTemplate) {
        giftBoxPanel = GetWorld()->SpawnActor(giftBoxPanelTemplate);
        giftBoxPanel->SetActive(false);
    }
    if (mainMenuManagerTemplate) {
        mainMenuManager = GetWorld()->SpawnActor(mainMenuManagerTemplate.GetTemplate());
    }
    if (storeListenerTemplate) {
        GetWorld()->SpawnActor(storeListenerTemplate);
    }
    cheats = std::make_shared<InMenuCheats>(Engine::Ref<MainMenuGameMode>(this));
    DebugConsole::Instance().AddOptionContainer(cheats);
    // Comes last because it reads mainMenuManager, which is empty until the spawn above.
    LateInitGame();
}

void MainMenuGameMode::OnDestroyed() {
    BaseGameMode::OnDestroyed();
    // Instance is called only while a console exists; cheats is null if LateBeginPlay never ran.
    if (cheats && DebugConsole::Exists()) {
        DebugConsole::Instance().RemoveOptionContainer(*cheats);
    }
}

void MainMenuGameMode::LateInitGame() {
    if (auto* screens = Tools::InterfaceOf<IMainMenuScreens>(mainMenuManager)) {
        // One screen opens per call, and the policy goes first: a player who has a name but has
        // not accepted it still lands here.
        if (!Tools::SettingsStore::IsPrivacyPolicyAccepted()) {
            screens->PrivacyPolicy();
        } else if (!HasAirlineName()) {
            screens->AirlineName();
        } else {
            screens->FlightSelection();
        }
    }
    auto controller = GetMainPlayerController();
    auto pawn =
        controller ? controller->ControlledPawn().Cast<Map::FlightMapPawn>() : Engine::Ref<Map::FlightMapPawn>();
    // The pawn gets its menu even when there is no map manager to draw from.
    if (pawn) {
        pawn->SetMenu(mainMenuManager);
    }
    if (pawn && MapManager()) {
        pawn->CreateMap(MapManager()->ActiveMap());
    }
}

} // namespace Source::System
