// The demo road with a read error on the save as the flight hands back to the map: the game goes on with the
// player's game in memory, and writes it once the error has passed.

#include "Engine/Core/Random.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Ui/InputScript.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* RouteButton = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/RouteButtons/Viewport/"
                                    "Content/Route:zakynthos-kefalonia";

/// The demo road as the player plays it, without its screenshots (nothing is drawn here).
Engine::InputScript DemoRoad() {
    std::ifstream in(std::filesystem::path(SKY_CONTENT_DIR) / ".." / "scripts" / "demo-road.txt");
    std::stringstream kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" shot ") == std::string::npos) {
            kept << line << '\n';
        }
    }
    return Engine::InputScript::Parse(kept);
}

bool InFlight() {
    auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
    return world && world->GetGameMode().Cast<Source::System::TransporterGameMode>();
}

} // namespace

TEST(ReadErrorRoad, AReadErrorAtTheSecondSceneChangeKeepsTheAirlineAndTheFlightsPay) {
    Tests::LogCapture logs;
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset hooks;
    std::optional<std::int32_t> cashOnTheMap;
    int failedReads = 0;
    // The flight's weather and wind are drawn at random: seeded, the road flies one flight (as --seed does).
    Engine::Random::Seed(7);
    Ovreline::Tools::WeightedRandom::Seed(7);
    {
        Tests::MenuScene menu(false);
        Tests::ScreenDriver driver(menu.engine);
        Engine::InputScript road = DemoRoad();
        ASSERT_TRUE(road.Errors().empty());
        ASSERT_FALSE(road.Commands().empty());
        // Once the flight runs, the next read of the save (the flight's hand-back to the map) fails once.
        bool armed = false;
        Engine::FileSystem::SetFaultHook(
            [&](Engine::FileCall call, const std::filesystem::path& path, const std::filesystem::path&) {
                if (armed && call == Engine::FileCall::Read && path == Source::Saves::SaveSystem::SaveFileLocation()) {
                    armed = false;
                    ++failedReads;
                    return EIO;
                }
                return 0;
            });
        bool flown = false;
        for (std::uint64_t frame = 0; frame < 20000 && !road.Finished(); ++frame) {
            road.RunDue(menu.engine.Platform(), frame);
            menu.engine.StepFrames(1);
            if (!flown && InFlight()) {
                flown = armed = true;
            }
        }
        ASSERT_TRUE(flown);
        ASSERT_EQ(failedReads, 1) << "the hand-back read the save";
        ASSERT_TRUE(road.Finished());
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "could not be read"));

        // Back on the map: the airline, its routes and the flight's pay, as before the error.
        EXPECT_EQ(driver.Text("MainMenuManager/Header/AirlineName"), "Blue Gull Air");
        EXPECT_TRUE(driver.Shows(RouteButton));
        auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
        ASSERT_TRUE(world);
        auto mode = world->GetGameMode().Cast<Source::System::BaseGameMode>();
        ASSERT_TRUE(mode);
        cashOnTheMap = mode->GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::Cash);
        EXPECT_GT(*cashOnTheMap, 600) << "the flight is paid";
        Engine::FileSystem::SetFaultHook({}); // the error has passed
    }

    // The quit wrote the game.
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 saved(file);
    EXPECT_EQ(saved.AirlineName(), std::optional<std::string>("Blue Gull Air"));
    EXPECT_EQ(saved.SuccessfulFlights(), 1);
    EXPECT_EQ(saved.GetCurrency(Source::Tools::CurrencyType::Cash), cashOnTheMap);
    logs.Count(Engine::LogLevel::Error);
}
