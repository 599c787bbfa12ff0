/*
 * Loads the game's save and writes it back, and settles what becomes of the file and the running
 * game when either fails. `LoadFile` imports a legacy save or asks the factory of the file's
 * version for the data, then migrates it step by step to the current version; failing that, it
 * takes the game in memory or a new one. `SaveFile` stores the data into the chunk table and
 * writes that. Copies of one configured system share `UnsavedState`: through it a failed load can
 * bar later saves from the file, and a failed save hands its game to the next load. `LoadFile` has
 * to come first.
 */
#include "Source/Saves/SaveSystem.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileError.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Events/LoadingSaveFailedEvent.h"
#include "Source/Saves/Events/SavingSaveFailedEvent.h"
#include "Source/Saves/Factories/LegacySaveDataFactory.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/Migrations/SaveMigrationException.h"
#include "Source/Saves/Migrations/SaveMigrators.h"
#include "Source/Saves/SaveGameException.h"

namespace Source::Saves {

using Engine::Format;
using Reason = SaveGameException::Reason;

/// The game state of a save that could not be written, kept for the next load. Shared by every copy of one
/// configured save system, so it outlives the world whose save failed.
struct SaveSystem::UnsavedState {
    // Set together with `saveData` when a save is refused or fails, and emptied by the next one
    // that succeeds. The two belong together, since the file's chunk table holds the very
    // compounds the data works in.
    std::shared_ptr<Model::SaveFile> saveFile;
    std::shared_ptr<Data::ISaveData> saveData;
    // A legacy save was imported: it moves to its backup name after the first save that writes the game.
    bool legacyImported = false;
    // Why nothing may be saved over the file on disk this run (it could not be read, nor moved aside); empty:
    // saves may write.
    std::string keepFileReason;
    // How a refused save reports itself: why the file could not be read, else access denied.
    Reason keepFileCause = Reason::AccessViolation;
    // The game of the last load or save that succeeded this run: a later load that fails for a reason that may
    // pass goes on with it rather than with a new game.
    std::shared_ptr<Model::SaveFile> inMemoryFile;
    std::shared_ptr<Data::ISaveData> inMemoryData;
    // The file could not be read at the first load for a reason that may pass: each load tries it again, and
    // saves leave it alone until one succeeds.
    bool retryRead = false;
};

namespace {

/// Logs the exception being handled, after `context`.
void LogCurrentException(std::string_view context) {
    // The bare `throw` raises the exception now being handled, so this may be called only from
    // inside a catch block; elsewhere it would end the program.
    try {
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, context);
    } catch (...) {
        Engine::Log::Error(Format("{0}: an exception of unknown type", context));
    }
}

/// Whether the device refused the file (access denied, an input/output error, a read-only or full volume, no
/// regular file at the path) rather than the game failing. On a load this says nothing about the file's bytes: it
/// may pass, so the file is neither moved nor written over, and the next run reads it again.
bool RefusedByDevice(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SaveGameException& error) {
        // FileCorrupt and FileEmpty fall to the default, as they speak of the file's content, and
        // so do SaveSystem and UnexpectedError. A failure of another exception type also counts as
        // not refused.
        switch (error.ExceptionReason()) {
        case Reason::AccessViolation:
        case Reason::IoError:
        case Reason::ReadOnly:
        case Reason::NotAFile:
        case Reason::DiskFull:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

/// The message of the failure, with its causes.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return Engine::DescribeWithCauses(error);
    } catch (...) {
        return "an exception of unknown type";
    }
}

/// The reason of a save system failure; UnexpectedError for any other.
Reason ReasonOfFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SaveGameException& error) {
        return error.ExceptionReason();
    } catch (...) {
        return Reason::UnexpectedError;
    }
}

/// The failure and its causes on one line.
std::string DescribeOnOneLine(const std::exception_ptr& failure) {
    std::string text = Describe(failure);
    // The exception's text has a line break before its reason, so "No room\nReason: DiskFull"
    // becomes "No room Reason: DiskFull" and fits in one log entry.
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

/// One log line for a failure the device caused (no stack trace: nothing in the game went wrong); the error and
/// its stack trace for any other.
void LogFailure(const std::exception_ptr& failure, std::string_view context) {
    if (RefusedByDevice(failure)) {
        Engine::Log::Error(Format("{0}: {1}", context, DescribeOnOneLine(failure)));
        return;
    }
    // Rethrown only to make the stored failure the current exception again, which
    // `LogCurrentException` relies on.
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        LogCurrentException(context);
    }
}

