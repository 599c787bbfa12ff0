/*
 * Keeps the game's save as one file: a version, a header length, an NBT index and then the chunks,
 * each a compound named by its id. Open holds the whole file in memory but parses just the index;
 * Get parses a chunk when it is asked for and files it in memorySaveData. Add puts chunks into
 * that same table, and Save writes the table, not the file's old contents. An old chunk that was
 * never loaded would therefore be lost on Save unless OpenForSaving has pulled it in first. Header
 * and disk failures are thrown as SaveGameException with a reason, while an unreadable index makes
 * Open return false and a chunk that does not parse reads as null.
 */
#include "Source/Saves/Model/SaveFile.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Ovreline/Nbt/NbtSerializerService.h"
#include "Source/Saves/SaveGameException.h"

#include <cerrno>
#include <chrono>
#include <fmt/format.h>
#include <limits>

namespace Source::Saves::Model {

using Engine::NbtCompound;
using Ovreline::Nbt::NbtSerializerService;
using Reason = SaveGameException::Reason;

namespace {

constexpr std::size_t HeaderIntegers = 8; // the version and the header length

// A save of a player far into the game is some 150 KB. Together with the tag budget of one file, this caps what
// a damaged or planted file can make the reader hold and build.
constexpr std::uintmax_t MaxSaveBytes = std::uintmax_t{2} << 20;

} // namespace

// This version is the one Save stamps on the file. The version Open finds is kept apart in
// saveVersionFromFile, so opening an older file does not change what is written.
SaveFile::SaveFile(std::int32_t version) : systemSaveVersion(version) {}

std::filesystem::path SaveFile::SaveFilePath() {
    return Engine::DataFolder::Path() / "vorn_save.save";
}

bool SaveFile::Open() {
    const std::filesystem::path path = SaveFilePath();
    // A missing file is an ordinary answer, not an error, and returns before any state of an
    // earlier Open is touched.
    if (!Engine::FileSystem::Exists(path)) {
        return false;
    }
    CloseFileStream();
    damagedChunks = false;
    // The tag budget starts anew with each opened file and is then passed on to the index and to
    // every chunk loaded from it.
    tagsLeft = Engine::NbtMaxTags;
    // A length that cannot be told is let through here, because ReadAll is given the same limit
    // and reports a longer file as EFBIG.
    if (const auto length = Engine::FileSystem::Length(path); length && *length > MaxSaveBytes) {
        throw SaveGameException(fmt::format("Save file is {} bytes long, more than a save can be", *length),
                                Reason::FileCorrupt);
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Engine::FileSystem::ReadAll(path, MaxSaveBytes);
    } catch (const Engine::FileError& error) {
        // Only a file too long to be a save says something about its bytes; the rest may pass.
        throw SaveGameException("Failed opening file for streaming save game data",
                                error.ErrorNumber() == EFBIG ? Reason::FileCorrupt : SaveGameException::ReasonOf(error),
                                std::current_exception());
    } catch (const std::exception&) {
        throw SaveGameException("Failed opening file for streaming save game data", Reason::AccessViolation,
                                std::current_exception());
    }
    const std::span<const std::uint8_t> file(bytes);
    // The size is tested in stages so that the reason fits what is left of the file: 0 bytes is
    // FileEmpty, 1 to 3 bytes cannot hold the version, and 4 to 7 bytes hold a version but no
    // header length.
    if (file.empty()) {
        throw SaveGameException("Save file empty", Reason::FileEmpty);
    }
    if (file.size() < 4) {
        throw SaveGameException("Version indicator corrupted.", Reason::FileCorrupt);
    }
    saveVersionFromFile = NbtSerializerService::DeserializeInteger(file.subspan(0, 4));
    if (saveVersionFromFile <= 0) {
        throw SaveGameException("Version invalid.", Reason::FileCorrupt);
    }
    if (file.size() < HeaderIntegers) {
        throw SaveGameException("Header length indicator corrupted.", Reason::FileCorrupt);
    }
    // The stored length counts the two integers as well as the index. An index of 120 bytes is
    // stored as 128, and byte 128 is then where the chunks begin.
    indexHeaderLength = NbtSerializerService::DeserializeInteger(file.subspan(4, 4));
    // A length below 8 would put the index before the header's own end.
    if (indexHeaderLength < static_cast<std::int32_t>(HeaderIntegers)) {
        throw SaveGameException("Header length invalid.", Reason::FileCorrupt);
    }
    // Equality is allowed: the file then ends with its index and the chunk area is 0 bytes long.
    if (static_cast<std::size_t>(indexHeaderLength) > file.size()) {
        throw SaveGameException("File Index corrupted. Great.", Reason::FileCorrupt);
    }

    // Collected in a local list and moved into the member once every entry has been read, so a
    // failure halfway leaves no partial index behind.
    std::vector<SaveFileIndexPointer> index;
    try {
        std::shared_ptr<NbtCompound> root = NbtSerializerService::Deserialize(
            file.subspan(HeaderIntegers, static_cast<std::size_t>(indexHeaderLength) - HeaderIntegers), tagsLeft);
        std::shared_ptr<Engine::NbtList> list = root->Get<Engine::NbtList>("indexList");
        if (!list) {
            throw Engine::NbtError(fmt::format("The index \"{}\" holds no list \"indexList\"", root->Name()));
        }
        if (list->Count() == 0) {
            throw Engine::NbtError("File index is empty. What is this nonsense, friend?");
        }
        index.reserve(list->Count());
        for (std::size_t i = 0; i < list->Count(); ++i) {
            index.emplace_back(list->Get<NbtCompound>(i));
        }
    } catch (const std::exception& error) {
        // Unlike a bad header, a bad index is logged and answered with false, the same answer as
        // for a missing file. A caller that must tell the two apart needs SaveFileExists.
        Engine::Log::Error(fmt::format(
            "Failed to read file index header. Cannot load save file (possibly corrupted). Message: {}\nStack:{}",
            error.what(), Engine::CurrentStackTrace()));
        fileIndex.clear();
        return false;
    }
    fileIndex = std::move(index);
    fileBytes = std::move(bytes);
    return true;
}

// The result points into memorySaveData, so use it before the table is changed. Null means the
// chunk has not been loaded or added, not that the file lacks it.
const SaveFileEntry* SaveFile::FindEntry(std::string_view dataId) const {
    for (const SaveFileEntry& entry : memorySaveData) {
        if (entry.DataId() == dataId) {
            return &entry;
        }
    }
    return nullptr;
}

// The index decides what exists: a chunk put in by Add under a name the index lacks gives null
// until Save has rebuilt the index. With considerMemory the compound already in the table wins,
// which keeps unsaved changes. Without it, a chunk that is already loaded ends in the duplicate
// check of FindAndLoad and gives null.
std::shared_ptr<NbtCompound> SaveFile::Get(std::string_view name, bool considerMemory) {
    for (const SaveFileIndexPointer& pointer : fileIndex) {
        if (pointer.DataId() == name) {
            if (const SaveFileEntry* entry = considerMemory ? FindEntry(name) : nullptr) {
                return entry->DataBlock();
            }
            return FindAndLoad(pointer);
        }
    }
    return nullptr;
}

std::shared_ptr<NbtCompound> SaveFile::Get(const SaveFileIndexPointer& pointer) {
    return FindAndLoad(pointer);
}

std::shared_ptr<NbtCompound> SaveFile::FindAndLoad(const SaveFileIndexPointer& pointer) {
    const std::int64_t start = pointer.StartOffset();
    const std::int32_t length = pointer.ChunkLength();
    const std::string id(pointer.DataId());
    auto logFailure = [&](std::string_view message) {
        Engine::Log::Error(fmt::format("Failed to read Save File entry. Possibly invalid index pointer. index start: "
                                       "{}, chunk length: {}, data id: {}\nMessage: {}\nStack: {}",
                                       start, length, id, message, Engine::CurrentStackTrace()));
    };
    if (!fileBytes) {
        logFailure("The save file is not open");
        return nullptr;
    }
    // Checked before anything is read or allocated: a chunk must lie wholly inside the file.
    const std::uint64_t chunkArea = fileBytes->size() - static_cast<std::size_t>(indexHeaderLength);
    // Offsets count from the end of the index. The length is compared with what remains after the
    // start, because adding the two first could overflow. With 1000 bytes and a header length of
    // 200 the area is 800: start 700 with length 100 just fits, length 150 throws. Open has
    // checked that the header length is no more than the file size, so the area cannot wrap below
    // zero.
    if (start < 0 || length < 0 || static_cast<std::uint64_t>(start) > chunkArea ||
        static_cast<std::uint64_t>(length) > chunkArea - static_cast<std::uint64_t>(start)) {
        throw SaveGameException(fmt::format("Save file chunk \"{}\" lies outside the file: {} bytes from byte {} asked "
                                            "for, but the file has {} bytes",
                                            id, length, indexHeaderLength + start, fileBytes->size()),
                                Reason::FileCorrupt);
    }
    // An empty chunk reads as missing, without a log entry and without counting as damaged.
    if (length == 0) {
        return nullptr;
    }
    // One id may stand in the table only once, since Save writes every entry of it.
    if (FindEntry(id) != nullptr) {
        logFailure(fmt::format("The chunk \"{}\" is already loaded", id));
        return nullptr;
    }
    // A chunk whose bytes do not parse reads as missing, so the rest of the save still restores.
    std::shared_ptr<NbtCompound> root;
    try {
        root = NbtSerializerService::Deserialize(
            std::span<const std::uint8_t>(*fileBytes)
                .subspan(static_cast<std::size_t>(indexHeaderLength + start), static_cast<std::size_t>(length)),
            tagsLeft);
    } catch (const Engine::NbtError& error) {
        logFailure(fmt::format("The chunk is damaged: {}", error.what()));
        // The null returned here looks the same as that for a chunk the file never had; this flag
        // tells them apart, and it stays set until Open next finds a file.
        damagedChunks = true;
        return nullptr;
    }
    if (root->Name() != id) {
        // The table knows a chunk by its root's name; another name would load it twice and write it twice.
        logFailure(fmt::format("The chunk holds a compound named \"{}\"", root->Name()));
        damagedChunks = true;
        return nullptr;
    }
    // Filed under its id before it is handed out, so the next Get that considers memory finds it
    // instead of parsing the bytes again.
    memorySaveData.emplace_back(root);
    return root;
}

void SaveFile::Add(std::shared_ptr<NbtCompound> compound) {
    if (!compound || compound->Name().empty()) {
        throw SaveGameException("A chunk added to the save file must be a compound named by its chunk id",
                                Reason::SaveSystem);
    }
    // A chunk of the same id is replaced where it stands, so the order of the chunks in the file
    // stays as it was; a new id goes to the end.
    for (SaveFileEntry& entry : memorySaveData) {
        if (entry.DataId() == compound->Name()) {
            entry = SaveFileEntry(std::move(compound));
            return;
        }
    }
    memorySaveData.emplace_back(std::move(compound));
}

// Builds the same shape Open reads back, a root holding the list "indexList". It describes
// fileIndex as it stands, so Save must have filled that first.
std::shared_ptr<NbtCompound> SaveFile::IndexListToNbt() const {
    auto root = std::make_shared<NbtCompound>("dataIndex");
    auto list = std::make_shared<Engine::NbtList>("indexList", Engine::NbtTagType::Compound);
    list->Reserve(fileIndex.size());
    for (const SaveFileIndexPointer& pointer : fileIndex) {
        list->Add(pointer.IndexData());
    }
    root->Add(list);
    return root;
}

// Builds the complete file in memory before touching the disk, so a chunk that fails to serialise
// leaves the old save file in place.
void SaveFile::Save() {
    const auto started = std::chrono::steady_clock::now();
    CloseFileStream();
    fileIndex.clear();
    std::vector<std::uint8_t> chunks;
    for (const SaveFileEntry& entry : memorySaveData) {
        const std::vector<std::uint8_t> bytes = NbtSerializerService::Serialize(*entry.DataBlock());
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw Engine::NbtError(fmt::format("Save file chunk \"{}\" is {} bytes long, more than an index element "
                                               "can count",
                                               entry.DataId(), bytes.size()));
        }
        // The offset is the size of all chunks before this one. Chunks of 300 and 50 bytes get
        // offsets 0 and 300; behind a header length of 128 the second starts at byte 428. Counting
        // from the end of the index means its own size need not be known while it is being built.
        fileIndex.emplace_back(static_cast<std::int64_t>(chunks.size()), static_cast<std::int32_t>(bytes.size()),
                               entry.DataId());
        chunks.insert(chunks.end(), bytes.begin(), bytes.end());
    }
    const std::vector<std::uint8_t> index = NbtSerializerService::Serialize(*IndexListToNbt());

