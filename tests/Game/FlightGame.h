#pragma once

#include "Content/RegisterContent.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/System/BaseGameMode.h"
#include "Source/System/TransporterGameMode.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace Tests {

/// The game started as the app starts it, on a new game in a data folder of its own, then the route flight
/// loaded from the main menu. Other platform options give screenshots or a turned screen.
class FlightGame {
public:
    explicit FlightGame(const Engine::PlatformOptions& options = {}) : engine(StartupScene(), options) {}
    ~FlightGame() {
        Ovreline::Core::GameInstance::EndGame();
        Ovreline::Core::LevelManager::SetLoadingScene("");
        Ovreline::Tools::LevelLoadProgress::Clear();
    }

    /// Steps until the running world's game mode is a T (at most 20 s).
    template <class T>
    Engine::Ref<T> StepUntilMode() {
        for (int frame = 0; frame < 1200; ++frame) {
            if (const auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
                world && !Ovreline::Core::LevelManager::IsLoading()) {
                if (auto mode = world->GetGameMode().Cast<T>()) {
                    return mode;
                }
            }
            engine.StepFrames(1);
        }
        ADD_FAILURE() << "the mode never ran";
        return {};
    }

    /// From the main menu into the flight of `routeGuid` (the first route of the active city when empty), then
    /// `settle` frames. The routes' bests are cleared: the authored routes carry them from one game of the test to
    /// the next.
    Engine::Ref<Source::System::TransporterGameMode> Fly(const std::string& routeGuid = {}, int settle = 120) {
        return FlyIn<Source::System::TransporterGameMode>("TransporterGameMode", routeGuid, settle);
    }
    /// The same into the flight scene `scene`, whose mode is a Mode; `prepare` changes the menu's state first (the
    /// menu's save at the scene change carries it into the flight).
    template <class Mode>
    Engine::Ref<Mode> FlyIn(const std::string& scene, const std::string& routeGuid = {}, int settle = 120,
                            const std::function<void(Source::System::BaseGameMode&)>& prepare = {}) {
        Ovreline::Core::GameInstance::OnGameLoad();
        auto menu = StepUntilMode<Source::System::BaseGameMode>();
        for (const auto& route : menu->MapManager()->ActiveMap()->RouteCollection()->AllRoutes()) {
            route->SaveStatus()->bestAwardedStars = 0;
            route->SaveStatus()->personalBestQuality = 0;
            if (route->RouteGuid() == routeGuid) {
                menu->MapManager()->SetSelectedRoute(route);
            }
        }
        if (prepare) {
            prepare(*menu);
        }
        Ovreline::Core::LevelManager::LoadLevelAsync(scene);
        auto mode = StepUntilMode<Mode>();
        engine.StepFrames(settle);
        return mode;
    }

    /// A drawn frame written to `file`.
    bool Screenshot(const std::string& file) {
        engine.Loop().SetHeadless(false);
        engine.Platform().RequestScreenshot(file);
        engine.StepFrames(1);
        engine.Loop().SetHeadless(true);
        return engine.Platform().LastScreenshotWritten() == true;
    }

    TempDataFolder data;
    HeadlessEngine engine;

private:
    static std::string StartupScene() {
        Content::RegisterContent();
        return Engine::SceneManager::GetStartupScene();
    }
};

} // namespace Tests