// Names with the functions that make their objects, in order of registration; a vector keeps that
// order for the list of choices in `Make`'s error.
template <class T>
using Makers = std::vector<std::pair<std::string, std::function<std::shared_ptr<T>()>>>;

// The table is a local static, built at the first call, so a registration made during static
// initialisation finds it ready whatever order the source files are initialised in.
Makers<Factories::ISaveDataFactory>& FactoryNames() {
    static Makers<Factories::ISaveDataFactory> names{
        {"LegacySaveDataFactory", [] { return std::make_shared<Factories::LegacySaveDataFactory>(); }},
        {"SaveDataV1Factory", [] { return std::make_shared<Factories::SaveDataV1Factory>(); }},
        {"SaveDataV2Factory", [] { return std::make_shared<Factories::SaveDataV2Factory>(); }},
        {"SaveDataV3Factory", [] { return std::make_shared<Factories::SaveDataV3Factory>(); }},
        {"SaveDataV4Factory", [] { return std::make_shared<Factories::SaveDataV4Factory>(); }},
    };
    return names;
}

Makers<Migrations::ISaveMigrator>& MigratorNames() {
    static Makers<Migrations::ISaveMigrator> names{
        {"LegacyToV1Migrator", [] { return std::make_shared<Migrations::LegacyToV1Migrator>(); }},
        {"V1ToV2Migrator", [] { return std::make_shared<Migrations::V1ToV2Migrator>(); }},
        {"V2ToV3Migrator", [] { return std::make_shared<Migrations::V2ToV3Migrator>(); }},
        {"V3ToV4Migration", [] { return std::make_shared<Migrations::V3ToV4Migration>(); }},
    };
    return names;
}

// A known name gets the new maker in its old place, so a name occurs once and the last
// registration wins.
template <class T>
void Register(Makers<T>& makers, std::string name, std::function<std::shared_ptr<T>()> make) {
    for (auto& entry : makers) {
        if (entry.first == name) {
            entry.second = std::move(make);
            return;
        }
    }
    makers.emplace_back(std::move(name), std::move(make));
}

// Makes the object whose name stands under `key`. An unknown name fails with the known ones
// listed, or "none" for an empty table; `Fail` has to leave by an exception, since no return
// follows it.
template <class T>
std::shared_ptr<T> Make(const Makers<T>& makers, const Engine::JsonReader& fields, std::string_view key,
                        std::string_view kind) {
    std::string name;
    fields.Require(key, name);
    for (const auto& [known, make] : makers) {
        if (known == name) {
            return make();
        }
    }
    std::string choices;
    for (const auto& entry : makers) {
        choices += (choices.empty() ? "" : ", ") + entry.first;
    }
    fields.Fail(key, Format("unknown {0} \"{1}\" (known: {2})", kind, name, choices.empty() ? "none" : choices));
}

} // namespace

// The shared state exists from the start, and the other methods use `unsaved` without testing it
// for null.
SaveSystem::SaveSystem() : unsaved(std::make_shared<UnsavedState>()) {}

SaveSystem::~SaveSystem() {
    // The frame loop may still refer to this object when it dies between a grant and the end of
    // the frame. The runtime can already be gone, hence the test.
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) {
        runtime->Loop().RemoveSystem(*this);
    }
}

// The copy takes the configuration and shares `unsaved`, but not the open file, the save data, the
// grant writer or a pending write: it has to load for itself, and can then pick up a game that
// another copy failed to write.
SaveSystem::SaveSystem(const SaveSystem& other)
    : WorldSubsystem(other), currentSaveVersion(other.currentSaveVersion), saveDataFactories(other.saveDataFactories),
      migrationPaths(other.migrationPaths), legacySaveDataFactory(other.legacySaveDataFactory), unsaved(other.unsaved) {
}

