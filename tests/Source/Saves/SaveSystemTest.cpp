/*
 * Runs SaveSystem against files in a temporary data folder and compares the game state in memory,
 * the bytes on disk, and the events and log lines that come out. A typical test writes a file with
 * the helpers, builds a system with Configured and calls LoadFile first, since SaveFile and
 * IsFirstTimePlayer throw without loaded data. CopyOf stands for a change of scene: copies of one
 * configured system share the game in memory, so a later copy can go on after a failed write or
 * read. Disk faults and the frozen time are set in static engine state, so they have to be undone
 * before the next test.
 */
#include "Source/Saves/SaveSystem.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/FileSystem.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Events/LoadingSaveFailedEvent.h"
#include "Source/Saves/Events/SavingSaveFailedEvent.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/Migrations/SaveMigrationException.h"
#include "Source/Saves/SaveGameException.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/StackTracesOff.h"
#include "tests/Support/TempDataFolder.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
using Source::Saves::Events::LoadingSaveFailedEvent;
using Source::Saves::Events::SaveFailure;
using Source::Saves::Events::SavingSaveFailedEvent;
using Source::Saves::Model::SaveFile;
using Bytes = std::vector<std::uint8_t>;
using Reason = SaveGameException::Reason;

namespace {

/// A migration step that builds `Target` fresh and carries the day over, as the real steps do with every value.
template <class Target>
class DayCarryingMigrator final : public Source::Saves::Migrations::ISaveMigrator {
public:
    // The log is optional and not owned: with null nothing is noted, otherwise the vector must
    // outlive the migrator.
    explicit DayCarryingMigrator(std::vector<std::int32_t>* log = nullptr) : steps(log) {}
    std::shared_ptr<ISaveData> Migrate(std::shared_ptr<ISaveData> source) override {
        if (steps != nullptr) {
            // Notes the version the step starts from, so a migration from 2 to 4 leaves {2, 3}.
            steps->push_back(source->Version());
        }
        auto target = std::make_shared<Target>();
        target->SetDay(source->Day());
        // A migrated save belongs to a returning player, so the flag is set explicitly on the
        // newly built target.
        target->SetIsFirstTimePlayer(false);
        return target;
    }

private:
    std::vector<std::int32_t>* steps;
};

/// A reader of a future format: its data says version 5.
class SaveDataV5 final : public SaveDataV3 {
public:
    using SaveDataV3::SaveDataV3;
    // Only the version differs from format 3. A factory can therefore build this data, and the
    // load gets as far as looking for a step from 5, which Configured does not have.
    std::int32_t Version() const override { return 5; }
};

/// A step from a bad table: gives back what it was given.
class StandingMigrator final : public Source::Saves::Migrations::ISaveMigrator {
public:
    // The version is the same after the step as before it. A load that kept stepping until it
    // reached version 4 would never end, so the load has to notice the lack of progress and stop.
    std::shared_ptr<ISaveData> Migrate(std::shared_ptr<ISaveData> source) override { return source; }
};

/// A save system made through the engine, with readers for formats 2 to 4 and test steps from 2 and 3 that
/// note their source version in `steps`.
std::shared_ptr<SaveSystem> Configured(std::vector<std::int32_t>* steps = nullptr) {
    auto system = Engine::Object::Create<SaveSystem>();
    // The order of both tables matters to the tests: one replaces migrationPaths[0] as the step
    // from version 2, and another removes the last factory to leave version 4 without one.
    system->saveDataFactories = {{2, std::make_shared<Source::Saves::Factories::SaveDataV2Factory>()},
                                 {3, std::make_shared<Source::Saves::Factories::SaveDataV3Factory>()},
                                 {4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
    system->migrationPaths = {{2, std::make_shared<DayCarryingMigrator<SaveDataV3>>(steps)},
                              {3, std::make_shared<DayCarryingMigrator<SaveDataV4>>(steps)}};
    return system;
}

/// The copy a world makes of the configured asset.
std::shared_ptr<SaveSystem> CopyOf(const SaveSystem& authored) {
    // The factories and migration steps come along with the copy, so it can load a file without
    // being configured again.
    return Engine::Object::Create<SaveSystem>(authored);
}

/// The failures reported while alive.
struct Reported {
    Tests::EventRecorder<LoadingSaveFailedEvent> loads;
    Tests::EventRecorder<SavingSaveFailedEvent> saves;
    // Empties both lists, so the next expectations see just the failures that follow.
    void Clear() {
        loads.Clear();
        saves.Clear();
    }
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
    // The version goes into the file, but the chunks are those of format 4 whatever the number.
    // SaveOfVersion(5) is thus a file that claims version 5 and holds format 4 data. The file also
    // stays at the save path after the bytes are returned.
    Tests::WriteAndRead(view, version);
    return ReadSave();
}

Bytes Format2Save() {
    // Uses format 2's own view, unlike SaveOfVersion, because this file is really read by the
    // version 2 factory before it is migrated.
    SaveDataV2 view;
    view.SetDay(7);
    Tests::WriteAndRead(view, 2);
    return ReadSave();
}

std::size_t HeaderLength(const Bytes& file) {
    // The length is a 16-bit number with the low byte first: bytes 0x2C and 0x01 give 44 + 256 =
    // 300. The casts widen each byte before the shift. The file must hold at least six bytes.
    return static_cast<std::size_t>(file[4]) | static_cast<std::size_t>(file[5]) << 8;
}

/// The files in the data folder kept aside by a failed load (or, with ".damaged-", copied by a partial one).
std::vector<std::filesystem::path> KeptAside(const Tests::TempDataFolder& data,
                                             std::string_view kind = ".unloadable-") {
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        // The match is on the start of the name, since a time stamp follows the kind. The save
        // file itself lacks the suffix and is not counted. Directory order is unspecified, so
        // callers take the first element only after checking that there is just one.
        if (entry.path().filename().string().starts_with("vorn_save.save" + std::string(kind))) {
            aside.push_back(entry.path());
        }
    }
    return aside;
}

// Joins the reasons in the order they were reported, so one string comparison checks both kind and
// number: two failed writes give "IoError, IoError", and an empty list gives "no event".
template <class Event>
std::string ReasonOf(const std::vector<Event>& failures) {
    if (failures.empty()) {
        return "no event";
    }
    std::string text;
    // Binding to SaveFailure lets the one loop serve both the loading and the saving events.
    for (const SaveFailure& failure : failures) {
        text += (text.empty() ? "" : ", ") + std::string(Source::Saves::ToString(failure.Reason()));
    }
    return text;
}

// Holds the time still so that the time stamp in the name of a file moved aside is known in
// advance. The name spelled out in the test below must agree with this moment.
struct FrozenClock {
    FrozenClock() { Engine::Clock::SetNowForTests(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27) + 17h); }
    // Runs on an early return from a failed ASSERT as well, so the frozen time does not leak into
    // later tests.
    ~FrozenClock() { Engine::Clock::ResetForTests(); }
};

} // namespace