    std::vector<std::uint8_t> file;
    file.reserve(HeaderIntegers + index.size() + chunks.size());
    const auto version = NbtSerializerService::SerializeInteger(systemSaveVersion);
    const auto headerLength = NbtSerializerService::SerializeInteger(static_cast<std::int32_t>(index.size() + 8));
    file.insert(file.end(), version.begin(), version.end());
    file.insert(file.end(), headerLength.begin(), headerLength.end());
    file.insert(file.end(), index.begin(), index.end());
    file.insert(file.end(), chunks.begin(), chunks.end());

    // The new file is written beside the old one before it replaces it, so it must fit in what is free.
    const std::uintmax_t available = Engine::FileSystem::FreeSpaceBytes(SaveFilePath());
    if (file.size() > available) {
        // The free space is cut to whole megabytes of 1,000,000 bytes, so 1,999,999 free bytes are
        // shown as 1, while the required size keeps its fraction.
        throw SaveGameException(fmt::format("Disk full. Required {} MB, available are {} MB.",
                                            static_cast<double>(file.size()) / 1'000'000.0, available / 1'000'000),
                                Reason::DiskFull);
    }
    const bool written = TrySaveStreamToDisk(file);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    Engine::Log::Info(fmt::format("Saved the game to {} ({} bytes{}) in {:.1f} ms", SaveFilePath().string(),
                                  file.size(), written ? "" : ", as the file already held them", took.count()));
}