// Names are looked up while `Read` runs, so a factory has to be registered before the
// configuration that names it is read; objects already made are not replaced.
void SaveSystem::RegisterFactory(std::string name, std::function<std::shared_ptr<Factories::ISaveDataFactory>()> make) {
    Register(FactoryNames(), std::move(name), std::move(make));
}

void SaveSystem::RegisterMigrator(std::string name, std::function<std::shared_ptr<Migrations::ISaveMigrator>()> make) {
    Register(MigratorNames(), std::move(name), std::move(make));
}

void SaveSystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    fields.Read("currentSaveVersion", currentSaveVersion);
    // A list that is present replaces the earlier one as a whole rather than adding to it; an
    // absent one leaves the earlier entries as they are. The same holds for the migration paths
    // below.
    if (fields.Has("saveDataFactories")) {
        saveDataFactories.clear();
        fields.ReadObjects("saveDataFactories", [this](const Engine::JsonReader& row, std::size_t) {
            SaveDataConfig config;
            row.Require("version", config.version);
            config.factory = Make(FactoryNames(), row, "factory", "factory");
            saveDataFactories.push_back(std::move(config));
        });
    }
    if (fields.Has("migrationPaths")) {
        migrationPaths.clear();
        fields.ReadObjects("migrationPaths", [this](const Engine::JsonReader& row, std::size_t) {
            MigrationDataConfig config;
            row.Require("sourceVersion", config.sourceVersion);
            config.migrator = Make(MigratorNames(), row, "migrator", "migrator");
            migrationPaths.push_back(std::move(config));
        });
    }
    if (fields.Has("legacySaveDataFactory")) {
        legacySaveDataFactory = Make(FactoryNames(), fields, "legacySaveDataFactory", "factory");
    }
}

std::filesystem::path SaveSystem::SaveFileLocation() {
    return Engine::DataFolder::Path() / (std::string(SaveFileName()) + ".save");
}

std::filesystem::path SaveSystem::LegacySaveFileLocation() {
    return Factories::LegacySaveDataFactory::SaveFileLocation();
}

bool SaveSystem::IsFirstTimePlayer() const {
    if (!saveData) {
        throw Ovreline::Core::Exceptions::GameException(
            "SaveSystem::IsFirstTimePlayer was asked before any save data exists: call LoadFile "
            "first");
    }
    return saveData->IsFirstTimePlayer();
}

void SaveSystem::BeginPlay() {
    WorldSubsystem::BeginPlay();
    suppressSaves = false;
}

void SaveSystem::OnDestroyed() {
    WorldSubsystem::OnDestroyed();
    // A grant of the current frame is written now, because this object leaves the loop on the next
    // line and its `EndFrame` would not come. The file is closed last, after that write.
    WritePendingGrant();
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) {
        runtime->Loop().RemoveSystem(*this);
    }
    CloseSaveFile();
}

// Gathers the grants of a frame into one write: with three calls in a frame, the first joins the
// loop, the other two return at once, and `EndFrame` writes once. Outside a frame no `EndFrame` is
// due, so the write happens immediately.
void SaveSystem::SaveAfterGrant() {
    if (grantWritePending) {
        return;
    }
    // Set before either branch, as `WritePendingGrant` does nothing while it is false.
    grantWritePending = true;
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    if (runtime != nullptr && runtime->Loop().IsInFrame()) {
        runtime->Loop().AddSystem(*this);
    } else {
        WritePendingGrant();
    }
}

void SaveSystem::EndFrame() {
    // Leaves the loop before writing, so that this is a single call per request and a grant made
    // during the write can join again without being removed here.
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) {
        runtime->Loop().RemoveSystem(*this);
    }
    WritePendingGrant();
}

void SaveSystem::WritePendingGrant() {
    if (!grantWritePending) {
        return;
    }
    // Cleared before the write, so a grant that the writer itself causes is taken as a new request
    // instead of being dropped as already pending.
    grantWritePending = false;
    if (grantWriter) {
        // The writer stores the game state first; it ends in SaveFile.
        const std::function<void()> writer = grantWriter;
        // Called through a copy, which stays alive even if the call replaces or clears
        // `grantWriter`; the function would otherwise be destroyed while running.
        writer();
    } else {
        SaveFile();
    }
}

void SaveSystem::CloseSaveFile() {
    if (saveFile) {
        saveFile->CloseFileStream();
    }
}

