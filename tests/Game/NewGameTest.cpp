/*
 * Checks that progress made in one run of the game, or in one scene, reaches the next through the
 * save file. The game is driven in three ways: as a whole by RunSkyvora, as a single booted world
 * by GameRun, and through GameInstance for a change of scene. Each test has its own temporary data
 * folder, so a run finds just what that test has put there. ReadSave looks at the file between
 * steps, which shows both what was saved and at which moment: on quitting, on pausing or on
 * leaving a scene.
 */
#include "Content/RegisterContent.h"
#include "Content/Templates/GameModeTemplates.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Game/SkyvoraProcess.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Saves::Data::SaveDataV4;
using Source::System::BaseGameMode;
using Source::Tools::CurrencyType;

/// The save file in the data folder, read as the game reads it; null when there is none.
std::unique_ptr<SaveDataV4> ReadSave() {
    Source::Saves::Model::SaveFile file(4);
    if (!file.Open()) {
        return nullptr;
    }
    // Another version fails the test without stopping it, and the view is still returned.
    EXPECT_EQ(file.SaveVersionFromFile(), 4);
    return std::make_unique<SaveDataV4>(file);
}

/// Writes `view` over the save file, as a game would.
void WriteSave(SaveDataV4& view) {
    Source::Saves::Model::SaveFile file(4);
    // The view's values go into the file object first; Save then writes that object out, so the
    // order matters.
    view.StoreSaveData(file);
    file.Save();
}

TEST(Skyvora, AnEmptyDataFolderStartsANewGameThatTheNextRunRestores) {
    Tests::TempDataFolder data;
    ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);
    auto saved = ReadSave();
    // This has to be an ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(saved, nullptr) << "the quit wrote no save";
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), 600);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Tokens), 50);
    EXPECT_EQ(saved->CurrentMap(), "Greece");
    EXPECT_EQ(saved->CurrentLocation(), "Zakynthos");
    EXPECT_EQ(saved->Day(), 1);
    EXPECT_TRUE(saved->DayTime());

    // These values all differ from those of a new game, so the second run cannot pass by starting
    // afresh. Tokens, map and location are left as they were, to show that untouched values
    // survive as well.
    saved->SaveCurrency(CurrencyType::Cash, 1234);
    saved->SetDay(5);
    saved->SetDayTime(false);
    saved->SetAirlineName("Gull Air");
    // The setters change the view in memory; without this call the next run would load the first
    // run's values.
    WriteSave(*saved);

    ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);
    auto again = ReadSave();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetCurrency(CurrencyType::Cash), 1234);
    EXPECT_EQ(again->GetCurrency(CurrencyType::Tokens), 50);
    EXPECT_EQ(again->Day(), 5);
    EXPECT_FALSE(again->DayTime());
    EXPECT_EQ(again->AirlineName(), "Gull Air");
    EXPECT_EQ(again->CurrentMap(), "Greece");
    EXPECT_EQ(again->CurrentLocation(), "Zakynthos");
}

/// One run of the game in this process on the authored content: a scene's world booted with the content's game
/// mode and save system, as the game instance boots it; the end of the run quits the app, then ends the engine.
class GameRun {
public:
    // The order counts: the content is registered before its game mode template is looked up, and
    // the world is booted with that mode and the save system before play begins.
    GameRun() {
        Content::RegisterContent();
        world->SetName("World for Test Scene");
        const Engine::Template* gameMode = Engine::TemplateLibrary::Find(Content::Templates::BaseGameModeTemplate);
        EXPECT_NE(gameMode, nullptr);
        world->BootWorld(Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(*gameMode),
                         {Engine::Resources::Load<Source::Saves::SaveSystem>("SaveSystem")});
        world->BeginPlay();
        engine.StepFrames(2);
    }
    // A destructor's body runs before the members are destroyed, so the world and the engine still
    // exist while the quit is handled.
    ~GameRun() { engine.Loop().NotifyAppQuit(); }

    // Dereferences without a check, so it may be called only while the world has a BaseGameMode.
    BaseGameMode& GameMode() const { return *world->GetGameMode<BaseGameMode>(); }

    // Declared before the world so that it is constructed first and destroyed last; swapping the
    // two members would leave the world without an engine at both ends.
    Tests::HeadlessEngine engine;
    std::shared_ptr<Ovreline::Core::World> world = Engine::Object::Create<Ovreline::Core::World>();
};