TEST(SaveSystem, LoadsEachKindOfFileAndKeepsAsideWhatItCannotRead) {
    Tests::StackTracesOff quick;
    struct Case {
        const char* name;
        // No value and an empty vector are different cases: the first leaves no file at all and
        // counts as a new game, the second writes a file of 0 bytes and reports FileEmpty.
        std::function<std::optional<Bytes>()> file; // none: no save file
        std::function<void(SaveSystem&)> configure;
        // expected
        std::string event;
        std::int32_t version;
        bool firstTimePlayer;
        // There is a fourth value, "in place, copy kept", for a file that stays where it is with a
        // ".damaged-" copy beside it.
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
             // With a reader for version 5 the load gets past the factory lookup that stops the
             // case above, and fails later, in the search for a migration from 5 to 4.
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
        {"0-byte file", [] { return Bytes{}; }, noChange, "FileEmpty", 4, true, "in place", 1, {}, {"Save file empty"}},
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
        {"damaged chunk: the rest restores",
         [] {
             Bytes file = SaveOfVersion(4);
             // The header length counts from the start of the file, so it is also the offset of
             // the first byte after the header. The index stays intact and only mapData is lost:
             // the day is still restored as 7.
             file[HeaderLength(file)] = 0x63; // the first chunk's root tag
             return file;
         },
         noChange,
         "no event",
         4,
         false,
         "in place, copy kept",
         7,
         {},
         {"data id: mapData\nMessage: The chunk is damaged"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before c.file() is called, because the helpers behind it write to the save
        // path to produce their bytes.
        Tests::TempDataFolder data;
        const std::optional<Bytes> original = c.file();
        // Building the bytes may have left a file at the save path. Removing it gives each case
        // the same start, and remove does nothing when there is no file.
        std::filesystem::remove(SaveSystem::SaveFileLocation());
        if (original) {
            WriteSave(*original);
        }
        // Declared before the system, whose migrators keep a pointer to it.
        std::vector<std::int32_t> steps;
        auto system = Configured(&steps);
        c.configure(*system);
        // The recorder and the log start after the setup, so nothing from building the file counts
        // towards the expectations.
        Reported reported;
        Tests::LogCapture log;

        system->LoadFile();

        EXPECT_EQ(ReasonOf(reported.loads.Events()), c.event);
        // Failed loads must leave playable data too. The ASSERT also ends the test here, before a
        // null pointer is used below.
        ASSERT_TRUE(system->SaveData());
        EXPECT_EQ(system->SaveData()->Version(), c.version);
        EXPECT_EQ(system->IsFirstTimePlayer(), c.firstTimePlayer);
        EXPECT_EQ(system->SaveData()->Day(), c.day);
        EXPECT_EQ(steps, c.steps);
        for (const std::string& line : c.logs) {
            // The table does not say at which level a line is logged. Either of these two will do,
            // while a line logged as a warning does not count.
            const bool information = log.Contains(LogLevel::Information, line);
            const bool error = log.Contains(LogLevel::Error, line);
            EXPECT_TRUE(information || error) << line;
        }
        const std::vector<std::filesystem::path> aside = KeptAside(data);
        const std::vector<std::filesystem::path> copies = KeptAside(data, ".damaged-");
        const bool inPlace = Engine::FileSystem::Exists(SaveSystem::SaveFileLocation());
        // Looks at the save path first and at the files moved aside only when it is empty. A
        // version 5 file without a reader is gone from its path and has one file aside, which
        // gives "aside"; with neither it is "none".
        EXPECT_EQ(inPlace         ? (copies.empty() ? "in place" : "in place, copy kept")
                  : aside.empty() ? "none"
                                  : "aside",
                  std::string(c.oldFile));
        if (std::string(c.oldFile) == "aside") {
            // Ends the test before aside[0] is read from an empty list.
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(Engine::FileSystem::ReadAll(aside[0]), *original) << "kept byte for byte";
            EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0].string()));
        } else if (inPlace) {
            EXPECT_EQ(ReadSave(), *original);
            EXPECT_TRUE(aside.empty());
            for (const auto& copy : copies) {
                EXPECT_EQ(Engine::FileSystem::ReadAll(copy), *original) << "copied byte for byte";
                EXPECT_TRUE(log.Contains(LogLevel::Warning, copy.string()));
            }
        }
    }
}

