#pragma once

#include "Engine/Loop/IFrameSystem.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Saves/Data/ISaveData.h"
#include "Source/Saves/Factories/ISaveDataFactory.h"
#include "Source/Saves/Migrations/ISaveMigrator.h"
#include "Source/Saves/Model/SaveFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Saves {

/// The reader of one save format version.
struct SaveDataConfig {
    std::int32_t version = 0;
    std::shared_ptr<Factories::ISaveDataFactory> factory;
};

/// The migration step from one save format version.
struct MigrationDataConfig {
    std::int32_t sourceVersion = 0;
    std::shared_ptr<Migrations::ISaveMigrator> migrator;
};

/// Loads the save file into the save-data view that every system restores from, and writes the view back.
/// A load picks the reader for the file's version, brings older data to `currentSaveVersion` one migration step
/// at a time, and turns every failure into a report: the game then goes on with fresh data. A file whose bytes
/// could not be loaded (one with content) is first moved aside under a unique name, so no later save overwrites
/// it; one that could not be read for a reason that may pass (access denied, an input/output error, something
/// other than a regular file at its path) stays where it is. When this run has loaded or saved the game before,
/// such a load goes on with that game in memory; otherwise the game starts fresh and saves leave the file alone
/// until a later load succeeds. A file with damaged chunks restores the rest, and a
/// copy of it is kept aside before the next save. A failed or refused save is reported too; the game state it
/// could not write is then kept for the next load, which goes on with it instead of reading the older file.
/// Failures are published as LoadingSaveFailedEvent and SavingSaveFailedEvent, whose subscribers run inside
/// LoadFile and SaveFile. Temporary files of killed writes are removed at each load from disk.
///
/// A world subsystem: each world works in its own copy of the configured asset; the copies of one asset share
/// the memory of an unwritten game state. JSON fields: "currentSaveVersion", "saveDataFactories" (objects with
/// "version" and "factory", a factory name), "migrationPaths" (objects with "sourceVersion" and "migrator", a
/// migrator name), "legacySaveDataFactory" (a factory name). Main thread only; loads and saves are synchronous.
class SaveSystem : public Ovreline::Core::Subsystems::WorldSubsystem, private Engine::IFrameSystem {
public:
    SaveSystem();
    ~SaveSystem() override;
    /// A copy for one world: the configuration and SuppressSaves, no view yet, and the shared memory of an unwritten
    /// state.
    SaveSystem(const SaveSystem& other);

    void Read(const Engine::JsonReader& fields) override;
    /// Makes `name` usable as a factory in the asset's JSON. "SaveDataV1Factory" to "SaveDataV4Factory" are known
    /// from the start; a later registration of a name replaces the earlier one.
    static void RegisterFactory(std::string name, std::function<std::shared_ptr<Factories::ISaveDataFactory>()> make);
    /// Makes `name` usable as a migrator in the asset's JSON. "V1ToV2Migrator", "V2ToV3Migrator" and
    /// "V3ToV4Migration" are known from the start.
    static void RegisterMigrator(std::string name, std::function<std::shared_ptr<Migrations::ISaveMigrator>()> make);

    /// "vorn_save".
    static std::string_view SaveFileName() { return "vorn_save"; }
    /// "vorn_save.save" in the data folder.
    static std::filesystem::path SaveFileLocation();
    /// "Vorn_savefile.dat" in the data folder: the save of the game's first releases.
    static std::filesystem::path LegacySaveFileLocation();

    /// The save format version of the running game; every save is written in it.
    std::int32_t currentSaveVersion = 4;
    /// Readers by version: one for `currentSaveVersion` (new games and failed loads) and one for each older
    /// version a device may hold.
    std::vector<SaveDataConfig> saveDataFactories;
    /// Migration steps by source version, each returning data of a higher version.
    std::vector<MigrationDataConfig> migrationPaths;
    /// Reads the legacy file as version-0 data; none: the legacy file is left alone.
    std::shared_ptr<Factories::ISaveDataFactory> legacySaveDataFactory;

    /// The current view; none before the first load.
    const std::shared_ptr<Data::ISaveData>& SaveData() const { return saveData; }
    void SetSaveData(std::shared_ptr<Data::ISaveData> data) { saveData = std::move(data); }
    /// While set, SaveFile writes, logs and reports nothing.
    bool SuppressSaves() const { return suppressSaves; }
    void SetSuppressSaves(bool suppress) { suppressSaves = suppress; }
    /// Whether the current view was made fresh for a new game. Throws GameException before the first load.
    bool IsFirstTimePlayer() const;

    /// Clears SuppressSaves, so a flag set in the previous scene never carries over.
    void BeginPlay() override;
    /// Lets go of the file bytes a load still holds.
    void OnDestroyed() override;

    /// Replaces the view with the save on disk (or the game state a failed save left in memory). Reports a
    /// failure as a LoadingSaveFailedEvent and goes on with fresh data; throws GameException only when no
    /// reader for `currentSaveVersion` is configured.
    void LoadFile();
    /// Writes the view to the save file unless saves are suppressed; reports a failure as a
    /// SavingSaveFailedEvent. Throws GameException when there is no view yet.
    void SaveFile();
    void CloseSaveFile();

    /// The write that follows every grant of currency, an aircraft, a part or a reward, so that a crash after
    /// the grant loses nothing: call it once the grant is in the game state. The game is written at the end of
    /// the current frame, before the next one begins, once however many grants the frame made (any save of the
    /// frame serves them too); with no frame running it is written at once. The write goes through the grant
    /// writer, else SaveFile.
    void SaveAfterGrant();
    /// Whether a grant waits for its write.
    bool GrantWritePending() const { return grantWritePending; }
    /// What writes after a grant: the game mode sets one that stores its state into the view and saves (and
    /// clears it when it goes); none: SaveFile of the view as it is.
    void SetGrantWriter(std::function<void()> writer) { grantWriter = std::move(writer); }

private:
    /// Frame step 7: the write SaveAfterGrant asked for.
    void EndFrame() override;
    void WritePendingGrant();
    struct UnsavedState;

    void HandleLegacyLoad();
    void HandleFileLoad();
    std::shared_ptr<Data::ISaveData> HandleSaveMigration(std::shared_ptr<Data::ISaveData> data);
    void TryWriteSaveToDisk();
    Factories::ISaveDataFactory* GetSaveFactory(std::int32_t version) const;
    Migrations::ISaveMigrator* GetMigratorForVersion(std::int32_t version) const;
    /// Moves a save file whose bytes failed to load out of the way of the next save; when it cannot, saves
    /// leave the file alone this run.
    void KeepUnloadableFile(std::string_view reason);
    /// Keeps a copy of a save file that loaded with damaged chunks before a save writes over it; when it
    /// cannot, saves leave the file alone this run.
    void KeepDamagedCopy();

    std::shared_ptr<Model::SaveFile> saveFile;
    std::shared_ptr<Data::ISaveData> saveData;
    bool suppressSaves = false;
    bool grantWritePending = false;
    std::function<void()> grantWriter;
    std::shared_ptr<UnsavedState> unsaved;
};

/// Makes "SaveSystem" a data-asset type of the game's configuration (Resources::RegisterType).
void RegisterSaveTypes();

} // namespace Source::Saves