// False is not a failure: it means the file already held exactly these bytes and was left alone.
// Failures are thrown, with the original exception attached.
bool SaveFile::TrySaveStreamToDisk(std::span<const std::uint8_t> bytes) const {
    try {
        return Engine::FileSystem::WriteAllAtomicUnlessSame(SaveFilePath(), bytes);
    } catch (const Engine::FileError& error) {
        throw SaveGameException("Streaming save data to disk failed", SaveGameException::ReasonOf(error),
                                std::current_exception());
    } catch (const std::exception&) {
        throw SaveGameException("Streaming save data to disk failed with unexpected exception", Reason::UnexpectedError,
                                std::current_exception());
    }
}

bool SaveFile::SaveFileExists(bool considerFileSize) const {
    const std::filesystem::path path = SaveFilePath();
    const bool exists = Engine::FileSystem::Exists(path);
    if (!considerFileSize || !exists) {
        return exists;
    }
    const std::optional<std::uintmax_t> length = Engine::FileSystem::Length(path);
    // A length that cannot be read counts as a save being there; only a file known to have 0 bytes
    // is treated as none.
    return !length || *length != 0;
}

// Works on the file alone; chunks already in memory stay and would be written again by the next
// Save.
void SaveFile::DeleteSaveFile(bool justMove) {
    const std::filesystem::path path = SaveFilePath();
    if (!Engine::FileSystem::Exists(path)) {
        return;
    }
    if (!justMove) {
        Engine::FileSystem::Delete(path);
        return;
    }
    std::filesystem::path backup = path;
    // The number is added to the full file name, so a draw of 37 gives "vorn_save.save.backup37".
    backup += ".backup" + std::to_string(Engine::Random::Range(1, 1024));
    if (!Engine::FileSystem::Move(path, backup)) {
        Engine::Log::Warning(fmt::format("Could not move the save file aside to {}", backup.string()));
    }
}

// Brings every chunk the index names into the table, so that a following Save keeps those nobody
// asked for. If the file has chunks a, b and c and only b was loaded and changed, a and c are read
// now while b keeps its changes. A chunk that reads as null is passed over and so is not in the
// next file; one that lies outside the file throws.
bool SaveFile::OpenForSaving() {
    if (!Loaded() && !Open()) {
        return false;
    }
    for (const SaveFileIndexPointer& pointer : fileIndex) {
        if (std::shared_ptr<NbtCompound> chunk = Get(pointer.DataId(), true)) {
            Add(std::move(chunk));
        }
    }
    return true;
}

} // namespace Source::Saves::Model