TEST(SaveSystem, AFileThatFailedToLoadIsNeverOverwrittenAndTheNextSaveStartsANewOne) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    Bytes damaged = SaveOfVersion(4, 9);
    damaged[8] = 0x01; // the index's root is no compound
    WriteSave(damaged);
    auto system = Configured();
    Tests::LogCapture log;
    system->LoadFile();
    ASSERT_EQ(ReasonOf(reported.loads.Events()), "FileCorrupt");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to read file index header"));
    // The damaged file was built with day 9, so finding day 2 later shows that the new state was
    // written and read.
    system->SaveData()->SetDay(2);
    system->SaveFile();

    // The save succeeds because the load has already moved the damaged file away, which leaves the
    // path free.
    EXPECT_TRUE(reported.saves.Events().empty());
    ASSERT_EQ(KeptAside(data).size(), 1u);
    EXPECT_EQ(Engine::FileSystem::ReadAll(KeptAside(data)[0]), damaged);
    reported.Clear();
    // Configured anew and not copied, so it shares no game in memory with the first system and has
    // to take day 2 from the file.
    auto next = Configured();
    next->LoadFile();
    EXPECT_TRUE(reported.loads.Events().empty());
    EXPECT_EQ(next->SaveData()->Day(), 2);
    EXPECT_FALSE(next->IsFirstTimePlayer());
}

