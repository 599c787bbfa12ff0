#include "Source/Saves/SaveSystem.h"

#include "Engine/Device/Clock.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/Migrations/SaveMigrationException.h"
#include "Source/Saves/SaveGameException.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/StackTracesOff.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Engine::LogLevel;
using Source::Saves::MigrationDataConfig;
using Source::Saves::SaveDataConfig;
using Source::Saves::SaveGameException;
using Source::Saves::SaveSystem;
using Source::Saves::Data::ISaveData;
using Source::Saves::Data::SaveDataV2;
using Source::Saves::Data::SaveDataV3;
using Source::Saves::Data::SaveDataV4;
using Source::Saves::Events::SaveFailure;
using Source::Saves::Model::SaveFile;
using Bytes = std::vector<std::uint8_t>;
using Reason = SaveGameException::Reason;

namespace {

/// A migration step that builds `Target` fresh and carries the day over, as the real steps do with every value.
template <class Target>
class DayCarryingMigrator final : public Source::Saves::Migrations::ISaveMigrator {
public:
    explicit DayCarryingMigrator(std::vector<std::int32_t>& log) : steps(log) {}
    std::shared_ptr<ISaveData> Migrate(std::shared_ptr<ISaveData> source) override {
        steps.push_back(source->Version());
        auto target = std::make_shared<Target>();
        target->SetDay(source->Day());
        target->SetIsFirstTimePlayer(false);
        return target;
    }

private:
    std::vector<std::int32_t>& steps;
};

/// A reader of a future format: its data says version 5.
class SaveDataV5 final : public SaveDataV3 {
public:
    using SaveDataV3::SaveDataV3;
    std::int32_t Version() const override { return 5; }
};

/// A step from a bad table: gives back what it was given.
class StandingMigrator final : public Source::Saves::Migrations::ISaveMigrator {
public:
    std::shared_ptr<ISaveData> Migrate(std::shared_ptr<ISaveData> source) override { return source; }
};

/// The save system with readers for formats 2 to 4 and test steps from 2 and 3; records what it reports.
class RecordingSaveSystem : public SaveSystem {
public:
    RecordingSaveSystem() {
        saveDataFactories = {{2, std::make_shared<Source::Saves::Factories::SaveDataV2Factory>()},
                             {3, std::make_shared<Source::Saves::Factories::SaveDataV3Factory>()},
                             {4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
        migrationPaths = {{2, std::make_shared<DayCarryingMigrator<SaveDataV3>>(*steps)},
                          {3, std::make_shared<DayCarryingMigrator<SaveDataV4>>(*steps)}};
    }
    RecordingSaveSystem(const RecordingSaveSystem& other) : SaveSystem(other), steps(other.steps) {}

    std::vector<SaveFailure> loadFailures;
    std::vector<SaveFailure> saveFailures;
    std::shared_ptr<std::vector<std::int32_t>> steps = std::make_shared<std::vector<std::int32_t>>();

protected:
    void PublishLoadingFailure(const SaveFailure& failure) override { loadFailures.push_back(failure); }
    void PublishSavingFailure(const SaveFailure& failure) override { saveFailures.push_back(failure); }
};

Bytes ReadSave() {
    return Engine::FileSystem::ReadAll(SaveSystem::SaveFileLocation());
}
void WriteSave(const Bytes& bytes) {
    Engine::FileSystem::WriteAllAtomic(SaveSystem::SaveFileLocation(), bytes);
}

/// A save file of `version` holding a version-4 view's chunks with day `day`.
Bytes SaveOfVersion(std::int32_t version, std::int32_t day = 7) {
    SaveDataV4 view;
    view.SetDay(day);
    Tests::WriteAndRead(view, version);
    return ReadSave();
}

Bytes Format2Save() {
    SaveDataV2 view;
    view.SetDay(7);
    Tests::WriteAndRead(view, 2);
    return ReadSave();
}

std::size_t HeaderLength(const Bytes& file) {
    return static_cast<std::size_t>(file[4]) | static_cast<std::size_t>(file[5]) << 8;
}

/// The files in the data folder kept aside by a failed load.
std::vector<std::filesystem::path> KeptAside(const Tests::TempDataFolder& data) {
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        if (entry.path().filename().string().starts_with("vorn_save.save.unloadable-")) {
            aside.push_back(entry.path());
        }
    }
    return aside;
}

std::string ReasonOf(const std::vector<SaveFailure>& failures) {
    if (failures.empty()) {
        return "no event";
    }
    std::string text;
    for (const SaveFailure& failure : failures) {
        text += (text.empty() ? "" : ", ") + std::string(Source::Saves::ToString(failure.Reason()));
    }
    return text;
}

struct FrozenClock {
    FrozenClock() { Engine::Clock::SetNowForTests(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27) + 17h); }
    ~FrozenClock() { Engine::Clock::ResetForTests(); }
};

} // namespace

