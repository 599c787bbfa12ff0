#pragma once

#include "Source/Saves/Model/SaveFileEntry.h"
#include "Source/Saves/Model/SaveFileIndexPointer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Source::Saves::Model {

/// The save file in memory. On disk: the format version and the header length H as little-endian
/// int32s, the index (an NBT file "dataIndex" whose list "indexList" has one element per chunk), then
/// the chunks back to back, each an NBT file whose root compound is named by its id and starts at
/// H + its "startOffset".
///
/// `Open` reads the whole file and keeps its bytes until `CloseFileStream`; chunks are parsed when first
/// asked for, and only while the bytes are held. The chunk table only grows: `Add` puts a new id at the
/// end and replaces a known one in place, and `Save` writes the table in that order, atomically.
/// Failures are `SaveGameException`s. Main thread only.
class SaveFile {
public:
    /// `version` is the running game's save format version, written by `Save`.
    explicit SaveFile(std::int32_t version);

    std::int32_t SystemSaveVersion() const { return systemSaveVersion; }
    void SetSystemSaveVersion(std::int32_t version) { systemSaveVersion = version; }
    /// The version `Open` read from the header; 0 until then.
    std::int32_t SaveVersionFromFile() const { return saveVersionFromFile; }
    void SetSaveVersionFromFile(std::int32_t version) { saveVersionFromFile = version; }

    /// True from an `Open` that returned true until `CloseFileStream` or `Save`.
    bool Loaded() const { return fileBytes.has_value(); }
    bool NeedsMigration() const { return Loaded() && systemSaveVersion != saveVersionFromFile; }
    const std::vector<SaveFileIndexPointer>& FileIndex() const { return fileIndex; }

    /// "vorn_save.save" in the data folder.
    static std::filesystem::path SaveFilePath();

    /// Reads the header and the index: false when there is no file, or (logged as an error) when the
    /// index is unreadable or empty. Throws for a file that cannot be read (AccessViolation), is empty
    /// (FileEmpty), or whose header does not fit it (FileCorrupt).
    bool Open();

    /// The chunk `name`, or null when the index does not list it. With `considerMemory`, a chunk already
    /// in the table is given as it is; otherwise it is read from the held bytes (a chunk already in the
    /// table then logs an error and gives null). A chunk whose bytes are not valid NBT (or name another
    /// chunk) logs an error and gives null, and the file counts as damaged; one the index places outside
    /// the file throws FileCorrupt; one of length 0 gives null.
    std::shared_ptr<Engine::NbtCompound> Get(std::string_view name, bool considerMemory);
    /// The chunk of that index element, read from the held bytes; as `Get(name, false)`.
    std::shared_ptr<Engine::NbtCompound> Get(const SaveFileIndexPointer& pointer);

    /// Puts `compound` into the chunk table under its name: a new id at the end, a known one in its place.
    void Add(std::shared_ptr<Engine::NbtCompound> compound);

    /// Writes the whole file at once, atomically, so the old file stays whole when anything fails; a file that
    /// already holds exactly these bytes is left as it is. Throws
    /// DiskFull when the volume lacks room for it, AccessViolation or DiskFull when the write fails,
    /// UnexpectedError for any other failure; Engine::NbtError when a chunk cannot be serialised.
    void Save();

    /// Whether the save file exists; with `considerFileSize`, whether it exists and is not empty.
    bool SaveFileExists(bool considerFileSize) const;
    /// Deletes the save file, or with `justMove` renames it to its path + ".backup" + a number from 1 to 1023.
    void DeleteSaveFile(bool justMove);
    /// Whether a chunk read since the last `Open` was damaged (and so read as missing).
    bool HasDamagedChunks() const { return damagedChunks; }
    /// Forgets the bytes `Open` read; chunks not yet asked for can no longer be loaded.
    void CloseFileStream() { fileBytes.reset(); }

    /// Opens the file when not loaded, then puts every indexed chunk into the table; false when it cannot open.
    bool OpenForSaving();
    void OverrideFileVersion(std::int32_t version) { saveVersionFromFile = version; }
    void OverrideSystemSaveVersion() { systemSaveVersion = saveVersionFromFile; }

private:
    std::shared_ptr<Engine::NbtCompound> FindAndLoad(const SaveFileIndexPointer& pointer);
    std::shared_ptr<Engine::NbtCompound> IndexListToNbt() const;
    /// False when the file already held `bytes`, and was left as it is.
    bool TrySaveStreamToDisk(std::span<const std::uint8_t> bytes) const;
    const SaveFileEntry* FindEntry(std::string_view dataId) const;

    std::int32_t systemSaveVersion;
    std::int32_t saveVersionFromFile = 0;
    std::optional<std::vector<std::uint8_t>> fileBytes; // the whole file as `Open` read it
    std::int32_t indexHeaderLength = 0;
    std::vector<SaveFileIndexPointer> fileIndex;
    std::vector<SaveFileEntry> memorySaveData; // the chunk table, in order of first insertion
    std::size_t tagsLeft = 0;                  // of the tags the reader may still build for this file
    bool damagedChunks = false;
};

} // namespace Source::Saves::Model