TEST(SaveSystem, AFileThatCanBeNeitherLoadedNorMovedAsideIsNotSavedOver) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    // The time must be fixed before the load, because the directory created below only blocks the
    // move if its name has the same time stamp to the second.
    FrozenClock clock;
    Bytes damaged = SaveOfVersion(5);
    WriteSave(damaged);
    // Something already stands where the file would be moved.
    std::filesystem::create_directory(data.Path() / "vorn_save.save.unloadable-20261227-170000");
    auto system = Configured();
    Tests::LogCapture log;
    system->LoadFile();
    EXPECT_EQ(ReasonOf(reported.loads.Events()), "SaveSystem");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no factory defined for a save of version 5"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nor moved aside: nothing will be saved over it"));

    // These values exist in memory alone, since the save that follows is refused. Finding them in
    // the next scene shows that the copy took over the state and did not start afresh.
    system->SaveData()->SetStars(3);
    system->SaveData()->SetSuccessfulFlights(2);
    system->SaveFile();
    EXPECT_EQ(ReasonOf(reported.saves.Events()), "AccessViolation");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "this run: it could not be loaded"));
    EXPECT_EQ(ReadSave(), damaged);

    // The next scene goes on with the game state in memory, as after any failed write, and saves still leave
    // the file alone.
    auto nextScene = CopyOf(*system);
    reported.Clear();
    nextScene->LoadFile();
    EXPECT_TRUE(reported.loads.Events().empty());
    EXPECT_EQ(nextScene->SaveData()->Stars(), 3);
    EXPECT_EQ(nextScene->SaveData()->SuccessfulFlights(), 2);
    // The refusal is carried over with the state: a copy that forgot it would write over the file
    // here.
    nextScene->SaveFile();
    EXPECT_EQ(ReasonOf(reported.saves.Events()), "AccessViolation");
    EXPECT_EQ(log.Count(LogLevel::Error), 4u) << "the load's two, and one for each refused save";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "this run: it could not be loaded"));
    EXPECT_EQ(ReadSave(), damaged);
}

TEST(SaveSystem, SuppressedSavesLeaveTheFileUntouchedUntilTheNextBeginPlay) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    WriteSave(SaveOfVersion(4));
    const Bytes before = ReadSave();
    auto system = Configured();
    system->LoadFile();
    system->SaveData()->SetDay(30);
    system->SetSuppressSaves(true);
    // Started after the load, whose own lines would otherwise break the check for an empty log.
    Tests::LogCapture log;

    system->SaveFile();
    EXPECT_EQ(ReadSave(), before);
    // A suppressed save is not a failed one, so it neither reports an event nor logs anything.
    EXPECT_TRUE(reported.saves.Events().empty());
    EXPECT_TRUE(log.Records().empty());

    system->BeginPlay();
    EXPECT_FALSE(system->SuppressSaves());
    system->SaveFile();
    // The file held day 7 and the change to 30 was only held back, not dropped, so the first
    // allowed save writes different bytes.
    EXPECT_NE(ReadSave(), before);
}

TEST(SaveSystem, AFullDiskKeepsTheFileAndAnEmptyFileIsRemoved) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    Tests::FileSystemHooksReset hooks;
    WriteSave(SaveOfVersion(4));
    auto system = Configured();
    system->LoadFile();
    // Lets the system write its own file first, so the size taken below is what it needs for this
    // state and not the size of the file made by the fixture.
    system->SaveFile();
    const Bytes written = ReadSave();

    // Exactly the room the file needs is enough; a byte less is not, and the file on disk stays as it was.
    Engine::FileSystem::SetFreeSpaceOverrideForTests(written.size());
    system->SaveFile();
    EXPECT_TRUE(reported.saves.Events().empty());
    Engine::FileSystem::SetFreeSpaceOverrideForTests(written.size() - 1);
    // The changed day makes a wrongly completed write visible, as the bytes on disk would then
    // differ from those kept in written.
    system->SaveData()->SetDay(8);
    Tests::LogCapture log;
    system->SaveFile();
    EXPECT_EQ(ReasonOf(reported.saves.Events()), "DiskFull");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line for one failed save";
    EXPECT_EQ(ReadSave(), written);

    // A copy for the next scene goes on with the unwritten state and removes an empty file the disk holds.
    WriteSave({});
    reported.Clear();
    auto empty = CopyOf(*system);
    empty->LoadFile();
    // Day 8 was never written, so it can only come from the state the two copies share.
    EXPECT_EQ(empty->SaveData()->Day(), 8);
    empty->SaveFile();
    EXPECT_EQ(ReasonOf(reported.saves.Events()), "DiskFull");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Disk full."));
    EXPECT_FALSE(Engine::FileSystem::Exists(SaveSystem::SaveFileLocation()));
}