TEST(SaveSystem, LoadCases) {
    Tests::StackTracesOff quick;
    struct Case {
        const char* name;
        std::function<std::optional<Bytes>()> file; // none: no save file
        std::function<void(SaveSystem&)> configure;
        // expected
        std::string event;
        std::int32_t version;
        bool firstTimePlayer;
        const char* oldFile; // "none", "in place" or "aside"
        std::int32_t day;
        std::vector<std::int32_t> steps;
        std::vector<std::string> logs;
    };
    auto noChange = [](SaveSystem&) {};
    const Case cases[] = {
        {"no file",
         [] { return std::nullopt; },
         noChange,
         "no event",
         4,
         true,
         "none",
         1,
         {},
         {"Loading from NBT", "This is a new game! Creating fresh save data",
          "Read save data for version 4. Current version is 4"}},
        {"current version", [] { return SaveOfVersion(4); }, noChange, "no event", 4, false, "in place", 7, {}, {}},
        {"older version, migrated step by step",
         [] { return Format2Save(); },
         noChange,
         "no event",
         4,
         false,
         "in place",
         7,
         {2, 3},
         {"Save data needs migration!", "Starting migration from 2 to 4", "Migration succeeded to version 3",
          "Migration succeeded to version 4", "Migration done. Returning file with version 4"}},
        {"newer version without a reader",
         [] { return SaveOfVersion(5); },
         noChange,
         "SaveSystem",
         4,
         true,
         "aside",
         1,
         {},
         {"There is no factory defined for a save of version 5. Cannot load save game."}},
        {"newer version with a reader but no way down",
         [] { return SaveOfVersion(5); },
         [](SaveSystem& system) {
             system.saveDataFactories.push_back(
                 {5, std::make_shared<Source::Saves::Factories::SaveDataFactory<SaveDataV5>>()});
         },
         "UnexpectedError",
         4,
         true,
         "aside",
         1,
         {},
         {"Could not find a Migration Path from 5 to 4. No migrator found for version 5"}},
        {"a migration step that does not raise the version",
         [] { return Format2Save(); },
         [](SaveSystem& system) { system.migrationPaths[0].migrator = std::make_shared<StandingMigrator>(); },
         "UnexpectedError",
         4,
         true,
         "aside",
         1,
         {},
         {"The migration from version 2 gave version 2: each step must return data of a higher version"}},
        {"0-byte file", [] { return Bytes{}; }, noChange, "FileEmpty", 4, true, "in place", 1, {}, {}},
        {"damaged index",
         [] {
             Bytes file = SaveOfVersion(4);
             file[8] = 0x01; // the index's root is no compound
             return file;
         },
         noChange,
         "FileCorrupt",
         4,
         true,
         "aside",
         1,
         {},
         {"Failed to read file index header"}},
        {"damaged chunk",
         [] {
             Bytes file = SaveOfVersion(4);
             file[HeaderLength(file)] = 0x63; // the first chunk's root tag
             return file;
         },
         noChange,
         "FileCorrupt",
         4,
         true,
         "aside",
         1,
         {},
         {"Save file chunk \"mapData\" is damaged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::TempDataFolder data;
        const std::optional<Bytes> original = c.file();
        std::filesystem::remove(SaveSystem::SaveFileLocation());
        if (original) {
            WriteSave(*original);
        }
        RecordingSaveSystem system;
        c.configure(system);
        Tests::LogCapture log;

        system.LoadFile();

        EXPECT_EQ(ReasonOf(system.loadFailures), c.event);
        ASSERT_TRUE(system.SaveData());
        EXPECT_EQ(system.SaveData()->Version(), c.version);
        EXPECT_EQ(system.IsFirstTimePlayer(), c.firstTimePlayer);
        EXPECT_EQ(system.SaveData()->Day(), c.day);
        EXPECT_EQ(*system.steps, c.steps);
        for (const std::string& line : c.logs) {
            EXPECT_TRUE(log.Contains(LogLevel::Information, line) || log.Contains(LogLevel::Error, line)) << line;
        }
        const std::vector<std::filesystem::path> aside = KeptAside(data);
        const bool inPlace = Engine::FileSystem::Exists(SaveSystem::SaveFileLocation());
        EXPECT_EQ(inPlace ? "in place" : aside.empty() ? "none" : "aside", std::string(c.oldFile));
        if (std::string(c.oldFile) == "aside") {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(Engine::FileSystem::ReadAll(aside[0]), *original) << "kept byte for byte";
            EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0].string()));
        } else if (inPlace) {
            EXPECT_EQ(ReadSave(), *original);
            EXPECT_TRUE(aside.empty());
        }
    }
}

