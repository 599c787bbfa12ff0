/*
 * Drives the save tools end to end: swapping a test save in over the player's, reloading the menu
 * on a legacy save, forcing a save and a load from the console, and quitting with Escape. Some
 * tests run a menu scene inside the test process, others start the game as its own process on a
 * temporary data folder and read its log. The results are judged by what is on disk, so the
 * helpers list folders, write files and turn the save into comparable chunks. Order matters:
 * contents are captured before the step that may change them.
 */
#include "Content/RegisterContent.h"
#include "Engine/Data/Nbt/NbtWriter.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Debug/ConsoleSaveLoadOptions.h"
#include "Source/Saves/Debug/SaveTestTool.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

using Source::Saves::SaveSystem;
using Source::Saves::Debug::SaveTestTool;

// The test saves shipped with the content, which the tests only read. The folder of the same name
// under the data folder is another one: there the swap keeps its backup.
const std::filesystem::path TestSaves = std::filesystem::path(SKY_CONTENT_DIR) / "TestSaves";

// File names directly inside the folder, without their paths, so that a test can compare them with
// a literal set. The iterator throws when the folder does not exist.
std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the next
// reader finds the whole text. Binary mode keeps the bytes as given.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Full paths at every depth, taken before and after a test: a file added to or removed from the
// content folder makes the two sets differ.
std::set<std::string> ContentListing() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SKY_CONTENT_DIR)) {
        names.insert(entry.path().string());
    }
    return names;
}

/// The save file's chunks by id, each as NBT bytes.
std::map<std::string, std::vector<std::uint8_t>> ChunksOnDisk() {
    Source::Saves::Model::SaveFile file(4);
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_TRUE(file.Open());
    std::map<std::string, std::vector<std::uint8_t>> chunks;
    for (const auto& pointer : file.FileIndex()) {
        if (const auto chunk = file.Get(pointer)) {
            chunks[std::string(pointer.DataId())] = Engine::NbtWriter::Write(*chunk);
        }
    }
    return chunks;
}

/// Steps until `leaving` is gone and the world runs a main-menu mode again (by handle: the next one may take the
/// same memory).
Engine::Ref<Source::System::MainMenuGameMode> NextMenu(Tests::MenuScene& menu,
                                                       const Engine::Ref<Source::System::MainMenuGameMode>& leaving) {
    // At most 600 frames, after which the empty handle returned below fails the caller's assertion
    // instead of hanging the test.
    for (int frame = 0; frame < 600; ++frame) {
        menu.engine.StepFrames(1);
        auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld();
        auto mode = world ? world->GetGameMode<Source::System::MainMenuGameMode>() : nullptr;
        // All three must hold: the old mode is destroyed, a menu mode is in the world, and it has
        // got through its late begin-play, so its save can be asked for.
        if (!leaving && mode && mode->HadLateBeginPlay()) {
            return mode;
        }
    }
    return {};
}

} // namespace

TEST(SaveTools, AV1SaveSwappedInIsReadAtTheNextStartAndASecondSwapIsRefused) {
    Tests::LogCapture logs;
    Tests::TempDataFolder data;
    Content::RegisterContent(); // names the game's folder, as the game's start does
    const auto contentBefore = ContentListing();
    // Succeeds in an empty data folder too: having nothing to back up is no reason to refuse the
    // swap.
    ASSERT_TRUE(SaveTestTool::StartFromV1Save()) << "no save and no legacy file to back up";
    EXPECT_EQ(Tests::TextOf(SaveSystem::SaveFileLocation()), Tests::TextOf(TestSaves / "NbtSave_v1.save"));
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 60}), 0);
    EXPECT_NE(Tests::TextOf(data.Path() / "skyvora.log").find("Read save data for version 1."), std::string::npos);

    // The player's own save, then two swaps in a row: the second would have backed the test save up over it.
    Write(SaveSystem::SaveFileLocation(), "the player's save");
    // Clears the backup folder, since a backup already in it makes a swap refuse. The first of the
    // next two swaps must go through and the second must not.
    std::filesystem::remove_all(data.Path() / "TestSaves");
    ASSERT_TRUE(SaveTestTool::StartFromV1Save());
    EXPECT_FALSE(SaveTestTool::StartFromV1Save());
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Error replacing backup\nA backup is already in"));
    EXPECT_EQ(Listing(data.Path() / "TestSaves"), std::set<std::string>{"NbtSave_Backup.save"});
    EXPECT_EQ(Tests::TextOf(SaveTestTool::BackupLocation()), "the player's save");
    EXPECT_EQ(Tests::TextOf(SaveSystem::SaveFileLocation()), Tests::TextOf(TestSaves / "NbtSave_v1.save"));
    EXPECT_EQ(ContentListing(), contentBefore) << "the content folder is never written";
}

