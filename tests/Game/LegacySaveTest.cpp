/*
 * Runs the game on a temporary folder with an old-format save planted in it, then judges the start
 * by what is left there: the old file, its backups, the new save and the log. Each case follows
 * the same order: make the folder, plant the file, run the game to its end, read the results.
 * Together the tests hold the game to one rule, that the old record leaves its place only once its
 * contents are in a new save. Exit code 0 is expected even when the import or the save fails.
 */
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Source::Saves::SaveSystem;
using Source::Saves::Data::SaveDataV4;
using Source::Tools::CurrencyType;

// Written by scripts/make-old-saves.py, an encoder of its own, in the first releases' record layout.
const std::filesystem::path Fixtures = std::filesystem::path(SKY_CONTENT_DIR) / ".." / "tests" / "Game" / "Fixtures";

// A log that cannot be opened gives "", so a check for an expected line fails and does not crash.
std::string LogOf(const std::filesystem::path& folder) {
    std::ifstream in(folder / "skyvora.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Worked out at each call from the current save location. The += joins text to the file name,
// where / would add a folder level: "Vorn_savefile.dat" becomes "Vorn_savefile.dat.backup".
std::filesystem::path Backup() {
    std::filesystem::path backup = SaveSystem::LegacySaveFileLocation();
    return backup += ".backup";
}

/// The files beside the backup that carry a time stamp.
std::vector<std::filesystem::path> StampedBackups(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The closing "-" keeps the plain ".backup" file out of the result.
        if (entry.path().filename().string().starts_with("Vorn_savefile.dat.backup-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

} // namespace

// A player of the first releases starts this version: the record is imported, saved in the current format, and
// only then moved to its backup name, never over an older backup.
TEST(LegacySave, IsImportedAndMovedAsideOnceTheGameIsSaved) {
    // Read once and compared byte for byte after each run, so the backup has to be the untouched
    // record.
    const Bytes legacy = Engine::FileSystem::ReadAll(Fixtures / "legacy.dat");
    for (const bool olderBackup : {false, true}) {
        SCOPED_TRACE(olderBackup ? "with an older backup" : "the first import");
        Tests::TempDataFolder data;
        Engine::FileSystem::WriteAllAtomic(SaveSystem::LegacySaveFileLocation(), legacy);
        if (olderBackup) {
            std::ofstream(Backup()) << "an earlier import";
        }
        ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);

        EXPECT_FALSE(Engine::FileSystem::Exists(SaveSystem::LegacySaveFileLocation()));
        // Holds in both rounds: the record just imported gets the plain backup name, and an older
        // backup is the one that moves to a stamped name.
        EXPECT_EQ(Engine::FileSystem::ReadAll(Backup()), legacy);
        const auto stamped = StampedBackups(data.Path());
        // One stamped file with an older backup, none without. This is an ASSERT because
        // stamped[0] is read next.
        ASSERT_EQ(stamped.size(), olderBackup ? 1u : 0u);
        if (olderBackup) {
            const Bytes earlier = Engine::FileSystem::ReadAll(stamped[0]);
            EXPECT_EQ(std::string(earlier.begin(), earlier.end()), "an earlier import");
        }
        Source::Saves::Model::SaveFile file(4);
        ASSERT_TRUE(file.Open());
        SaveDataV4 saved(file);
        // These values differ from those of a new game, which the last test finds to be 650 cash
        // on day 0. With 700 cash and day 12 here, a failed import that fell back to a new game
        // could not pass.
        EXPECT_EQ(saved.GetCurrency(CurrencyType::Cash), 700);
        EXPECT_EQ(saved.GetCurrency(CurrencyType::Tokens), 150);
        EXPECT_EQ(saved.Stars(), 9);
        EXPECT_EQ(saved.Day(), 12);
        EXPECT_EQ(saved.CurrentMap(), "Germany");
        EXPECT_EQ(saved.AirlineName(), "Gull Air");
        EXPECT_FALSE(saved.IsFirstTimePlayer());
        // The three entries are checked before they are dereferenced below.
        ASSERT_TRUE(saved.AircraftSaves().Find(1) && saved.AircraftSaves().Find(2) && saved.AircraftSaves().Find(3));
        EXPECT_TRUE(saved.AircraftSaves().Find(1)->isUnlocked) << "the first aircraft is always owned";
        EXPECT_TRUE(saved.AircraftSaves().Find(2)->isUnlocked);
        EXPECT_TRUE(saved.AircraftSaves().Find(2)->gearFail);
        EXPECT_FALSE(saved.AircraftSaves().Find(3)->isUnlocked);
        EXPECT_EQ(saved.AircraftSaves().Find(3)->currentLevel, 0);
        EXPECT_EQ(saved.AircraftSaves().Find(3)->currentFuel, 70.0f);
        const std::string log = LogOf(data.Path());
        EXPECT_NE(log.find("Found legacy save file. Loading from there"), std::string::npos) << log;
        EXPECT_NE(log.find("The legacy save was imported and is kept as " + Backup().string()), std::string::npos);
    }
}

// A directory takes the save file's name, so the import has nowhere to be written. The game still
// ends normally, the old record stays at its place unchanged and no backup is made.
TEST(LegacySave, StaysInPlaceWhenTheFirstSaveFails) {
    Tests::TempDataFolder data;
    const Bytes legacy = Engine::FileSystem::ReadAll(Fixtures / "legacy.dat");
    Engine::FileSystem::WriteAllAtomic(SaveSystem::LegacySaveFileLocation(), legacy);
    std::filesystem::create_directory(SaveSystem::SaveFileLocation()); // no save can be written
    ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);
    EXPECT_EQ(Engine::FileSystem::ReadAll(SaveSystem::LegacySaveFileLocation()), legacy) << "imported again next time";
    EXPECT_FALSE(Engine::FileSystem::Exists(Backup()));
}

// Planted legacy files: the game starts a new one, says why, and leaves the file as it was.
TEST(LegacySave, AnUnreadableOneGivesANewGameAndIsLeftAlone) {
    // `reported` tells whether the log must carry the loading failure. An empty file leads to a
    // new game without that line.
    struct Row {
        const char* fixture;
        bool reported;
    };
    const Row rows[] = {
        {nullptr, false}, // empty
        {"legacy-garbage.dat", true},
        {"legacy-other-class.dat", true},
        {"legacy-past-the-end.dat", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture ? row.fixture : "empty");
        Tests::TempDataFolder data;
        // Without a fixture a file of zero bytes is written, so the old save exists but holds
        // nothing.
        const Bytes planted = row.fixture ? Engine::FileSystem::ReadAll(Fixtures / row.fixture) : Bytes{};
        Engine::FileSystem::WriteAllAtomic(SaveSystem::LegacySaveFileLocation(), planted);
        ASSERT_EQ(Tests::RunSkyvora(data.Path()), 0);
        EXPECT_EQ(Engine::FileSystem::ReadAll(SaveSystem::LegacySaveFileLocation()), planted);
        EXPECT_FALSE(Engine::FileSystem::Exists(Backup()));
        const std::string log = LogOf(data.Path());
        // Compares two truth values, so the line has to be there when `reported` is true and
        // absent when it is false.
        EXPECT_EQ(log.find("Loading save file failed: ") != std::string::npos, row.reported) << log;
        Source::Saves::Model::SaveFile file(4);
        ASSERT_TRUE(file.Open());
        SaveDataV4 saved(file);
        // The new save is opened too, to show that the game did start afresh and stored that, not
        // just that it left the old file alone.
        EXPECT_EQ(saved.Day(), 0) << "a fresh record's day";
        EXPECT_EQ(saved.GetCurrency(CurrencyType::Cash), 650);
    }
}