TEST(SaveSystem, AFileThatFailedToLoadIsNeverOverwrittenAndTheNextSaveStartsANewOne) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Bytes damaged = SaveOfVersion(4, 9);
    damaged[HeaderLength(damaged)] = 0x63;
    WriteSave(damaged);
    RecordingSaveSystem system;
    system.LoadFile();
    ASSERT_EQ(ReasonOf(system.loadFailures), "FileCorrupt");
    system.SaveData()->SetDay(2);
    system.SaveFile();

    EXPECT_TRUE(system.saveFailures.empty());
    ASSERT_EQ(KeptAside(data).size(), 1u);
    EXPECT_EQ(Engine::FileSystem::ReadAll(KeptAside(data)[0]), damaged);
    RecordingSaveSystem next;
    next.LoadFile();
    EXPECT_TRUE(next.loadFailures.empty());
    EXPECT_EQ(next.SaveData()->Day(), 2);
    EXPECT_FALSE(next.IsFirstTimePlayer());
}

TEST(SaveSystem, AFileThatCanBeNeitherLoadedNorMovedAsideIsNotSavedOver) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    FrozenClock clock;
    Bytes damaged = SaveOfVersion(5);
    WriteSave(damaged);
    // Something already stands where the file would be moved.
    std::filesystem::create_directory(data.Path() / "vorn_save.save.unloadable-20261227-170000");
    RecordingSaveSystem system;
    Tests::LogCapture log;
    system.LoadFile();
    EXPECT_EQ(ReasonOf(system.loadFailures), "SaveSystem");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be loaded nor moved aside"));

    system.SaveFile();
    EXPECT_EQ(ReasonOf(system.saveFailures), "AccessViolation");
    EXPECT_EQ(ReadSave(), damaged);

    // The next load reads the file again: the fresh data in memory is no progress to keep over it.
    system.saveDataFactories.push_back({5, std::make_shared<Source::Saves::Factories::SaveDataFactory<SaveDataV5>>()});
    system.currentSaveVersion = 5;
    system.LoadFile();
    EXPECT_EQ(system.SaveData()->Day(), 7);
}

TEST(SaveSystem, SuppressedSavesLeaveTheFileUntouchedUntilTheNextBeginPlay) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    WriteSave(SaveOfVersion(4));
    const Bytes before = ReadSave();
    RecordingSaveSystem system;
    system.LoadFile();
    system.SaveData()->SetDay(30);
    system.SetSuppressSaves(true);
    Tests::LogCapture log;

    system.SaveFile();
    EXPECT_EQ(ReadSave(), before);
    EXPECT_TRUE(system.saveFailures.empty());
    EXPECT_TRUE(log.Records().empty());

    system.BeginPlay();
    EXPECT_FALSE(system.SuppressSaves());
    system.SaveFile();
    EXPECT_NE(ReadSave(), before);
}

TEST(SaveSystem, AFullDiskKeepsTheFileAndAnEmptyFileIsRemoved) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset hooks;
    WriteSave(SaveOfVersion(4));
    RecordingSaveSystem system;
    system.LoadFile();
    system.SaveFile();
    const Bytes written = ReadSave();

    // Exactly the room the file needs is enough; a byte less is not, and the file on disk stays as it was.
    Engine::FileSystem::SetFreeSpaceOverrideForTests(written.size());
    system.SaveFile();
    EXPECT_TRUE(system.saveFailures.empty());
    Engine::FileSystem::SetFreeSpaceOverrideForTests(written.size() - 1);
    system.SaveData()->SetDay(8);
    Tests::LogCapture log;
    system.SaveFile();
    EXPECT_EQ(ReasonOf(system.saveFailures), "DiskFull");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "logged where it happened and where it is reported";
    EXPECT_EQ(ReadSave(), written);

    // A copy for the next scene goes on with the unwritten state and removes an empty file the disk holds.
    WriteSave({});
    RecordingSaveSystem empty(system);
    empty.LoadFile();
    EXPECT_EQ(empty.SaveData()->Day(), 8);
    empty.SaveFile();
    EXPECT_EQ(ReasonOf(empty.saveFailures), "DiskFull");
    EXPECT_FALSE(Engine::FileSystem::Exists(SaveSystem::SaveFileLocation()));
}