TEST(SaveSystem, AfterAFailedSaveTheNextLoadGoesOnWithTheStateInMemory) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    Tests::FileSystemHooksReset hooks;
    WriteSave(SaveOfVersion(4, 3));
    // The state has to pass between menu and flight through what copies of this one object share,
    // since neither is copied from the other.
    auto authored = Configured(); // the configured asset; each world works in a copy
    auto menu = CopyOf(*authored);
    menu->LoadFile();
    menu->SaveData()->SetDay(9);
    // The fault strikes at the rename, the step that would put the new file in place. The old file
    // with day 3 therefore stays readable, and a load that simply read it would lose day 9.
    Engine::FileSystem::SetAtomicWriteFaultForTests(Engine::AtomicWriteFault{Engine::AtomicWriteStep::Rename, EIO});
    Tests::LogCapture log;
    menu->SaveFile();
    ASSERT_EQ(ReasonOf(reported.saves.Events()), "IoError");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Streaming save data to disk failed"));
    reported.Clear();

    auto flight = CopyOf(*authored);
    flight->LoadFile();
    // Compares pointers: the second scene holds the very same object, not an equal one.
    EXPECT_EQ(flight->SaveData(), menu->SaveData()) << "the older file is not read over it";
    EXPECT_EQ(flight->SaveData()->Day(), 9);
    EXPECT_TRUE(reported.loads.Events().empty());

    // Without the fault the save goes through, which also ends the state in which loads prefer
    // memory over the file.
    Engine::FileSystem::SetAtomicWriteFaultForTests(std::nullopt);
    flight->SaveFile();
    EXPECT_TRUE(reported.saves.Events().empty());
    auto next = CopyOf(*authored);
    next->LoadFile();
    // A different object with the same day shows that the data came from disk this time.
    EXPECT_NE(next->SaveData(), menu->SaveData()) << "once written, the file is read again";
    EXPECT_EQ(next->SaveData()->Day(), 9);
}

TEST(SaveSystem, ALegacyFileIsImportedWhenTheSaveFileDidNotOpen) {
    Tests::StackTracesOff quick;
    Reported reported;
    class FakeLegacyFactory final : public Source::Saves::Factories::ISaveDataFactory {
    public:
        // Ignores the file it is given, so the three bytes written as the legacy file need no
        // valid format. It returns format 3 data, so the load still has to migrate it to version
        // 4, and day 21 must survive that step.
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

    auto unconfigured = Configured();
    Tests::LogCapture log;
    unconfigured->LoadFile();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no legacy reader is configured"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to read file index header"));
    // Without a legacy reader the load falls back to a fresh game, which starts on day 1.
    EXPECT_EQ(unconfigured->SaveData()->Day(), 1);

    auto system = Configured();
    system->legacySaveDataFactory = std::make_shared<FakeLegacyFactory>();
    system->LoadFile();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Found legacy save file. Loading from there"));
    EXPECT_EQ(system->SaveData()->Version(), 4);
    EXPECT_EQ(system->SaveData()->Day(), 21);
    EXPECT_FALSE(system->IsFirstTimePlayer());
}

TEST(SaveSystem, EachWorldWorksInItsOwnCopyWhichBeginsWithSavesAllowed) {
    Tests::TempDataFolder data;
    Source::Saves::RegisterSaveTypes();
    auto authored = Configured();
    // Set on the authored object on purpose: a copy that took the flag over would not write the
    // file checked at the end.
    authored->SetSuppressSaves(true);
    Tests::BootedWorld booted({}, {authored});
    Engine::Ref<SaveSystem> copy = booted.world->GetSubsystem<SaveSystem>();
    ASSERT_TRUE(copy);
    // The world must hand out a copy. Loading into the authored object would carry one world's
    // game into the next.
    EXPECT_NE(copy.Get(), authored.get());
    EXPECT_TRUE(copy->HasBegunPlaying());
    EXPECT_FALSE(copy->SuppressSaves()) << "a flag set before never carries into a new world";
    copy->LoadFile();
    copy->SaveFile();
    EXPECT_TRUE(Engine::FileSystem::Exists(SaveSystem::SaveFileLocation()));
    EXPECT_EQ(authored->SaveData(), nullptr) << "the authored asset never changes";
}

