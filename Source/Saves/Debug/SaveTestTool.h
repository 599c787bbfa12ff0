#pragma once

#include <filesystem>

namespace Source::Saves::Debug {

/// Swaps the player's save files for test saves of older formats, so that a migration can be watched. The test
/// saves are read from the application's own read-only folder; the player's files are moved aside into the data
/// folder's "TestSaves", and one swap at a time: while a backup is there, the next swap is refused, so the
/// player's real save can never be overwritten by a second one. Errors are logged, never thrown.
class SaveTestTool {
public:
    SaveTestTool() = delete;

    /// The read-only folder that holds "TestSaves" (the game's content folder).
    static void SetApplicationFolder(std::filesystem::path folder);

    static std::filesystem::path LegacySaveFile();
    static std::filesystem::path VersionOneFile();
    static std::filesystem::path VersionTwoFile();
    static std::filesystem::path BackupLocation();
    static std::filesystem::path LegacyBackupLocation();

    /// Moves the save and the legacy save into the backup places; false (nothing moved) when a backup is
    /// already there, false (what was done stays done) on an error.
    static bool CopyOriginalSaveToBackupLocation();
    /// Never overwrites `target`.
    static bool CopyFile(const std::filesystem::path& source, const std::filesystem::path& target);
    /// Replaces `target`.
    static bool MoveFile(const std::filesystem::path& source, const std::filesystem::path& target);

    /// After the backup, the test save in place of the player's; false when nothing was swapped.
    static bool StartFromLegacySave();
    static bool StartFromV1Save();
    static bool StartFromV2Save();
};

} // namespace Source::Saves::Debug
