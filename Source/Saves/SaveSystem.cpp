#include "Source/Saves/SaveSystem.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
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
    std::shared_ptr<Model::SaveFile> saveFile;
    std::shared_ptr<Data::ISaveData> saveData;
    // A legacy save was imported: it moves to its backup name after the first save that writes the game.
    bool legacyImported = false;
    // Why nothing may be saved over the file on disk this run (it could not be read, nor moved aside); empty:
    // saves may write.
    std::string keepFileReason;
};

namespace {

/// Logs the exception being handled, after `context`.
void LogCurrentException(std::string_view context) {
    try {
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, context);
    } catch (...) {
        Engine::Log::Error(Format("{0}: an exception of unknown type", context));
    }
}

/// Whether the failure says nothing about the file's bytes (access denied, an input/output error): it may
/// pass, so the file is neither moved nor written over, and the next run reads it again.
bool MayPass(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SaveGameException& error) {
        return error.ExceptionReason() == Reason::AccessViolation;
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

template <class T>
using Makers = std::vector<std::pair<std::string, std::function<std::shared_ptr<T>()>>>;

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

SaveSystem::SaveSystem() : unsaved(std::make_shared<UnsavedState>()) {}
SaveSystem::~SaveSystem() = default;

SaveSystem::SaveSystem(const SaveSystem& other)
    : WorldSubsystem(other), currentSaveVersion(other.currentSaveVersion), saveDataFactories(other.saveDataFactories),
      migrationPaths(other.migrationPaths), legacySaveDataFactory(other.legacySaveDataFactory), unsaved(other.unsaved) {
}

void SaveSystem::RegisterFactory(std::string name, std::function<std::shared_ptr<Factories::ISaveDataFactory>()> make) {
    Register(FactoryNames(), std::move(name), std::move(make));
}

void SaveSystem::RegisterMigrator(std::string name, std::function<std::shared_ptr<Migrations::ISaveMigrator>()> make) {
    Register(MigratorNames(), std::move(name), std::move(make));
}

void SaveSystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    fields.Read("currentSaveVersion", currentSaveVersion);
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
    CloseSaveFile();
}

void SaveSystem::CloseSaveFile() {
    if (saveFile) {
        saveFile->CloseFileStream();
    }
}

void SaveSystem::LoadFile() {
    Factories::ISaveDataFactory* fresh = GetSaveFactory(currentSaveVersion);
    if (fresh == nullptr) {
        throw Ovreline::Core::Exceptions::GameException(
            Format("The save system has no factory for its current save version {0}: add one to "
                   "saveDataFactories",
                   currentSaveVersion));
    }
    if (unsaved->saveData) {
        Engine::Log::Warning("The last save could not be written: going on with the game state in memory instead "
                             "of the older save file");
        saveFile = unsaved->saveFile;
        saveData = unsaved->saveData;
        return;
    }

    const std::string path = SaveFileLocation().string();
    Engine::FileSystem::RemoveStaleTemporaries(SaveFileLocation());
    saveFile = std::make_shared<Model::SaveFile>(currentSaveVersion);
    unsaved->keepFileReason.clear();
    unsaved->legacyImported = false;
    std::vector<std::exception_ptr> failures;
    try {
        saveFile->Open();
        if (!saveFile->Loaded() && saveFile->SaveFileExists(true)) {
            // A file with content whose index cannot be read: the player's progress may still be in it.
            failures.emplace_back(std::make_exception_ptr(SaveGameException(
                "Failed to read file index header. Cannot load save file (possibly corrupted).", Reason::FileCorrupt)));
            KeepUnloadableFile("its index cannot be read");
        }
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
            if (saveFile->HasDamagedChunks()) {
                KeepDamagedCopy();
            }
        }
    } catch (...) {
        LogCurrentException(Format("The save file {0} could not be loaded", path));
        failures.emplace_back(std::current_exception());
        if (unsaved->keepFileReason.empty() && saveFile->SaveFileExists(true)) {
            if (MayPass(failures.back())) {
                unsaved->keepFileReason = Describe(failures.back());
                Engine::Log::Warning(Format("The save file {0} is left where it is and the game goes on in memory, "
                                            "without saving; the next start tries it again. Reason: {1}",
                                            path, unsaved->keepFileReason));
            } else {
                KeepUnloadableFile(Describe(failures.back()));
            }
        }
        saveData = fresh->Get();
    }
    saveFile->CloseFileStream();
    for (const std::exception_ptr& failure : failures) {
        Events::LoadingSaveFailedEvent(failure).Call();
    }
}