TEST(SaveSystem, ReadsItsTablesFromTheAssetByName) {
    Tests::TempDir folder;
    // The data folder is shared by the whole process, so the old one is kept here and put back at
    // the end.
    auto previous = Engine::Resources::GetDataFolder();
    Engine::Resources::SetDataFolder(folder.Path());
    Source::Saves::RegisterSaveTypes();
    // The asset refers to migrators by name, so the name must be registered before the asset is
    // loaded.
    SaveSystem::RegisterMigrator("DayCarryingToV4", [] { return std::make_shared<DayCarryingMigrator<SaveDataV4>>(); });
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder / "Saves.json") << R"({"type": "SaveSystem", "currentSaveVersion": 4,
        "saveDataFactories": [{"version": 3, "factory": "SaveDataV3Factory"}, {"version": 4, "factory": "SaveDataV4Factory"}],
        "migrationPaths": [{"sourceVersion": 3, "migrator": "DayCarryingToV4"}]})";
    std::ofstream(folder / "BadSaves.json") << R"({"type": "SaveSystem",
        "saveDataFactories": [{"version": 4, "factory": "SaveDataV9Factory"}]})";
    {
        // The inner block ends the engine and the temporary data before the resource folder is
        // switched back.
        Tests::HeadlessEngine engine;
        Tests::TempDataFolder data;
        std::shared_ptr<SaveSystem> system = Engine::Resources::Load<SaveSystem>("Saves");
        ASSERT_TRUE(system);
        ASSERT_EQ(system->saveDataFactories.size(), 2u);
        EXPECT_EQ(system->saveDataFactories[0].version, 3);
        ASSERT_EQ(system->migrationPaths.size(), 1u);
        SaveDataV3 format3;
        format3.SetDay(12);
        // Called for the file it leaves at the save path; the returned copy is not needed. Loading
        // it goes through both tables: the version 3 factory reads it, then the registered
        // migrator brings it to version 4 with day 12.
        Tests::WriteAndRead(format3, 3);
        system->LoadFile();
        EXPECT_EQ(system->SaveData()->Version(), 4);
        EXPECT_EQ(system->SaveData()->Day(), 12);
        try {
            Engine::Resources::Load<SaveSystem>("BadSaves");
            // Reached only when the bad asset loads without an error. It records a failure and
            // does not throw, so the handler below is not entered by it.
            ADD_FAILURE() << "no error";
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find("unknown factory \"SaveDataV9Factory\""), std::string::npos)
                << error.what();
        }
    }
    Engine::Resources::SetDataFolder(previous);
}

TEST(SaveSystem, MisuseIsRefusedWithTheFix) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    auto system = Configured();
    // LoadFile has not been called yet, so there is no save data to write or to ask. Both calls
    // report this with an exception.
    EXPECT_THROW(system->SaveFile(), Ovreline::Core::Exceptions::GameException);
    EXPECT_THROW(system->IsFirstTimePlayer(), Ovreline::Core::Exceptions::GameException);
    // Removes the factory for version 4, the last in the table. Even a new game needs it to create
    // its data, so the load throws to its caller and does not treat this as a failed file.
    system->saveDataFactories.pop_back();
    try {
        system->LoadFile();
        ADD_FAILURE() << "no throw";
    } catch (const Ovreline::Core::Exceptions::GameException& error) {
        EXPECT_STREQ(error.what(),
                     "The save system has no factory for its current save version 4: add one to saveDataFactories");
    }
}

TEST(SaveFailure, TellsTheReasonOfASaveGameExceptionAndUnexpectedErrorOtherwise) {
    const SaveFailure full(std::make_exception_ptr(SaveGameException("Disk full.", Reason::DiskFull)));
    EXPECT_EQ(full.Reason(), Reason::DiskFull);
    EXPECT_EQ(full.Message(), "Disk full.\nReason: DiskFull");
    EXPECT_NE(full.StackTrace(), "") << "where the failure was caught";
    // Stack traces are switched off only here, because the check above needs one. Moving this to
    // the top of the test would leave that trace empty.
    Tests::StackTracesOff quick;
    const SaveFailure other(std::make_exception_ptr(Source::Saves::Migrations::SaveMigrationException("no path")));
    EXPECT_EQ(other.Reason(), Reason::UnexpectedError);
    EXPECT_EQ(other.Message(), "no path");
    // A null exception pointer is accepted and counts as an unexpected error.
    EXPECT_EQ(SaveFailure(nullptr).Reason(), Reason::UnexpectedError);
}