void SaveSystem::LoadFile() {
    // Looked up before anything is touched: the fallback at the end of a failed load needs this
    // factory, and a missing one is a configuration error, not a fault of the file.
    Factories::ISaveDataFactory* fresh = GetSaveFactory(currentSaveVersion);
    if (fresh == nullptr) {
        throw Ovreline::Core::Exceptions::GameException(
            Format("The save system has no factory for its current save version {0}: add one to "
                   "saveDataFactories",
                   currentSaveVersion));
    }
    // A game waiting to be written is newer than the file, so the file is not even opened. While
    // `retryRead` is set the file has yet to be read this run, so it gets another try first and
    // the waiting game serves as the fallback.
    if (unsaved->saveData && !unsaved->retryRead) {
        Engine::Log::Warning("The last save could not be written: going on with the game state in memory instead "
                             "of the older save file");
        saveFile = unsaved->saveFile;
        saveData = unsaved->saveData;
        return;
    }

    const std::string path = SaveFileLocation().string();
    Engine::FileSystem::RemoveStaleTemporaries(SaveFileLocation());
    // A new object for each attempt, so a failed one leaves the file objects kept in `unsaved` as
    // they were.
    saveFile = std::make_shared<Model::SaveFile>(currentSaveVersion);
    // This load judges the file afresh. `retryRead` is not reset with these, because the code
    // below must still know that earlier loads were refused.
    unsaved->keepFileReason.clear();
    unsaved->keepFileCause = Reason::AccessViolation;
    unsaved->legacyImported = false;
    // Can hold two failures: an unreadable index, then a failure of the new or legacy game loaded
    // in its place. The events wait until the end, when the file and the data are settled, so
    // their handlers meet the final state.
    std::vector<std::exception_ptr> failures;
    try {
        saveFile->Open();
        // An empty file makes `Open` throw instead, and a missing one fails the size test, so
        // neither comes here. After this the load goes on as if there were no save.
        if (!saveFile->Loaded() && saveFile->SaveFileExists(true)) {
            // A file with content whose index cannot be read: the player's progress may still be in it.
            failures.emplace_back(std::make_exception_ptr(SaveGameException(
                "Failed to read file index header. Cannot load save file (possibly corrupted).", Reason::FileCorrupt)));
            KeepUnloadableFile("its index cannot be read");
        }
        // The legacy save is considered only when the current file gave nothing, so an old file
        // left beside a readable save does not replace it.
        const bool legacy = !saveFile->Loaded() && Engine::FileSystem::Exists(LegacySaveFileLocation());
        if (legacy && legacySaveDataFactory) {
            Engine::Log::Info("Found legacy save file. Loading from there");
            HandleLegacyLoad();
        } else {
            if (legacy) {
                Engine::Log::Warning("A legacy save file exists, but no legacy reader is configured: it is left alone");
            }
            Engine::Log::Info("Loading from NBT");
            HandleFileLoad();
            // Asked after the factory has read its chunks, since damage shows only when a chunk is
            // parsed. The copy has to be made now, before a later save replaces the file with one
            // lacking those parts.
            if (saveFile->HasDamagedChunks()) {
                KeepDamagedCopy();
            }
        }
    } catch (...) {
        failures.emplace_back(std::current_exception());
        const bool unwritten = unsaved->saveData != nullptr;
        // Going on with a game in memory is right only for a file that may become readable again;
        // a corrupt one goes to the branches below, which move it out of the way. The newest
        // failure decides, as it is the one that ended the load.
        if (RefusedByDevice(failures.back()) && (unwritten || unsaved->inMemoryData)) {
            // The game in memory is newer than the file, or the only one this run has.
            Engine::Log::Warning(
                Format("The save file {0} could not be read ({1}): the game goes on with the game "
                       "in memory{2}",
                       path, DescribeOnOneLine(failures.back()),
                       unsaved->retryRead ? ", without saving over the file" : ", and the next save writes it"));
            // A game that could not be written is preferred, being newer than the one of the last
            // success. Because of the early return at the top, one exists here only while
            // `retryRead` is set.
            saveFile = unwritten ? unsaved->saveFile : unsaved->inMemoryFile;
            saveData = unwritten ? unsaved->saveData : unsaved->inMemoryData;
            // The reason was cleared at the top, so it is set again while the file has not been
            // read once this run. Otherwise it stays empty: the game in memory came from an
            // earlier success and may be written over the file.
            if (unsaved->retryRead) {
                unsaved->keepFileReason = DescribeOnOneLine(failures.back());
                unsaved->keepFileCause = ReasonOfFailure(failures.back());
            }
            saveFile->CloseFileStream();
            for (const std::exception_ptr& failure : failures) {
                Events::LoadingSaveFailedEvent(failure).Call();
            }
            return;
        }
        // True for a first refusal with no game to fall back on, such as AccessViolation on a file
        // with content. FileCorrupt gives false, and so does a file already moved aside or one
        // that could not be moved, whose reason is then set.
        const bool keptForNow =
            unsaved->keepFileReason.empty() && saveFile->SaveFileExists(true) && RefusedByDevice(failures.back());
        if (keptForNow) {
            unsaved->keepFileReason = DescribeOnOneLine(failures.back());
            unsaved->keepFileCause = ReasonOfFailure(failures.back());
            unsaved->retryRead = true;
            Engine::Log::Warning(Format("The save file {0} could not be loaded and is left where it is; the game goes "
                                        "on in memory, without saving, and the next start tries it again. Reason: {1}",
                                        path, unsaved->keepFileReason));
        } else {
            LogFailure(failures.back(), Format("The save file {0} could not be loaded", path));
            // An empty reason means no earlier step of this load has tried and failed to move the
            // file; a missing or empty file holds no progress to keep.
            if (unsaved->keepFileReason.empty() && saveFile->SaveFileExists(true)) {
                KeepUnloadableFile(Describe(failures.back()));
            }
        }
        // Replaces whatever a half-finished load left in `saveData`, which may be data of an old
        // version whose migration failed.
        saveData = fresh->Get();
    }
    saveFile->CloseFileStream();
    if (failures.empty()) {
        if (unsaved->retryRead) {
            Engine::Log::Info(Format("The save file {0} could be read this time: the game goes on with it, and saves "
                                     "write it again",
                                     path));
            *unsaved = UnsavedState{};
        }
        // Only a load without failures becomes the fallback. A new game begun because the file
        // failed does not, so it cannot later pass for the player's progress.
        unsaved->inMemoryFile = saveFile;
        unsaved->inMemoryData = saveData;
    }
    for (const std::exception_ptr& failure : failures) {
        Events::LoadingSaveFailedEvent(failure).Call();
    }
}