TEST(NewGame, TheNextRunRestoresWhatThePlayerDid) {
    Tests::LogCapture log;
    Tests::TempDataFolder data;
    {
        // Nothing in this block saves explicitly. Its closing brace destroys the run, and the quit
        // sent from there must leave the save that the second run loads.
        GameRun first;
        BaseGameMode& mode = first.GameMode();
        EXPECT_TRUE(mode.SaveGame()->IsFirstTimePlayer());
        mode.GetEconomyHandler().AddResource(400, CurrencyType::Cash, false, false);
        // One step moves the game from day to night within day 1, which is why the second run
        // expects day 1 at night.
        BaseGameMode::FlightCalendar().CycleTimeOfDay(false);
        // Only the travel target is set here; the second run then finds Germany as its active map,
        // with Mannheim as the city.
        mode.MapManager()->SetTravelTargetMap(mode.MapManager()->GetMap("Germany"));
    }
    {
        GameRun second;
        BaseGameMode& mode = second.GameMode();
        EXPECT_FALSE(mode.SaveGame()->IsFirstTimePlayer());
        // The 600 of a new game plus the 400 added above.
        EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Cash), 1000);
        EXPECT_EQ(BaseGameMode::FlightCalendar().Day(), 1);
        EXPECT_TRUE(BaseGameMode::FlightCalendar().IsNightTime());
        ASSERT_TRUE(mode.MapManager()->ActiveMap());
        EXPECT_EQ(mode.MapManager()->ActiveMap()->MapId(), "Germany");
        EXPECT_EQ(mode.MapManager()->ActiveCity()->CityId(), "Mannheim");
        EXPECT_TRUE(mode.AircraftData()->GetById(1)->UnlockedAircraft()) << "the starter aircraft";
    }
    // Both runs have ended by now, so the empty lists cover their shutdown as well as their play.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
}

TEST(NewGame, GoingToTheBackgroundWritesTheSave) {
    Tests::LogCapture log;
    Tests::TempDataFolder data;
    {
        GameRun run;
        run.GameMode().GetEconomyHandler().AddResource(75, CurrencyType::Cash, false, false);
        auto script = std::make_shared<Engine::ScriptedInput>();
        // The pause is set one frame ahead, so the first step below passes without a save and the
        // second one brings it.
        script->AtFrame(Engine::Time::FrameCount() + 1).Pause();
        run.engine.Platform().SetScriptedInput(script);
        run.engine.StepFrames(1);
        EXPECT_EQ(ReadSave(), nullptr) << "written before the pause";
        run.engine.StepFrames(1);
        // Read while the run is still alive, so the file comes from the pause and not from the
        // quit at the end of the block.
        auto saved = ReadSave();
        ASSERT_NE(saved, nullptr) << "the pause wrote no save";
        EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), 675);
    }
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
}

/// Steps frames until the game instance has a world other than `old` (at most 10 s); that world.
Engine::Ref<Ovreline::Core::World> NextWorld(Tests::HeadlessEngine& engine,
                                             const Engine::Ref<Ovreline::Core::World>& old) {
    auto instance = Ovreline::Core::GameInstance::GetInstance();
    // The 10 s are 600 frames at 60 frames a second.
    for (int frame = 0; frame < 600; ++frame) {
        auto world = instance->GetWorld();
        // An instance without a world keeps the loop waiting. With an empty `old`, the first world
        // to appear is returned.
        if (world && world != old) {
            return world;
        }
        engine.StepFrames(1);
    }
    // ADD_FAILURE does not end the test, so callers must check the returned reference before using
    // it.
    ADD_FAILURE() << "no new world after 10 s";
    return {};
}

TEST(NewGame, LeavingASceneWritesTheSaveThatTheNextSceneReads) {
    Tests::LogCapture log;
    Tests::TempDataFolder data;
    Content::RegisterContent();
    {
        Tests::HeadlessEngine engine(Engine::SceneManager::GetStartupScene());
        Ovreline::Core::GameInstance::OnGameLoad();
        // The empty reference means there is no earlier world to wait past.
        auto menu = NextWorld(engine, {});
        ASSERT_TRUE(menu);
        auto mode = menu->GetGameMode<BaseGameMode>();
        ASSERT_TRUE(mode);
        mode->GetEconomyHandler().AddResource(250, CurrencyType::Tokens, false, false);
        // Changing an amount does not write a file by itself, so the save found after the scene
        // change was made on the way out.
        EXPECT_EQ(ReadSave(), nullptr);

        ASSERT_TRUE(Ovreline::Core::LevelManager::LoadLevelAsync("MainMenu"));
        // Waits for a world other than the menu's, because the load is asynchronous and the old
        // world may still be in place when the call returns.
        auto next = NextWorld(engine, menu);
        ASSERT_TRUE(next);
        auto saved = ReadSave();
        ASSERT_NE(saved, nullptr) << "the game mode left behind wrote no save";
        EXPECT_EQ(saved->GetCurrency(CurrencyType::Tokens), 300);
        // The 50 + 250 tokens are checked in the file and again in the new world, which has a game
        // mode of its own and must have loaded them.
        EXPECT_EQ(next->GetGameMode<BaseGameMode>()->GetEconomyHandler().GetAmount(CurrencyType::Tokens), 300);
        engine.Loop().NotifyAppQuit();
    }
    // These are static calls on state that does not belong to the engine object above, so it is
    // reset by hand to keep it from later tests in the same process.
    Ovreline::Core::GameInstance::EndGame();
    Ovreline::Core::LevelManager::SetLoadingScene("");
    Ovreline::Tools::LevelLoadProgress::Clear();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{});
}

} // namespace
