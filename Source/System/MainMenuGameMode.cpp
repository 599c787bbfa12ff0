#include "Source/System/MainMenuGameMode.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/IMainMenuScreens.h"
#include "Source/System/InMenuCheats.h"
#include "Source/Tools/InterfaceOf.h"
#include "Source/Tools/SettingsStore.h"

#include <algorithm>
#include <cctype>

namespace Source::System {

namespace {

bool IsBlank(const std::optional<std::string>& name) {
    return !name || std::all_of(name->begin(), name->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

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
    cheats = std::make_shared<InMenuCheats>(Engine::Ref<MainMenuGameMode>(this));
    DebugConsole::Instance().AddOptionContainer(cheats);
    LateInitGame();
}

void MainMenuGameMode::OnDestroyed() {
    BaseGameMode::OnDestroyed();
    if (cheats && DebugConsole::Exists()) {
        DebugConsole::Instance().RemoveOptionContainer(*cheats);
    }
}

void MainMenuGameMode::LateInitGame() {
    if (auto* screens = Tools::InterfaceOf<IMainMenuScreens>(mainMenuManager)) {
        if (!Tools::SettingsStore::IsPrivacyPolicyAccepted()) {
            screens->PrivacyPolicy();
        } else if (IsBlank(AirlineName())) {
            screens->AirlineName();
        } else {
            screens->FlightSelection();
        }
    }
    auto controller = GetMainPlayerController();
    auto pawn =
        controller ? controller->ControlledPawn().Cast<Map::FlightMapPawn>() : Engine::Ref<Map::FlightMapPawn>();
    if (pawn) {
        pawn->SetMenu(mainMenuManager);
    }
    if (pawn && MapManager()) {
        pawn->CreateMap(MapManager()->ActiveMap());
    }
}

} // namespace Source::System