TEST(SaveTools, TheLegacyCheatReloadsTheMenuOnTheImportedLegacySave) {
    Tests::LogCapture logs;
    Tests::MenuScene menu;
    // This handle turns empty when the scene is left, which is the sign NextMenu waits for.
    const Engine::Ref<Source::System::MainMenuGameMode> first = menu.mode;
    // Puts a known game on disk first, so that the backup made by the cheat can be compared with
    // it byte for byte.
    menu.Mode().SaveGame()->SaveFile();
    const std::string playersSave = Tests::TextOf(SaveSystem::SaveFileLocation());
    ASSERT_TRUE(Source::System::DebugConsole::Instance().RunAction("StartFromLegacySave"));
    auto next = NextMenu(menu, first);
    ASSERT_TRUE(next);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Information, "Found legacy save file"));
    EXPECT_EQ(next->SaveGame()->SaveData()->AirlineName(), "Gull Air");
    EXPECT_EQ(Tests::TextOf(SaveTestTool::BackupLocation()), playersSave) << "the leaving menu wrote nothing over it";
    const auto& containers = Source::System::DebugConsole::Instance().OptionContainers();
    EXPECT_EQ(std::count_if(containers.begin(), containers.end(),
                            [](const auto& c) { return c->ContainerName() == "ConsoleSaveLoadOptions"; }),
              1)
        << "the leaving scene's handler took its options with it";
}

TEST(SaveTools, ForceSaveThenForceLoadReadsBackTheViewItWrote) {
    Tests::MenuScene menu;
    auto& console = Source::System::DebugConsole::Instance();
    ASSERT_TRUE(console.RunAction("ForceSave"));
    const auto firstWrite = std::filesystem::last_write_time(SaveSystem::SaveFileLocation());
    // Long enough for a second write to show as a later file time, so that equal times mean the
    // file was left alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(console.RunAction("ForceSave"));
    EXPECT_EQ(std::filesystem::last_write_time(SaveSystem::SaveFileLocation()), firstWrite)
        << "the file already held the same game";
    const auto written = ChunksOnDisk();
    // Guards the comparison at the end, which two empty maps would also pass.
    ASSERT_GE(written.size(), 5u);
    const auto before = menu.Mode().SaveGame()->SaveData();
    ASSERT_TRUE(console.RunAction("ForceLoad"));
    const auto after = menu.Mode().SaveGame()->SaveData();
    ASSERT_NE(after, before) << "a new view";

    // The new view, written again, gives every chunk as it was (in an order of its own).
    ASSERT_TRUE(console.RunAction("ForceSave"));
    // The maps are keyed by chunk id, so the order of the chunks in the file plays no part.
    EXPECT_EQ(ChunksOnDisk(), written);
}

TEST(BackKey, EscapeOnTheMapQuitsAndTheSaveItWritesIsReadBack) {
    Tests::TempDataFolder data;
    const std::filesystem::path script = data.Path() / "escape.txt";
    std::ifstream road(std::filesystem::path(SKY_CONTENT_DIR) / ".." / "scripts" / "demo-road.txt");
    std::ofstream out(script);
    for (std::string line; std::getline(road, line);) {
        if (line.find(" shot ") != std::string::npos) {
            continue;
        }
        out << line << '\n';
        // The line is already copied when the loop stops, so the script still waits for the map
        // before the keys added below.
        if (line.find("wait MainMenuManager/FlightPlanSelectorState") != std::string::npos) {
            break;
        }
    }
    // Escape comes at frame 240, between two prints of the same text. The second, at 900, lies
    // within the limit of 1200 frames, so a game that ignored the key would log the name twice.
    out << "230 print MainMenuManager/Header/AirlineName\n240 key Escape\n900 print "
           "MainMenuManager/Header/AirlineName\n";
    // Closed here so that the whole script is on disk before the other process opens it.
    out.close();
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 1200, .extra = {"--input", script.string()}}), 0);
    const std::string log = Tests::TextOf(data.Path() / "skyvora.log");
    const auto printed = log.find("input: MainMenuManager/Header/AirlineName = ");
    EXPECT_NE(printed, std::string::npos) << log;
    EXPECT_EQ(log.find("input: MainMenuManager/Header/AirlineName", printed + 1), std::string::npos)
        << "the game quit at the key, long before the frame limit";

    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 saved(file);
    EXPECT_EQ(saved.AirlineName(), "Blue Gull Air");
    ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);
    const std::string next = Tests::TextOf(data.Path() / "skyvora.log");
    // The log of the second run may follow the first in the same file or replace it. Only when the
    // old text is an exact prefix is it cut off, so the checks below see the second run alone.
    const bool appended = next.size() > log.size() && next.compare(0, log.size(), log) == 0;
    const std::string secondRun = appended ? next.substr(log.size()) : next;
    EXPECT_NE(secondRun.find("Read save data for version 4"), std::string::npos) << secondRun;
    EXPECT_EQ(secondRun.find("This is a new game"), std::string::npos);
}
