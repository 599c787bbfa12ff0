/*
 * Checks two decisions of the game mode: turning back to the main menu when there is no route, and
 * choosing an occasion by date. The first test boots a whole world from a template and calls the
 * late start by hand; the second needs only a component on a bare object and a clock set by the
 * test.
 */
#include "Source/System/TransporterGameMode.h"

#include "Engine/Device/Clock.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/LevelManager.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using Source::System::TransporterGameMode;

TEST(TransporterGameMode, WithNoRouteFromTheActiveCityItGoesBackToTheMainMenuBeforeAnyWeatherIsDecided) {
    Tests::LogCapture log;
    Tests::TempDataFolder data;
    Tests::GameSubsystems systems;
    auto maps = Engine::Object::Create<Source::Data::MapManager>();
    maps->maps = {Tests::MakeMap("Maps/MapGreece", "Greece", {"Zakynthos", "Corfu"})};
    maps->defaultMap = maps->maps[0];
    Tests::BootedWorld booted(
        Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(Engine::Template(
            "Transport",
            [maps](Engine::SceneObject& root) { root.AddComponent<TransporterGameMode>()->mapManager = maps; })),
        systems.All());
    // The menu is registered as an empty scene, so the load that the mode asks for has a target.
    Engine::SceneManager::Register("MainMenu", "Scenes/MainMenu.scene", [](Engine::Scene&) {});
    auto mode = booted.world->GetGameMode<TransporterGameMode>();
    mode->LateBeginPlay();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no route to fly"));
    EXPECT_TRUE(Ovreline::Core::LevelManager::IsLoading());
    EXPECT_EQ(mode->WeatherInfo().profile, nullptr);
    EXPECT_FALSE(mode->ActiveAircraft());
    booted.engine.StepFrames(5);
}

TEST(TransporterGameMode, TheFirstActiveOccasionOfTheListSuppliesThePicture) {
    Tests::HeadlessEngine engine;
    auto mode = engine.Create("Transport")->AddComponent<TransporterGameMode>();
    // On 25 December both December entries are active, so their order decides: Snowflakes stands
    // before Stars. On 1 June none is.
    mode->occasions = {{1, 10, 5, "Kites"}, {12, 20, 20, "Snowflakes"}, {12, 1, 30, "Stars"}};
    Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
    Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 12 / 25});
    const auto found = mode->HasOccasion();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->targetGraphics, "Snowflakes");
    Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 6 / 1});
    EXPECT_FALSE(mode->HasOccasion().has_value());
    // The clock override is static, so left in place it would give later tests in this process the
    // June date.
    Engine::Clock::ResetForTests();
}

} // namespace