void SaveSystem::HandleFileLoad() {
    if (!saveFile->Loaded()) {
        Engine::Log::Info("This is a new game! Creating fresh save data");
        // Gives a new game the current version, so that it takes the same path through the factory
        // as a file does; the factory then finds no chunks.
        saveFile->SetSaveVersionFromFile(currentSaveVersion);
    }
    // The version as it stood in the file picks the factory, so old data is first read in its own
    // format and only then migrated.
    const std::int32_t fileVersion = saveFile->SaveVersionFromFile();
    Factories::ISaveDataFactory* factory = GetSaveFactory(fileVersion);
    if (factory == nullptr) {
        throw SaveGameException(
            Format("There is no factory defined for a save of version {0}. Cannot load save game.", fileVersion),
            Reason::SaveSystem);
    }
    std::shared_ptr<Data::ISaveData> data = factory->Get(*saveFile);
    if (!data) {
        throw SaveGameException(Format("The factory for save version {0} gave no save data", fileVersion),
                                Reason::SaveSystem);
    }
    saveData = std::move(data);
    Engine::Log::Info(
        Format("Read save data for version {0}. Current version is {1}", fileVersion, currentSaveVersion));
    // A new game needs no migration, and its version was set to the current one above.
    if (saveFile->Loaded() && fileVersion != currentSaveVersion) {
        Engine::Log::Info("Save data needs migration!");
        saveData = HandleSaveMigration(saveData);
    }
}

void SaveSystem::HandleLegacyLoad() {
    std::shared_ptr<Data::ISaveData> legacy = legacySaveDataFactory->Get(*saveFile);
    // Asked before the data is moved into the migration. Data of a first-time player holds nothing
    // worth retiring the legacy file for.
    const bool imported = legacy && !legacy->IsFirstTimePlayer();
    saveData = HandleSaveMigration(std::move(legacy));
    // Set only once the migration has returned: if it throws, the flag stays false and the legacy
    // file keeps its place.
    unsaved->legacyImported = imported;
}

