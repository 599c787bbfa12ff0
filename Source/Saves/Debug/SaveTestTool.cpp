/*
 * Puts a test save where the game looks for its own, after moving the player's files out of the
 * way. Each `StartFrom...` method runs `CopyOriginalSaveToBackupLocation` first and copies the
 * test file only if that succeeded. The helpers throw inside a method's try block, and its catch
 * block turns the exception into a log entry and a false result. The one piece of shared state is
 * the application folder, which has to be set before a test save is looked up.
 */
#include "Source/Saves/Debug/SaveTestTool.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/SaveSystem.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace Source::Saves::Debug {

namespace {

std::filesystem::path& ApplicationFolder() {
    // Built on the first call and empty until `SetApplicationFolder` runs; with an empty folder,
    // `TestSaves` gives the relative path "TestSaves".
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path TestSaves() {
    return ApplicationFolder() / "TestSaves";
}

std::filesystem::path BackupFolder() {
    return Engine::DataFolder::Path() / "TestSaves";
}

void LogError(const std::string& heading, const std::exception& error) {
    Engine::Log::Error(heading + "\n" + error.what() + "\n" + Engine::CurrentStackTrace(1));
}

void Move(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Turns a false result into an exception, so that one catch block in the caller handles every
    // failed step.
    if (!Engine::FileSystem::Move(source, target)) {
        throw std::runtime_error("Could not move " + source.string() + " to " + target.string());
    }
}

} // namespace

void SaveTestTool::SetApplicationFolder(std::filesystem::path folder) {
    ApplicationFolder() = std::move(folder);
}

std::filesystem::path SaveTestTool::LegacySaveFile() {
    return TestSaves() / "Legacy.bin";
}

std::filesystem::path SaveTestTool::VersionOneFile() {
    return TestSaves() / "NbtSave_v1.save";
}

std::filesystem::path SaveTestTool::VersionTwoFile() {
    return TestSaves() / "NbtSave_v2.save";
}

std::filesystem::path SaveTestTool::BackupLocation() {
    return BackupFolder() / "NbtSave_Backup.save";
}

std::filesystem::path SaveTestTool::LegacyBackupLocation() {
    return BackupFolder() / "LegacySave_Backup.bin";
}

bool SaveTestTool::CopyOriginalSaveToBackupLocation() {
    try {
        const std::filesystem::path save = SaveSystem::SaveFileLocation();
        const std::filesystem::path legacy = SaveSystem::LegacySaveFileLocation();
        // Both places are checked before either file is moved, so a refusal leaves the player's
        // files untouched.
        for (const auto& backup : {BackupLocation(), LegacyBackupLocation()}) {
            if (Engine::FileSystem::Exists(backup)) {
                // The save in place is a test save: backing it up would delete the player's.
                throw std::runtime_error("A backup is already in " + backup.string() +
                                         ": put it back as the save before swapping again");
            }
        }
        std::error_code error;
        // The folder has to exist before a file can be moved into it. One that is already there
        // sets no error, so later swaps pass here too.
        std::filesystem::create_directories(BackupFolder(), error);
        if (error) {
            throw std::runtime_error("Could not make " + BackupFolder().string() + ": " + error.message());
        }
        // A missing file is no error: a player may have one of the two saves or neither, and with
        // neither the method moves nothing and still returns true.
        if (Engine::FileSystem::Exists(save)) {
            Move(save, BackupLocation());
        }
        if (Engine::FileSystem::Exists(legacy)) {
            // If this move fails, the save moved above stays in its backup place, and the next
            // swap is refused until that backup is put back.
            Move(legacy, LegacyBackupLocation());
        }
        return true;
    } catch (const std::exception& error) {
        LogError("Error replacing backup", error);
        return false;
    }
}

bool SaveTestTool::CopyFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    try {
        if (!Engine::FileSystem::Copy(source, target)) {
            throw std::runtime_error("Could not copy " + source.string() + " to " + target.string());
        }
        return true;
    } catch (const std::exception& error) {
        LogError("Error setting save file", error);
        return false;
    }
}

bool SaveTestTool::MoveFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    try {
        // The old target goes first, to clear the place for the move.
        Engine::FileSystem::Delete(target);
        Move(source, target);
        return true;
    } catch (const std::exception& error) {
        LogError("Error moving save file", error);
        return false;
    }
}

bool SaveTestTool::StartFromLegacySave() {
    if (!CopyOriginalSaveToBackupLocation() || !CopyFile(LegacySaveFile(), SaveSystem::LegacySaveFileLocation())) {
        return false;
    }
    const std::filesystem::path save = SaveSystem::SaveFileLocation();
    if (Engine::FileSystem::Exists(save)) {
        MoveFile(save, save.string() + ".backup");
    }
    return true;
}

bool SaveTestTool::StartFromV1Save() {
    // The order matters: the copy does not overwrite, so the player's save must have left its
    // place first. When the backup fails, `&&` skips the copy.
    return CopyOriginalSaveToBackupLocation() && CopyFile(VersionOneFile(), SaveSystem::SaveFileLocation());
}

bool SaveTestTool::StartFromV2Save() {
    return CopyOriginalSaveToBackupLocation() && CopyFile(VersionTwoFile(), SaveSystem::SaveFileLocation());
}

} // namespace Source::Saves::Debug