namespace {

/// Makes `grants` grants in the frame it is told to, each followed by the save-after-grant call.
struct Granter : Engine::Component {
    std::shared_ptr<SaveSystem> saves;
    int grants = 0;
    void OnFrame() override {
        // Counts down to 0, so frames after this one grant nothing until a test sets the number
        // again.
        for (; grants > 0; --grants) {
            saves->SaveData()->SetStars(saves->SaveData()->Stars() + 1);
            saves->SaveAfterGrant();
        }
    }
};

/// Counts the writes of the save file while alive.
struct WriteCounter {
    // An atomic write ends with a rename onto the save path, so counting those renames counts
    // writes, and renames to other paths are left out. Returning 0 lets the call go ahead.
    WriteCounter() {
        Engine::FileSystem::SetFaultHook(
            [this](Engine::FileCall call, const std::filesystem::path& path, const std::filesystem::path& to) {
                writes += call == Engine::FileCall::Rename && to == SaveSystem::SaveFileLocation() ? 1 : 0;
                (void)path;
                return 0;
            });
    }
    // Clears the hook because it holds a pointer to this object. FileSystem has one hook, so a
    // counter replaces any set before it, and copying is disabled since a copy would not be the
    // object the hook counts in.
    ~WriteCounter() { Engine::FileSystem::SetFaultHook({}); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    int writes = 0;
};

std::int32_t StarsOnDisk() {
    // Opens the file on its own, apart from any SaveSystem, so the number is what the disk holds
    // and not what is in memory.
    SaveFile file(4);
    if (!file.Open()) {
        // Tells a file that does not open from a game with 0 stars.
        return -1;
    }
    return SaveDataV4(file).Stars();
}

} // namespace

// A kill right after the frame of a grant keeps it: grants of one frame are written once, at its end.
TEST(SaveSystem, GrantsOfAFrameAreWrittenOnceBeforeTheNextFrame) {
    Tests::HeadlessEngine engine;
    Tests::TempDataFolder data;
    auto saves = Configured();
    saves->LoadFile();
    // Puts the fresh game on disk before the counter exists, so this write is not part of the
    // counts below.
    saves->SaveFile();
    auto granter = engine.Create("Shop")->AddComponent<Granter>();
    granter->saves = saves;
    WriteCounter counter;

    granter->grants = 3;
    engine.StepFrames(1);
    // The three calls in one frame only mark a write as pending. It is made once when the frame
    // ends, after the third grant, so the file already has all 3 stars.
    EXPECT_EQ(counter.writes, 1) << "three grants, one write";
    EXPECT_EQ(StarsOnDisk(), 3) << "on disk before the next frame";
    EXPECT_FALSE(saves->GrantWritePending());
    engine.StepFrames(2);
    EXPECT_EQ(counter.writes, 1) << "nothing more to write";

    // The writer set by the game mode makes the write; outside a frame it is made at once.
    int written = 0;
    // Replaces the default write, so each use can be counted apart from the renames.
    saves->SetGrantWriter([&] {
        ++written;
        saves->SaveFile();
    });
    // Two grants in a frame use the writer once. The call after the frame has no frame end to wait
    // for and uses it again at once. That makes written 2, and with the first write of this test
    // the counter reaches 3.
    granter->grants = 2;
    engine.StepFrames(1);
    saves->SaveData()->SetStars(10);
    saves->SaveAfterGrant();
    EXPECT_EQ(written, 2);
    EXPECT_EQ(StarsOnDisk(), 10);
    EXPECT_EQ(counter.writes, 3);
}

// A read error that passes must not cost the game of this run: a later load goes on with the game in memory and
// saves it; only a first load that fails starts fresh, and then nothing is saved over the file until it reads.
TEST(SaveSystem, AReadErrorAfterTheGameWasLoadedKeepsTheGameInMemory) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset hooks;
    Reported reported;
    WriteSave(SaveOfVersion(4, 5));
    // A result other than 0 from the hook makes the call fail with that error number. Just reads
    // of the save path are hit, so writes and other files work as usual. The number is captured by
    // value because the hook stays in place after this lambda returns.
    const auto failReads = [](int errorNumber) {
        Engine::FileSystem::SetFaultHook(
            [errorNumber](Engine::FileCall call, const std::filesystem::path& path, const std::filesystem::path&) {
                return call == Engine::FileCall::Read && path == SaveSystem::SaveFileLocation() ? errorNumber : 0;
            });
    };
    for (int errorNumber : {EIO, EACCES}) {
        SCOPED_TRACE(strerrorname_np(errorNumber));
        // A new system for each error number, so no game in memory is left over from the round
        // before.
        auto authored = Configured();
        auto menu = CopyOf(*authored);
        menu->LoadFile();
        menu->SaveData()->SetDay(6);
        menu->SaveFile();
        menu->SaveData()->SetStars(4); // stored by the next scene's destruction, not yet written
        failReads(errorNumber);
        Tests::LogCapture log;
        auto flight = CopyOf(*authored);
        flight->LoadFile();
        // The same object as in the menu scene, so changes made after the last save are kept along
        // with the saved ones.
        EXPECT_EQ(flight->SaveData(), menu->SaveData());
        EXPECT_EQ(flight->SaveData()->Day(), 6);
        EXPECT_FALSE(flight->IsFirstTimePlayer());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, SaveSystem::SaveFileLocation().string() + " could not be read"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, strerrorname_np(errorNumber)));
        // Reads work again before the save, and the save goes through because this game had once
        // been loaded from the file.
        Engine::FileSystem::SetFaultHook({});
        flight->SaveFile();
        EXPECT_TRUE(reported.saves.Events().empty());
        EXPECT_EQ(StarsOnDisk(), 4);
        reported.Clear();
    }

    // No game in memory yet: a fresh game, and the file is left alone until a load reads it.
    WriteSave(SaveOfVersion(4, 5));
    const Bytes before = ReadSave();
    // A new system again, so the copies made from it start without a game in memory and the first
    // load cannot fall back on one.
    auto authored = Configured();
    auto first = CopyOf(*authored);
    failReads(EIO);
    Tests::LogCapture log;
    first->LoadFile();
    EXPECT_TRUE(first->IsFirstTimePlayer());
    // Refused, because writing the fresh game would replace a save that was not readable but may
    // still be good.
    first->SaveFile();
    auto second = CopyOf(*authored);
    second->LoadFile(); // still failing: the fresh game goes on, and the file stays
    second->SaveFile();
    Engine::FileSystem::SetFaultHook({});
    EXPECT_EQ(ReadSave(), before);
    auto third = CopyOf(*authored);
    third->LoadFile();
    EXPECT_EQ(third->SaveData()->Day(), 5) << "the player's game, once it can be read";
    // The refusal ends with the successful read, so this save goes through and adds no third
    // failure to the list.
    third->SaveFile();
    EXPECT_EQ(ReasonOf(reported.saves.Events()), "IoError, IoError") << "the two refused saves";
    // The failed loads add no error line of their own, so the count matches the two refused saves.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "could be read this time"));
}