// Takes the data over and raises it one migrator at a time. With steps for 1, 2 and 3 and a
// current version of 4, data of version 1 goes through all three; data already at 4 comes back
// untouched. A missing step throws, as does a step past the current version when no migrator
// starts from there.
std::shared_ptr<Data::ISaveData> SaveSystem::HandleSaveMigration(std::shared_ptr<Data::ISaveData> data) {
    if (!data) {
        throw Migrations::SaveMigrationException("There is no save data to migrate");
    }
    const std::int32_t start = data->Version();
    Engine::Log::Info(Format("Starting migration from {0} to {1}", start, currentSaveVersion));
    while (data->Version() != currentSaveVersion) {
        // Kept apart because `data` is moved into the migrator, yet its old version is needed for
        // the check and the message afterwards.
        const std::int32_t from = data->Version();
        Migrations::ISaveMigrator* migrator = GetMigratorForVersion(from);
        if (migrator == nullptr) {
            throw Migrations::SaveMigrationException(
                Format("Could not find a Migration Path from {0} to {1}. No migrator found for version {2}", start,
                       currentSaveVersion, from));
        }
        data = migrator->Migrate(std::move(data));
        // Versions only ever rise, so the loop ends however the table is configured.
        if (!data || data->Version() <= from) {
            throw Migrations::SaveMigrationException(
                Format("The migration from version {0} gave {1}: each step must return data of a higher version", from,
                       data ? Format("version {0}", data->Version()) : std::string("no data")));
        }
        Engine::Log::Info(Format("Migration succeeded to version {0}", data->Version()));
    }
    Engine::Log::Info(Format("Migration done. Returning file with version {0}", data->Version()));
    return data;
}

void SaveSystem::SaveFile() {
    grantWritePending = false; // this write serves the grants of the frame too
    // Comes before the test for missing data, so a suppressed save returns quietly even when
    // nothing has been loaded.
    if (suppressSaves) {
        return;
    }
    if (!saveData) {
        throw Ovreline::Core::Exceptions::GameException(
            "SaveSystem::SaveFile was called before any save data exists: call LoadFile first");
    }
    if (!saveFile) {
        saveFile = std::make_shared<Model::SaveFile>(currentSaveVersion);
    }
    // The load found a file it could neither use nor put aside, and writing now would destroy it.
    // The refusal is logged and raised as an event instead of being thrown, so callers go on
    // playing.
    if (!unsaved->keepFileReason.empty()) {
        const SaveGameException refused(Format("Nothing is saved over the save file {0} this run: {1}",
                                               SaveFileLocation().string(), unsaved->keepFileReason),
                                        unsaved->keepFileCause);
        Engine::Log::Error(DescribeOnOneLine(std::make_exception_ptr(refused)));
        // The game state stays in memory for the next scene, as after any failed write.
        unsaved->saveFile = saveFile;
        unsaved->saveData = saveData;
        Events::SavingSaveFailedEvent(std::make_exception_ptr(refused)).Call();
        return;
    }
    try {
        TryWriteSaveToDisk();
    } catch (...) {
        // Nothing is thrown to the caller here either: the game is kept for the next load, and
        // handlers of the event learn of the failure.
        LogFailure(std::current_exception(), Format("The game could not be saved to {0}", SaveFileLocation().string()));
        unsaved->saveFile = saveFile;
        unsaved->saveData = saveData;
        Events::SavingSaveFailedEvent(std::current_exception()).Call();
        return;
    }
    // Follows the successful write, so at least one file holds the progress at each moment. It
    // must also precede the reset of the shared state, which drops this flag.
    if (unsaved->legacyImported) {
        // The game is in the new save now; a failed move only leaves the legacy file beside it, never read again.
        Factories::LegacySaveDataFactory::MoveFile();
    }
    *unsaved = UnsavedState{};
    // What was just written becomes the fallback for a later load that the device refuses.
    unsaved->inMemoryFile = saveFile;
    unsaved->inMemoryData = saveData;
}

