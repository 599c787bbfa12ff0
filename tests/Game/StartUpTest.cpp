/*
 * Boots the game in a headless engine, from the startup scene through the loading scene to a
 * running main menu. The engine opens the scene first, then the game instance is started and
 * frames are stepped one at a time until it has a world. The checks then cover the scene swap, the
 * game mode, the camera and the log of the whole run.
 */
#include "Content/RegisterContent.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/OvrelConfiguration.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/System/MainMenuGameMode.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>

using Engine::LogLevel;
using Engine::SceneManager;
using Ovreline::Core::GameInstance;

namespace {

class StartUp : public ::testing::Test {
protected:
    StartUp() { Content::RegisterContent(); }
    // This body runs before the data member is destroyed, so the game ends while its folder still
    // exists.
    ~StartUp() override {
        GameInstance::EndGame();
        Ovreline::Core::LevelManager::SetLoadingScene("");
        Ovreline::Tools::LevelLoadProgress::Clear();
    }

    // The game loads and writes its save: a folder of the test's own, not one another test or a player left a save in.
    Tests::TempDataFolder data;
};

// Gives an empty string when no scene is active, so a comparison fails instead of dereferencing
// null.
std::string ActiveSceneName() {
    auto active = SceneManager::GetActiveScene();
    return active ? active->GetName() : "";
}

} // namespace

// What the app does: the engine loads the first scene, then the framework takes over.
TEST_F(StartUp, TheGameStartsInTheLoadingSceneAndBootsTheMainMenuWorld) {
    // Declared before the engine so that it also hears what is logged while the first scene loads.
    Tests::LogCapture logs;
    Tests::HeadlessEngine engine(SceneManager::GetStartupScene());
    ASSERT_EQ(ActiveSceneName(), "Loading");

    GameInstance::OnGameLoad();
    auto instance = GameInstance::GetInstance();
    ASSERT_TRUE(instance);
    const float minimumSeconds = instance->GameInstanceConfiguration()->DefaultMinimumLoadingTime();
    int loadingFrames = 0;
    // The cap of 600 frames, 10 s at 60 a second, turns a stalled boot into a failure instead of
    // an endless loop.
    for (; !instance->GetWorld() && loadingFrames < 600; ++loadingFrames) {
        engine.StepFrames(1);
        EXPECT_TRUE(ActiveSceneName() != "Loading" || !instance->GetWorld()) << "the loading scene got a world";
    }
    auto world = instance->GetWorld();
    ASSERT_TRUE(world) << "no world after 10 s";
    EXPECT_EQ(world->GetName(), "SkyvoraWorld for MainMenu");
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(SceneManager::GetSceneByName("Loading")) << "the main menu replaced the loading scene";
    // The cast rounds down: a minimum of 1.99 s gives 119.4, so 119 frames are enough.
    EXPECT_GE(loadingFrames, static_cast<int>(minimumSeconds * 60)) << "the loading scene shows its minimum time";
    ASSERT_TRUE(world->GetGameMode());
    EXPECT_TRUE(world->GetGameMode()->GetMainPlayerController());
    EXPECT_EQ(SceneManager::FindObjectsOfType<Engine::Camera>().size(), 1u) << "the scene's camera is the main one";

    // A person watching sees the country map with the player's city on it.
    engine.StepFrames(60);
    auto mode = world->GetGameMode<Source::System::MainMenuGameMode>();
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->MapManager()->GetCurrentCityObject()) << "the active city is drawn";

    EXPECT_EQ(logs.Messages(LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(logs.Messages(LogLevel::Error), std::vector<std::string>{});
}