void SaveSystem::HandleFileLoad() {
    if (!saveFile->Loaded()) {
        Engine::Log::Info("This is a new game! Creating fresh save data");
        saveFile->SetSaveVersionFromFile(currentSaveVersion);
    }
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
    if (saveFile->Loaded() && fileVersion != currentSaveVersion) {
        Engine::Log::Info("Save data needs migration!");
        saveData = HandleSaveMigration(saveData);
    }
}

void SaveSystem::HandleLegacyLoad() {
    std::shared_ptr<Data::ISaveData> legacy = legacySaveDataFactory->Get(*saveFile);
    const bool imported = legacy && !legacy->IsFirstTimePlayer();
    saveData = HandleSaveMigration(std::move(legacy));
    unsaved->legacyImported = imported;
}

std::shared_ptr<Data::ISaveData> SaveSystem::HandleSaveMigration(std::shared_ptr<Data::ISaveData> data) {
    if (!data) {
        throw Migrations::SaveMigrationException("There is no save data to migrate");
    }
    const std::int32_t start = data->Version();
    Engine::Log::Info(Format("Starting migration from {0} to {1}", start, currentSaveVersion));
    while (data->Version() != currentSaveVersion) {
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
    if (!unsaved->keepFileReason.empty()) {
        const SaveGameException refused(Format("Nothing is saved over the save file {0} this run: {1}",
                                               SaveFileLocation().string(), unsaved->keepFileReason),
                                        Reason::AccessViolation);
        Engine::Log::Exception(refused);
        // The game state stays in memory for the next scene, as after any failed write.
        unsaved->saveFile = saveFile;
        unsaved->saveData = saveData;
        Events::SavingSaveFailedEvent(std::make_exception_ptr(refused)).Call();
        return;
    }
    try {
        TryWriteSaveToDisk(true);
    } catch (...) {
        LogCurrentException(Format("The game could not be saved to {0}", SaveFileLocation().string()));
        unsaved->saveFile = saveFile;
        unsaved->saveData = saveData;
        Events::SavingSaveFailedEvent(std::current_exception()).Call();
        return;
    }
    if (unsaved->legacyImported) {
        // The game is in the new save now; a failed move only leaves the legacy file beside it, never read again.
        Factories::LegacySaveDataFactory::MoveFile();
    }
    *unsaved = UnsavedState{};
}

void SaveSystem::TryWriteSaveToDisk(bool throwOnError) {
    try {
        saveData->StoreSaveData(*saveFile);
        saveFile->Save();
    } catch (const SaveGameException& error) {
        saveFile->CloseFileStream();
        Engine::Log::Exception(error);
        if (error.ExceptionReason() == Reason::DiskFull && !saveFile->SaveFileExists(true)) {
            saveFile->DeleteSaveFile(false); // an empty save file, left by an earlier failure
        }
        if (throwOnError) {
            throw;
        }
        return;
    } catch (const std::exception& error) {
        saveFile->CloseFileStream();
        Engine::Log::Exception(error);
        if (throwOnError) {
            throw;
        }
        return;
    }
    saveFile->CloseFileStream();
}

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

void SaveSystem::KeepUnloadableFile(std::string_view reason) {
    const std::filesystem::path path = SaveFileLocation();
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

void RegisterSaveTypes() {
    Engine::Resources::RegisterType<SaveSystem>("SaveSystem");
}

} // namespace Source::Saves