void SaveSystem::TryWriteSaveToDisk() {
    try {
        // The data has to enter the chunk table before `Save`, which writes just what the table
        // holds.
        saveData->StoreSaveData(*saveFile);
        saveFile->Save();
    } catch (const SaveGameException& error) {
        // The stream is closed on each way out, by success or exception, and the rethrow keeps the
        // original type so that the caller can still read the reason.
        saveFile->CloseFileStream();
        if (error.ExceptionReason() == Reason::DiskFull && !saveFile->SaveFileExists(true)) {
            saveFile->DeleteSaveFile(false); // an empty save file, left by an earlier failure
        }
        throw;
    } catch (...) {
        saveFile->CloseFileStream();
        throw;
    }
    saveFile->CloseFileStream();
}

// Gives the first entry of that version, so an earlier duplicate wins, and null when there is
// none. The pointer is borrowed from the configuration and lasts as long as its entry does.
Factories::ISaveDataFactory* SaveSystem::GetSaveFactory(std::int32_t version) const {
    for (const SaveDataConfig& config : saveDataFactories) {
        if (config.version == version) {
            return config.factory.get();
        }
    }
    return nullptr;
}

Migrations::ISaveMigrator* SaveSystem::GetMigratorForVersion(std::int32_t version) const {
    for (const MigrationDataConfig& config : migrationPaths) {
        if (config.sourceVersion == version) {
            return config.migrator.get();
        }
    }
    return nullptr;
}

namespace {

/// The save path + `suffix` + the time, with "-2", "-3"... when that name is taken; none after 100 tries.
std::optional<std::filesystem::path> FreeNameBeside(const std::filesystem::path& path, std::string_view suffix) {
    // Taken once, so the tries share one time and differ only in their number: with stamp S they
    // end in S, S-2, S-3 and so on up to S-100.
    const std::string stamp = Engine::FormatValue(Engine::DateTime::Now(), "yyyyMMdd-HHmmss");
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path aside = path;
        aside += Format("{0}{1}{2}", suffix, stamp, attempt == 1 ? std::string() : Format("-{0}", attempt));
        if (!Engine::FileSystem::Exists(aside)) {
            return aside;
        }
    }
    return std::nullopt;
}

} // namespace

// Afterwards either the path is free for a new save or `keepFileReason` is set, which makes
// `SaveFile` refuse; the old content is not overwritten in either case.
void SaveSystem::KeepUnloadableFile(std::string_view reason) {
    const std::filesystem::path path = SaveFileLocation();
    // The move is tried only with a free name, so a file kept earlier is not replaced; lacking a
    // name counts like a failed move.
    if (auto aside = FreeNameBeside(path, ".unloadable-"); aside && Engine::FileSystem::Move(path, *aside)) {
        Engine::Log::Warning(Format("The save file {0} could not be loaded ({1}) and was kept as {2}; the game goes on "
                                    "with a new save",
                                    path.string(), reason, aside->string()));
        return;
    }
    unsaved->keepFileReason = Format("it could not be loaded ({0}) nor moved aside", reason);
    Engine::Log::Error(Format("The save file {0} could not be loaded ({1}) nor moved aside: nothing will be saved over "
                              "it until it loads",
                              path.string(), reason));
}

void SaveSystem::KeepDamagedCopy() {
    const std::filesystem::path path = SaveFileLocation();
    // Copied rather than moved, because the game was loaded from this file and it remains the
    // current save until the next write.
    if (auto copy = FreeNameBeside(path, ".damaged-"); copy && Engine::FileSystem::Copy(path, *copy)) {
        Engine::Log::Warning(Format("The save file {0} has damaged parts, which start empty; the rest was restored, "
                                    "and the file as it was is kept as {1}",
                                    path.string(), copy->string()));
        return;
    }
    unsaved->keepFileReason = "it has damaged parts, and no copy of it could be kept aside";
    Engine::Log::Error(Format("The save file {0} has damaged parts and no copy of it could be kept aside: nothing will "
                              "be saved over it this run",
                              path.string()));
}

// Has to run before a resource that names this type is read.
void RegisterSaveTypes() {
    Engine::Resources::RegisterType<SaveSystem>("SaveSystem");
}

} // namespace Source::Saves
