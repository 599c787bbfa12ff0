/*
 * Turns the legacy save file into save data and later renames that file as a backup. Both forms of
 * `Get` end in a usable view: a missing, empty or unreadable file falls back to the new-game
 * record. Reading leaves the file alone; `MoveFile` is a separate step for after the import has
 * been saved, so a failure in between still leaves the original to read again.
 */
#include "Source/Saves/Factories/LegacySaveDataFactory.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/LegacySaveData.h"
#include "Source/Saves/Events/LoadingSaveFailedEvent.h"

#include <fmt/format.h>

namespace Source::Saves::Factories {

using Source::Saves::Data::LegacySaveData;
using Source::Saves::Legacy::LegacySaveRecord;

namespace {

// The record of a player far into the legacy game is a few kilobytes.
constexpr std::size_t MaxLegacyBytes = std::size_t{1} << 20;

/// A fresh record: the first map unlocked, no upgrades, 50 tokens.
std::shared_ptr<LegacySaveData> InitialiseNewSave() {
    LegacySaveRecord record;
    record.unlockedUpgrades = {false, false};
    record.unlockedMaps = {true, false, false};
    record.tokens = 50;
    // The flag marks a first-time player; a record read from the file passes false instead.
    return std::make_shared<LegacySaveData>(std::move(record), true);
}

} // namespace

std::filesystem::path LegacySaveDataFactory::SaveFileLocation() {
    return Engine::DataFolder::Path() / "Vorn_savefile.dat";
}

std::shared_ptr<Source::Saves::Data::ISaveData> LegacySaveDataFactory::Get() {
    return InitialiseNewSave();
}

std::shared_ptr<Source::Saves::Data::ISaveData> LegacySaveDataFactory::Get(Source::Saves::Model::SaveFile&) {
    const std::filesystem::path path = SaveFileLocation();
    if (!Engine::FileSystem::Exists(path)) {
        return InitialiseNewSave();
    }
    try {
        const std::vector<std::uint8_t> bytes = Engine::FileSystem::ReadAll(path, MaxLegacyBytes);
        // An empty file counts as no save, so it gives a fresh record without an error or an
        // event.
        if (bytes.empty()) {
            return InitialiseNewSave();
        }
        return std::make_shared<LegacySaveData>(Source::Saves::Legacy::ReadLegacySaveRecord(bytes), false);
    } catch (const std::exception& error) {
        // Subscribers hear of the failure before it is logged, and before the fresh record below
        // is returned.
        Events::LoadingSaveFailedEvent(std::current_exception()).Call();
        Engine::Log::Error(fmt::format("Loading save file failed: {}\nStack:\n{}", Engine::DescribeWithCauses(error),
                                       Engine::CurrentStackTrace()));
    }
    return InitialiseNewSave();
}

bool LegacySaveDataFactory::MoveFile() {
    const std::filesystem::path path = SaveFileLocation();
    std::filesystem::path backup = path;
    backup += ".backup";
    if (Engine::FileSystem::Exists(backup)) {
        const std::string stamp = Engine::FormatValue(Engine::DateTime::Now(), "yy-MM-dd-HH-mm-ss");
        bool moved = false;
        // The first try adds the stamp alone, the second adds "-2" after it, and the last "-100".
        // The loop ends at the first rename that succeeds.
        for (int attempt = 1; attempt <= 100 && !moved; ++attempt) {
            std::filesystem::path older = backup;
            older += attempt == 1 ? fmt::format("-{}", stamp) : fmt::format("-{}-{}", stamp, attempt);
            moved = Engine::FileSystem::Move(backup, older);
        }
        if (!moved) {
            Engine::Log::Warning(fmt::format("The older backup {} could not be renamed, so the legacy save {} stays "
                                             "where it is",
                                             backup.string(), path.string()));
            // The backup name is still taken, so the legacy file is left in place rather than
            // moved onto the older backup.
            return false;
        }
    }
    // By now the backup name is free: it was unused, or its file has just been renamed.
    if (!Engine::FileSystem::Move(path, backup)) {
        Engine::Log::Warning(fmt::format("The legacy save {} could not be moved to {}; the imported game is kept in "
                                         "the new save",
                                         path.string(), backup.string()));
        return false;
    }
    Engine::Log::Info(fmt::format("The legacy save was imported and is kept as {}", backup.string()));
    return true;
}

} // namespace Source::Saves::Factories
