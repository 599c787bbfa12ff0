#include "Content/Templates/GameModes.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/GameDataTypes.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using Source::Saves::Data::SaveDataV4;
using Source::System::BaseGameMode;
using Source::Tools::CurrencyType;

/// One run of the game on the authored content: a scene's world booted with the content's game mode and save
/// system; the end of the run quits the app, then ends the engine.
class GameRun {
public:
    GameRun() {
        world->SetName("World for Test Scene");
        const Engine::Template* gameMode = Engine::TemplateLibrary::Find(Content::BaseGameModeTemplate);
        EXPECT_NE(gameMode, nullptr);
        world->BootWorld(Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(*gameMode),
                         {Engine::Resources::Load<Source::Saves::SaveSystem>("SaveSystem")});
        world->BeginPlay();
        engine.StepFrames(2);
    }
    ~GameRun() { engine.Loop().NotifyAppQuit(); }

    BaseGameMode& GameMode() const { return *world->GetGameMode<BaseGameMode>(); }

    Tests::HeadlessEngine engine;
    std::shared_ptr<Ovreline::Core::World> world = Engine::Object::Create<Ovreline::Core::World>();
};

/// The save file in the data folder; none when there is none.
std::unique_ptr<SaveDataV4> ReadSave() {
    auto file = std::make_shared<Source::Saves::Model::SaveFile>(4);
    if (!file->Open()) {
        return nullptr;
    }
    EXPECT_EQ(file->SaveVersionFromFile(), 4);
    return std::make_unique<SaveDataV4>(*file);
}

class NewGame : public ::testing::Test {
protected:
    NewGame() {
        Source::Saves::RegisterSaveTypes();
        Source::Data::RegisterGameDataTypes();
        Engine::Resources::SetDataFolder(std::filesystem::path(SKY_CONTENT_DIR) / "Data");
        Content::RegisterGameModeTemplates();
    }

    Tests::LogCapture log;
    Tests::TempDataFolder data;
};

TEST_F(NewGame, AnEmptyDataFolderStartsANewGameThatTheQuitSaves) {
    {
        GameRun run;
        EXPECT_TRUE(run.GameMode().SaveGame()->IsFirstTimePlayer());
        EXPECT_EQ(ReadSave(), nullptr);
    }
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), 600);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Tokens), 50);
    EXPECT_EQ(saved->CurrentMap(), "Greece");
    EXPECT_EQ(saved->CurrentLocation(), "Zakynthos");
    EXPECT_EQ(saved->Day(), 1);
    EXPECT_TRUE(saved->DayTime());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(NewGame, TheNextRunRestoresTheSavedGame) {
    {
        GameRun first;
        BaseGameMode& mode = first.GameMode();
        mode.GetEconomyHandler().AddResource(400, CurrencyType::Cash, false, false);
        mode.SetAirlineName("Gull Air");
        BaseGameMode::FlightCalendar().CycleTimeOfDay(false);
        mode.MapManager()->SetTravelTargetMap(mode.MapManager()->GetMap("Germany"));
    }
    {
        GameRun second;
        BaseGameMode& mode = second.GameMode();
        EXPECT_FALSE(mode.SaveGame()->IsFirstTimePlayer());
        EXPECT_EQ(mode.GetEconomyHandler().GetAmount(CurrencyType::Cash), 1000);
        EXPECT_EQ(mode.AirlineName(), "Gull Air");
        EXPECT_EQ(BaseGameMode::FlightCalendar().Day(), 1);
        EXPECT_TRUE(BaseGameMode::FlightCalendar().IsNightTime());
        ASSERT_TRUE(mode.MapManager()->ActiveMap());
        EXPECT_EQ(mode.MapManager()->ActiveMap()->MapId(), "Germany");
        EXPECT_EQ(mode.MapManager()->ActiveCity()->CityId(), "Mannheim");
    }
    auto saved = ReadSave();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), 1000);
    EXPECT_EQ(saved->CurrentMap(), "Germany");
}

} // namespace