// Something other than a file at the save's path (a FIFO would hold a blocking read for ever) is reported, left
// alone, and never written over.
TEST(SaveSystem, AFifoAtTheSavePathIsNeitherWaitedOnNorReplaced) {
    Tests::StackTracesOff quick;
    Tests::TempDataFolder data;
    Reported reported;
    // The test ends here if the FIFO cannot be made, since without it the load would just see a
    // new game.
    ASSERT_EQ(::mkfifo(SaveSystem::SaveFileLocation().c_str(), 0600), 0);
    auto system = Configured();
    Tests::LogCapture log;
    system->LoadFile();
    EXPECT_TRUE(system->IsFirstTimePlayer());
    EXPECT_EQ(ReasonOf(reported.loads.Events()), "NotAFile");
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, SaveSystem::SaveFileLocation().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it is a FIFO, not a regular file"));
    system->SaveFile();
    // The save reports the same reason as the load, so a caller sees why nothing was written.
    EXPECT_EQ(ReasonOf(reported.saves.Events()), "NotAFile");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line for the refused save";
    struct stat info {};
    ASSERT_EQ(::stat(SaveSystem::SaveFileLocation().c_str(), &info), 0);
    // Checks the type and not just that something exists: a rename over the path would have left a
    // regular file there.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The FIFO is not moved aside either, unlike a file whose contents cannot be read.
    EXPECT_TRUE(KeptAside(data).empty());
}
