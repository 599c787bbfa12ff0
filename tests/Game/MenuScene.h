#pragma once

#include "Content/RegisterContent.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/Map/CityView.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Tutorial/Tutorial.h"
#include "Source/Tutorial/TutorialSubsystem.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tests {

/// Draws the settled screen into `file` and goes back to headless steps; whether it was written.
inline bool Shoot(HeadlessEngine& engine, const std::string& file) {
    engine.StepFrames(2);
    engine.Loop().SetHeadless(false);
    engine.Platform().RequestScreenshot(file);
    engine.StepFrames(1);
    engine.Loop().SetHeadless(true);
    return engine.Platform().LastScreenshotWritten() == true;
}

/// The game started on a fresh data folder and stepped until the main menu runs: its mode, the map pawn, the map.
class MenuScene {
public:
    /// Other platform options draw real frames (offscreen, for screenshots).
    explicit MenuScene(bool ownData = true, const Engine::PlatformOptions& options = {})
        : data(ownData ? std::make_unique<TempDataFolder>() : nullptr),
          engine((Content::RegisterContent(), Engine::SceneManager::GetStartupScene()), options) {
        Ovreline::Core::GameInstance::OnGameLoad();
        for (int frame = 0; frame < 600 && !mode; ++frame) {
            engine.StepFrames(1);
            if (auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld()) {
                mode = world->GetGameMode<Source::System::MainMenuGameMode>();
            }
        }
        EXPECT_TRUE(mode) << "no main menu after 10 s";
        engine.StepFrames(3);
    }
    ~MenuScene() {
        engine.Loop().NotifyAppQuit();
        Ovreline::Core::GameInstance::EndGame();
        Ovreline::Core::LevelManager::SetLoadingScene("");
        Ovreline::Tools::LevelLoadProgress::Clear();
    }

    Source::System::MainMenuGameMode& Mode() const { return *mode; }
    /// Steps until the scene's reload has started another main menu and its late begin-play ran, and takes it as
    /// `mode`; false (mode empty) after 10 s.
    bool AwaitNextMenu() {
        // By identity, not address: the next menu's game mode may be made where the last one was.
        const auto leaving = mode ? mode->GetInstanceId() : -1;
        mode = {};
        for (int frame = 0; frame < 600 && !mode; ++frame) {
            engine.StepFrames(1);
            auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
            auto next = world ? world->GetGameMode<Source::System::MainMenuGameMode>() : nullptr;
            if (next && next->GetInstanceId() != leaving && next->HadLateBeginPlay()) {
                mode = next;
            }
        }
        return static_cast<bool>(mode);
    }
    Source::Map::FlightMapPawn& Pawn() const {
        return *Mode().GetMainPlayerController()->ControlledPawn().Cast<Source::Map::FlightMapPawn>();
    }

    std::unique_ptr<TempDataFolder> data;
    HeadlessEngine engine;
    Engine::Ref<Source::System::MainMenuGameMode> mode;
};

/// A headless start held in `orientation`.
inline Engine::PlatformOptions HeadlessIn(Engine::ScreenOrientation orientation) {
    Engine::PlatformOptions options;
    options.orientation = orientation;
    return options;
}

/// Each city of the map by its name and the box its name takes on screen, its dot included.
inline std::vector<std::pair<std::string, Engine::Rect>> CityNamesOnScreen(const MenuScene& menu) {
    std::vector<std::pair<std::string, Engine::Rect>> names;
    const auto camera = Engine::Camera::Main();
    for (const auto& view : menu.Pawn().CityViews()) {
        const Engine::Rect bounds = view->nameLabel->GetBounds();
        const Engine::Vec2 a = camera->WorldToScreenPoint(bounds.min);
        const Engine::Vec2 b = camera->WorldToScreenPoint(bounds.max);
        const Engine::Rect shown{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
        names.emplace_back(view->nameLabel->text,
                           shown.Encapsulated(camera->WorldToScreenPoint(view->GetSceneObject().GetPosition())));
    }
    return names;
}

/// Marks every menu lesson done (kept by the caller's next save), so that the map's queue plays past them and the
/// map takes every tap.
inline void CompleteLessons(const Source::System::MainMenuGameMode& mode) {
    for (const auto& tutorial : mode.GetWorld()->GetSubsystem<Source::Tutorial::TutorialSubsystem>()->Tutorials()) {
        tutorial->SetCompleted(true);
    }
}

/// Saves a named airline on the map, past the menu's lessons, so that the next start is a returning player's;
/// `change` may add to it before it is saved.
inline void SaveAReturningPlayer(const std::function<void(MenuScene&)>& change = {}) {
    MenuScene menu(false);
    Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
    menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    CompleteLessons(menu.Mode());
    if (change) {
        change(menu);
    }
    menu.Mode().SaveAndPersists();
}

} // namespace Tests