TEST(SaveSystem, AfterAFailedSaveTheNextLoadGoesOnWithTheStateInMemory) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset hooks;
    WriteSave(SaveOfVersion(4, 3));
    RecordingSaveSystem authored; // the configured asset; each world works in a copy
    RecordingSaveSystem menu(authored);
    menu.LoadFile();
    menu.SaveData()->SetDay(9);
    Engine::FileSystem::SetAtomicWriteFaultForTests(Engine::AtomicWriteFault{Engine::AtomicWriteStep::Rename, EIO});
    menu.SaveFile();
    ASSERT_EQ(ReasonOf(menu.saveFailures), "AccessViolation");

    RecordingSaveSystem flight(authored);
    flight.LoadFile();
    EXPECT_EQ(flight.SaveData(), menu.SaveData()) << "the older file is not read over it";
    EXPECT_EQ(flight.SaveData()->Day(), 9);
    EXPECT_TRUE(flight.loadFailures.empty());

    Engine::FileSystem::SetAtomicWriteFaultForTests(std::nullopt);
    flight.SaveFile();
    EXPECT_TRUE(flight.saveFailures.empty());
    RecordingSaveSystem next(authored);
    next.LoadFile();
    EXPECT_NE(next.SaveData(), menu.SaveData()) << "once written, the file is read again";
    EXPECT_EQ(next.SaveData()->Day(), 9);
}

TEST(SaveSystem, ALegacyFileIsImportedWhenTheSaveFileDidNotOpen) {
    Tests::StackTracesOff quick;
    class FakeLegacyFactory final : public Source::Saves::Factories::ISaveDataFactory {
    public:
        std::shared_ptr<ISaveData> Get(SaveFile&) override {
            auto data = std::make_shared<SaveDataV3>();
            data->SetDay(21);
            return data;
        }
        std::shared_ptr<ISaveData> Get() override { return std::make_shared<SaveDataV3>(); }
    };
    Tests::TempDataFolder data;
    Bytes damaged = SaveOfVersion(4);
    damaged[8] = 0x01;
    WriteSave(damaged);
    Engine::FileSystem::WriteAllAtomic(SaveSystem::LegacySaveFileLocation(), Bytes{1, 2, 3});

    RecordingSaveSystem unconfigured;
    Tests::LogCapture log;
    unconfigured.LoadFile();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no legacy reader is configured"));
    EXPECT_EQ(unconfigured.SaveData()->Day(), 1);

    RecordingSaveSystem system;
    system.legacySaveDataFactory = std::make_shared<FakeLegacyFactory>();
    system.LoadFile();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Found legacy save file. Loading from there"));
    EXPECT_EQ(system.SaveData()->Version(), 4);
    EXPECT_EQ(system.SaveData()->Day(), 21);
    EXPECT_FALSE(system.IsFirstTimePlayer());
}

TEST(SaveSystem, MisuseIsRefusedWithTheFix) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    RecordingSaveSystem system;
    EXPECT_THROW(system.SaveFile(), std::logic_error);
    EXPECT_THROW(system.IsFirstTimePlayer(), std::logic_error);
    system.saveDataFactories.pop_back();
    try {
        system.LoadFile();
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "The save system has no factory for its current save version 4: add one to saveDataFactories");
    }
}

TEST(SaveFailure, TellsTheReasonOfASaveGameExceptionAndUnexpectedErrorOtherwise) {
    const SaveFailure full(std::make_exception_ptr(SaveGameException("Disk full.", Reason::DiskFull)));
    EXPECT_EQ(full.Reason(), Reason::DiskFull);
    EXPECT_EQ(full.Message(), "Disk full.\nReason: DiskFull");
    EXPECT_NE(full.StackTrace(), "") << "where the failure was caught";
    Tests::StackTracesOff quick;
    const SaveFailure other(std::make_exception_ptr(Source::Saves::Migrations::SaveMigrationException("no path")));
    EXPECT_EQ(other.Reason(), Reason::UnexpectedError);
    EXPECT_EQ(other.Message(), "no path");
    EXPECT_EQ(SaveFailure(nullptr).Reason(), Reason::UnexpectedError);
}
