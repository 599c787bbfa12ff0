/*
 * Checks the save file container byte by byte: how chunks are written, read back, refused when
 * damaged and kept when a write fails. A file is a four-byte version, a four-byte header length,
 * an index compound and then the chunks, with the index giving each chunk's offset, length and id.
 * The helpers build such files without SaveFile, so its output can be compared with bytes it did
 * not make, and broken files can be planted for it to open. Each test works in its own temporary
 * data folder, which must exist before the save path is used. Within a SaveFile the calls run
 * Open, Get, Add, Save, and Save ends the loaded state.
 */
#include "Source/Saves/Model/SaveFile.h"

#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Nbt/NbtReader.h"
#include "Engine/Data/Nbt/NbtWriter.h"
#include "Engine/Device/FileSystem.h"
#include "Ovreline/Nbt/NbtSerializerService.h"
#include "Source/Saves/SaveGameException.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/StackTracesOff.h"
#include "tests/Support/TempDataFolder.h"

#include <bit>
#include <cerrno>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using Source::Saves::SaveGameException;
using Source::Saves::Model::SaveFile;
using Source::Saves::Model::SaveFileIndexPointer;
using testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;
using Reason = SaveGameException::Reason;

namespace {

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Gives the four bytes with the lowest first, as the file's two leading integers are stored: 4
// becomes 4, 0, 0, 0.
Bytes Le(std::int32_t value) {
    auto bytes = Ovreline::Nbt::NbtSerializerService::SerializeInteger(value);
    return {bytes.begin(), bytes.end()};
}

// There is no range check: from + count must not exceed the size, or the iterators run past the
// end.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// One index entry. The start counts from the first chunk, not from the start of the file, so it
// does not change when the index grows.
struct Element {
    std::int64_t start;
    std::int32_t length;
    std::string id;
};

// Takes each entry's compound from SaveFileIndexPointer itself, so the keys match those SaveFile
// looks for. Offsets and lengths are not checked here, which lets the damage test plant impossible
// ones.
Bytes IndexOf(const std::vector<Element>& elements) {
    NbtCompound root("dataIndex");
    auto list = std::make_shared<NbtList>("indexList", NbtTagType::Compound);
    for (const Element& element : elements) {
        list->Add(SaveFileIndexPointer(element.start, element.length, element.id).IndexData());
    }
    root.Add(list);
    return NbtWriter::Write(root);
}

/// A save file of version 4 as the game writes it: header, index, chunks.
Bytes SaveBytes(const Bytes& index, const Bytes& chunks) {
    // The header length covers the two integers as well as the index, hence the 8; it is therefore
    // also the position of the first chunk.
    return Join({Le(4), Le(static_cast<std::int32_t>(index.size() + 8)), index, chunks});
}

// Comes to 48 bytes, the chunk length an expected log message below spells out: 13 for the
// compound's kind and name, 10 for the int, 24 for the string and 1 for the end tag.
Bytes PlayerData() {
    NbtCompound playerData("playerData");
    playerData.SetInt("day", 3);
    playerData.SetString("airlineName", "Vorn Air");
    return NbtWriter::Write(playerData);
}

void WriteSave(const Bytes& bytes) {
    FileSystem::WriteAllAtomic(SaveFile::SaveFilePath(), bytes);
}
Bytes ReadSave() {
    return FileSystem::ReadAll(SaveFile::SaveFilePath());
}

// An empty compound whose NBT form is exactly `bytes` long (4 bytes plus its name).
std::shared_ptr<NbtCompound> ChunkOfLength(std::size_t bytes, char letter) {
    // The 4 bytes are the kind, a two-byte name length and the end tag. A length below 4 would
    // wrap round, as the subtraction is unsigned.
    return std::make_shared<NbtCompound>(std::string(bytes - 4, letter));
}

// Builds a chunk whose values are easily altered by a careless round trip, so that comparing whole
// files shows a loss in any of them.
std::shared_ptr<NbtCompound> EveryTagKind(std::string name) {
    auto chunk = std::make_shared<NbtCompound>(name);
    chunk->SetByte("byte", -7);
    chunk->SetInt("int", -123456);
    // Needs all its bits: passed through a double, the lowest one would be lost.
    chunk->SetLong("long", 0x4000'0000'0000'0001);
    // A NaN with extra payload bits. NaN is unequal to itself, so comparing the written bytes is
    // what shows that the payload survived.
    chunk->SetFloat("nan", std::bit_cast<float>(0x7FC0'0123u));
    chunk->SetString("emoji", "Sky \xF0\x9F\x9B\xAB");
    auto ints = std::make_shared<NbtList>("ints", NbtTagType::Int);
    ints->Add(std::make_shared<NbtInt>("", 1));
    ints->Add(std::make_shared<NbtInt>("", 0));
    chunk->Add(ints);
    auto strings = std::make_shared<NbtList>("strings", NbtTagType::String);
    strings->Add(std::make_shared<NbtString>("", ""));
    chunk->Add(strings);
    // An empty list has no element to tell its type from, so the type has to be stored and
    // restored by itself.
    chunk->Add(std::make_shared<NbtList>("empty", NbtTagType::String));
    auto compounds = std::make_shared<NbtList>("compounds", NbtTagType::Compound);
    auto element = std::make_shared<NbtCompound>();
    element->Add(std::make_shared<NbtCompound>("nested"));
    compounds->Add(element);
    chunk->Add(compounds);
    return chunk;
}

// Reads the ids straight from the bytes, in index order. The file must be well formed: a header
// length below 8 would make the unsigned subtraction wrap.
std::vector<std::string> IdsInFile(const Bytes& file) {
    const auto headerLength =
        static_cast<std::size_t>(Ovreline::Nbt::NbtSerializerService::DeserializeInteger(Slice(file, 4, 4)));
    std::shared_ptr<NbtCompound> index = NbtReader::ReadRoot(Slice(file, 8, headerLength - 8));
    std::vector<std::string> ids;
    for (const auto& element : index->Get<NbtList>("indexList")->Elements()) {
        ids.emplace_back(*element->As<NbtCompound>().GetString("dataId"));
    }
    return ids;
}

} // namespace

TEST(SaveFile, WritesHeaderIndexAndChunksBackToBackInTableOrder) {
    Tests::TempDataFolder data;
    SaveFile save(4);
    auto first = ChunkOfLength(10, 'a');
    auto second = ChunkOfLength(20, 'b');
    save.Add(first);
    save.Add(second);
    save.Save();

    const Bytes file = ReadSave();
    EXPECT_EQ(SaveFile::SaveFilePath(), data.Path() / "vorn_save.save");
    EXPECT_EQ(Slice(file, 0, 4), (Bytes{4, 0, 0, 0}));
    // The offsets add up without gaps: the first chunk takes bytes 0 to 9, so the second starts at
    // 10.
    const Bytes index = IndexOf({{0, 10, std::string(first->Name())}, {10, 20, std::string(second->Name())}});
    EXPECT_EQ(file, SaveBytes(index, Join({NbtWriter::Write(*first), NbtWriter::Write(*second)})));
    const std::size_t headerLength = 8 + index.size();
    EXPECT_EQ(Slice(file, 4, 4), Le(static_cast<std::int32_t>(headerLength)));
    EXPECT_EQ(Slice(file, headerLength + 10, 20), NbtWriter::Write(*second));
    // Saving also refreshes the index held in memory, so it describes the file just written.
    ASSERT_EQ(save.FileIndex().size(), 2u);
    EXPECT_EQ(save.FileIndex()[1].StartOffset(), 10);
    EXPECT_EQ(save.FileIndex()[1].ChunkLength(), 20);

    // A chunk added again under a known id keeps its place with its new content.
    auto grown = std::make_shared<NbtCompound>(first->Name());
    grown->SetInt("day", 2);
    save.Add(grown);
    save.Save();
    // The int adds 10 bytes (kind, name length, three letters, value), so the first chunk grows
    // from 10 to 20 and the second one's offset moves from 10 to 20 with it.
    const Bytes grownBytes = NbtWriter::Write(*grown);
    EXPECT_EQ(ReadSave(),
              SaveBytes(IndexOf({{0, static_cast<std::int32_t>(grownBytes.size()), std::string(grown->Name())},
                                 {static_cast<std::int64_t>(grownBytes.size()), 20, std::string(second->Name())}}),
                        Join({grownBytes, NbtWriter::Write(*second)})));
}

TEST(SaveFile, ASaveReadBackAndStoredAgainIsTheSameBytes) {
    Tests::TempDataFolder data;
    {
        SaveFile save(4);
        for (const char* id : {"mapData", "playerData", "questsData"}) {
            save.Add(EveryTagKind(id));
        }
        save.Save();
    }
    const Bytes written = ReadSave();

    SaveFile again(4);
    ASSERT_TRUE(again.Open());
    EXPECT_TRUE(again.Loaded());
    EXPECT_EQ(again.SaveVersionFromFile(), 4);
    EXPECT_FALSE(again.NeedsMigration());
    for (const char* id : {"mapData", "playerData", "questsData"}) {
        // With true, a chunk that is already loaded is handed out again as the same object; with
        // false, a second request is an error, as the next test shows.
        std::shared_ptr<NbtCompound> chunk = again.Get(id, true);
        ASSERT_TRUE(chunk) << id;
        EXPECT_EQ(again.Get(id, true), chunk) << "a chunk is read once";
        again.Add(chunk);
    }
    again.Save();
    // A save ends the loaded state, so the object has to be opened again before it can read.
    EXPECT_FALSE(again.Loaded());
    // The bytes can match because the chunks were asked for in file order; another order would
    // give another, equally valid file.
    EXPECT_EQ(ReadSave(), written);

    SaveFile whole(4);
    // Opening for saving takes over all indexed chunks without a Get for each. After a plain Open,
    // a chunk that was neither read nor added is not written back.
    EXPECT_TRUE(whole.OpenForSaving());
    whole.Save();
    EXPECT_EQ(ReadSave(), written) << "every indexed chunk is kept";

    // Chunks read come first, in the order asked for; then those only added.
    SaveFile reordered(4);
    ASSERT_TRUE(reordered.Open());
    // Reading a chunk is enough to have it saved; no Add is needed. "playerData" is not asked for
    // here, so it is missing from the ids expected below.
    reordered.Get("questsData", true);
    reordered.Get("mapData", true);
    reordered.CloseFileStream();
    reordered.Add(EveryTagKind("shopData"));
    reordered.Save();
    EXPECT_EQ(IdsInFile(ReadSave()), (std::vector<std::string>{"questsData", "mapData", "shopData"}));
}

TEST(SaveFile, GetGivesOnlyIndexedChunksAndReadsEachOnce) {
    Tests::TempDataFolder data;
    const Bytes player = PlayerData();
    // The second entry starts right at the end of the data, at byte 48, and has length 0.
    WriteSave(SaveBytes(IndexOf({{0, static_cast<std::int32_t>(player.size()), "playerData"},
                                 {static_cast<std::int64_t>(player.size()), 0, "miscData"}}),
                        player));
    SaveFile save(4);
    ASSERT_TRUE(save.Open());
    Tests::LogCapture log;

    EXPECT_EQ(save.Get("miscData", true), nullptr) << "a chunk of length 0 is none";
    // A chunk of length 0 is a normal state, so it must not be logged as damage.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Get answers from the index of the opened file, so a chunk that was just added stays out of
    // its reach until a save has written it.
    save.Add(std::make_shared<NbtCompound>("shopData"));
    EXPECT_EQ(save.Get("shopData", true), nullptr) << "the table holds it, the index does not";

    std::shared_ptr<NbtCompound> chunk = save.Get("playerData", false);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->GetInt("day"), 3);
    // The false refuses a chunk that is already loaded: the caller gets null and an error in the
    // log, not an exception.
    EXPECT_EQ(save.Get("playerData", false), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to read Save File entry. Possibly invalid index pointer. index "
                                              "start: 0, chunk length: 48, data id: playerData\nMessage: The chunk "
                                              "\"playerData\" is already loaded\nStack: "));

    // With the stream closed the file can no longer supply the chunk, so the same pointer shows
    // that it comes from memory.
    save.CloseFileStream();
    EXPECT_EQ(save.Get("playerData", true), chunk);
}

TEST(SaveFile, DamagedFilesFailWithTheirReasonAndDamagedChunksReadAsMissing) {
    Tests::StackTracesOff quick; // each logged failure would resolve a stack trace
    // The four ways damage shows. OpenThrows: the exception leaves Open. OpenRefuses: Open returns
    // false and logs. ChunkThrows: Open succeeds and Get throws. ChunkMissing: Get returns null,
    // logs and marks the file as having damaged chunks. An unusable header or a chunk range
    // outside the file throws; an unreadable index or chunk content is logged.
    enum class Outcome { OpenThrows, OpenRefuses, ChunkThrows, ChunkMissing };
    struct Damaged {
        const char* what;
        Bytes file;
        Outcome outcome;
        std::string message; // the whole exception message, or what the error log holds
    };
    const Bytes player = PlayerData();
    const auto playerLength = static_cast<std::int32_t>(player.size());
    const Bytes index = IndexOf({{0, playerLength, "playerData"}});
    // The sound file that many cases cut or alter. Header lengths 0 and 5 are below the 8 bytes of
    // the two integers, good.size() + 1 points one byte past the end, and exactly 8 passes the
    // length checks but leaves an index of no bytes.
    const Bytes good = SaveBytes(index, player);
    const std::string indexError =
        "Failed to read file index header. Cannot load save file (possibly corrupted). Message: ";
    // Written by hand, because the damage is in the bytes: kind 10 for a compound, the name length
    // 10 with its high byte first, then the name, 13 bytes in all.
    Bytes deep = Join({{10}, {0, 10}, Bytes{'p', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'}});
    // Each level adds a 4-byte compound header and no end tag. The reader gives up after the root
    // and 512 of them, at byte 13 + 512 * 4 = 2061, so the missing end tags do not matter.
    for (int level = 0; level < 600; ++level) {
        deep.insert(deep.end(), {10, 0, 1, 'c'});
    }
    // A planted chunk of empty compounds, one byte each: more tags than a save holds.
    Bytes manyTags = Join({{10}, {0, 10}, Bytes{'p', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'}, {9, 0, 1, 'l', 10}});
    const std::uint32_t tagCount = Engine::NbtMaxTags;
    // The list's element count, highest byte first. It starts at byte 18, after the 13-byte root
    // header and 5 bytes for the list, and that is the position the error names.
    manyTags.insert(manyTags.end(),
                    {static_cast<std::uint8_t>(tagCount >> 24), static_cast<std::uint8_t>(tagCount >> 16),
                     static_cast<std::uint8_t>(tagCount >> 8), static_cast<std::uint8_t>(tagCount)});
    // One zero byte ends each empty compound, and the extra one ends the root. The chunk is thus
    // complete, and its roughly 200,000 bytes stay under the file size limit, which leaves the
    // number of tags as the reason to refuse it.
    manyTags.insert(manyTags.end(), tagCount + 1, 0);
    // The string claims 0xFFFF = 65535 bytes. Its length field ends at byte 13 + 4 + 2 = 19, and
    // just 'a', 'b' and the end tag follow, the 3 bytes the error speaks of.
    const Bytes hugeString = Join({{10},
                                   {0, 10},
                                   Bytes{'p', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'},
                                   {8, 0, 1, 's', 0xFF, 0xFF, 'a', 'b', 0}});
    // Gives the chunk a correct offset and length, so that a failure can come from its content
    // alone.
    auto withChunk = [](const Bytes& chunk) {
        return SaveBytes(IndexOf({{0, static_cast<std::int32_t>(chunk.size()), "playerData"}}), chunk);
    };
    // A readable chunk that is stored under the id "playerData": the name inside has to agree with
    // the id in the index.
    NbtCompound mapData("mapData");
    mapData.SetInt("day", 3);
    // An element with an offset and an id but no "chunkLength"; one absent key is enough for the
    // whole index to be refused.
    NbtCompound lackingLength("dataIndex");
    auto elements = std::make_shared<NbtList>("indexList");
    auto element = std::make_shared<NbtCompound>();
    element->SetLong("startOffset", 0);
    element->SetString("dataId", "playerData");
    elements->Add(element);
    lackingLength.Add(elements);
    NbtCompound intElements("dataIndex");
    auto ints = std::make_shared<NbtList>("indexList");
    ints->Add(std::make_shared<NbtInt>("", 0));
    intElements.Add(ints);
    // Also holds for the cases with another offset or length: those numbers have a fixed width, so
    // their index is as long as this one.
    const std::size_t headerLength = 8 + index.size();
    // Here `from` is a position in the file, the header length plus the entry's offset: offset 10
    // gives headerLength + 10, and -1 points at the last byte of the index.
    auto outside = [&](std::int64_t length, std::size_t from, std::size_t fileSize) {
        return fmt::format("Save file chunk \"playerData\" lies outside the file: {} bytes from byte {} asked for, but "
                           "the file has {} bytes\nReason: FileCorrupt",
                           length, from, fileSize);
    };

    const Damaged cases[] = {
        {"empty", {}, Outcome::OpenThrows, "Save file empty\nReason: FileEmpty"},
        {"larger than any save", Bytes((2 << 20) + 1, 4), Outcome::OpenThrows,
         "Save file is 2097153 bytes long, more than a save can be\nReason: FileCorrupt"},
        {"too short for the version",
         {4, 0, 0},
         Outcome::OpenThrows,
         "Version indicator corrupted.\nReason: FileCorrupt"},
        {"version 0", Join({Le(0), Slice(good, 4, good.size() - 4)}), Outcome::OpenThrows,
         "Version invalid.\nReason: FileCorrupt"},
        {"negative version", Join({Le(-4), Slice(good, 4, good.size() - 4)}), Outcome::OpenThrows,
         "Version invalid.\nReason: FileCorrupt"},
        {"too short for the header length",
         {4, 0, 0, 0, 8, 0},
         Outcome::OpenThrows,
         "Header length indicator corrupted.\nReason: FileCorrupt"},
        {"header length 0", Join({Le(4), Le(0), index, player}), Outcome::OpenThrows,
         "Header length invalid.\nReason: FileCorrupt"},
        {"header length too small", Join({Le(4), Le(5), index, player}), Outcome::OpenThrows,
         "Header length invalid.\nReason: FileCorrupt"},
        {"header length beyond the file", Join({Le(4), Le(static_cast<std::int32_t>(good.size() + 1)), index, player}),
         Outcome::OpenThrows, "File Index corrupted. Great.\nReason: FileCorrupt"},
        {"header length far too large", Join({Le(4), Le(INT32_MAX), index, player}), Outcome::OpenThrows,
         "File Index corrupted. Great.\nReason: FileCorrupt"},
        {"empty index", Join({Le(4), Le(8), player}), Outcome::OpenRefuses,
         indexError + "Malformed NBT data at byte 0: no data\nStack:"},
        {"index without elements", SaveBytes(IndexOf({}), player), Outcome::OpenRefuses,
         indexError + "File index is empty. What is this nonsense, friend?\nStack:"},
        {"index without its list", SaveBytes(player, player), Outcome::OpenRefuses,
         indexError + "The index \"playerData\" holds no list \"indexList\""},
        {"index element lacking its length", SaveBytes(NbtWriter::Write(lackingLength), player), Outcome::OpenRefuses,
         indexError + "An element of the save file's index lacks \"startOffset\", \"chunkLength\" or \"dataId\""},
        {"index element of another kind", SaveBytes(NbtWriter::Write(intElements), player), Outcome::OpenRefuses,
         indexError + "unnamed Int tag in 'indexList' is of kind Int, not Compound"},
        {"chunk beyond the end", SaveBytes(IndexOf({{10, playerLength, "playerData"}}), player), Outcome::ChunkThrows,
         outside(playerLength, headerLength + 10, good.size())},
        {"truncated chunk", Slice(good, 0, good.size() - 1), Outcome::ChunkThrows,
         outside(playerLength, headerLength, good.size() - 1)},
        {"negative chunk length", SaveBytes(IndexOf({{0, -1, "playerData"}}), player), Outcome::ChunkThrows,
         outside(-1, headerLength, good.size())},
        {"chunk starting before the chunks", SaveBytes(IndexOf({{-1, playerLength, "playerData"}}), player),
         Outcome::ChunkThrows, outside(playerLength, headerLength - 1, good.size())},
        {"deep nesting", withChunk(deep), Outcome::ChunkMissing,
         "The chunk is damaged: Malformed NBT data at byte 2061: compounds and lists nested deeper than 512 levels"},
        {"huge string length", withChunk(hugeString), Outcome::ChunkMissing,
         "The chunk is damaged: Malformed NBT data at byte 19: a string needs 65535 bytes, but only 3 are left"},
        {"more tags than a save holds", withChunk(manyTags), Outcome::ChunkMissing,
         "The chunk is damaged: Malformed NBT data at byte 18: more tags than a save holds (at most 200000 in one "
         "file)"},
        {"chunk named unlike its id", withChunk(NbtWriter::Write(mapData)), Outcome::ChunkMissing,
         "The chunk holds a compound named \"mapData\""},
    };
    for (const Damaged& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        // A new folder for each case, so that no file or backup of an earlier case can affect this
        // one.
        Tests::TempDataFolder data;
        WriteSave(damaged.file);
        Tests::LogCapture log;
        SaveFile save(4);
        try {
            const bool opened = save.Open();
            if (damaged.outcome == Outcome::OpenRefuses) {
                EXPECT_FALSE(opened);
                EXPECT_FALSE(save.Loaded());
                // A refused index must leave no entries behind, or later calls could use half of
                // it.
                EXPECT_TRUE(save.FileIndex().empty());
                EXPECT_TRUE(log.Contains(LogLevel::Error, damaged.message))
                    << testing::PrintToString(log.Messages(LogLevel::Error));
                continue;
            }
            ASSERT_TRUE(opened);
            const bool read = save.Get("playerData", true) != nullptr;
            if (damaged.outcome == Outcome::ChunkMissing) {
                EXPECT_FALSE(read);
                EXPECT_TRUE(save.HasDamagedChunks());
                EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to read Save File entry. Possibly invalid index "
                                                          "pointer. index start: 0"));
                EXPECT_TRUE(log.Contains(LogLevel::Error, damaged.message))
                    << testing::PrintToString(log.Messages(LogLevel::Error));
                continue;
            }
            ADD_FAILURE() << "read without an error";
        } catch (const SaveGameException& error) {
            EXPECT_NE(damaged.outcome, Outcome::OpenRefuses);
            // An exception's text is compared whole, while log entries are searched for a part,
            // since they go on with a stack trace.
            EXPECT_EQ(error.what(), damaged.message);
        }
        EXPECT_EQ(ReadSave(), damaged.file) << "a damaged file is left as it is";
    }
}

TEST(SaveFile, ASaveNeedsRoomForTheWholeFileAndARefusedOneKeepsTheOldFile) {
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset reset;
    SaveFile save(4);
    auto player = std::make_shared<NbtCompound>("playerData");
    player->SetInt("day", 1);
    save.Add(player);
    save.Save();
    const Bytes old = ReadSave();
    // The sum is 8 bytes of integers, 92 of index and 24 of chunk. The messages and limits below
    // depend on this number.
    ASSERT_EQ(old.size(), 124u);

    // Changes the chunk in place without adding it again: the save file holds the same object, so
    // the next save picks up the new value. An int has a fixed width, so the file still needs 124
    // bytes.
    player->SetInt("day", 2);
    // One byte short. The space of the old file is not counted as available, because it has to
    // stay until the new one is complete.
    FileSystem::SetFreeSpaceOverrideForTests(old.size() - 1);
    try {
        save.Save();
        FAIL() << "saved without room";
    } catch (const SaveGameException& error) {
        EXPECT_EQ(error.ExceptionReason(), Reason::DiskFull);
        // A megabyte is a million bytes here, so 124 bytes read as 0.000124, while the 123 free
        // ones are shown as 0.
        EXPECT_STREQ(error.what(), "Disk full. Required 0.000124 MB, available are 0 MB.\nReason: DiskFull");
    }
    EXPECT_EQ(ReadSave(), old);

    // Exactly as much room as the file needs is enough.
    FileSystem::SetFreeSpaceOverrideForTests(old.size());
    save.Save();
    SaveFile reread(4);
    ASSERT_TRUE(reread.Open());
    EXPECT_EQ(reread.Get("playerData", true)->GetInt("day"), 2);
}

TEST(SaveFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    // Pairs a step of the atomic write with the error it reports and the reason the player-facing
    // code gets. The two Rename rows fail at the same step, so the reason must follow from the
    // error number, not from the step.
    const struct {
        AtomicWriteStep step;
        int errorNumber;
        Reason reason;
    } cases[] = {
        {AtomicWriteStep::Write, ENOSPC, Reason::DiskFull},
        {AtomicWriteStep::CreateTemporary, EACCES, Reason::AccessViolation},
        {AtomicWriteStep::Sync, EIO, Reason::IoError},
        {AtomicWriteStep::Rename, EROFS, Reason::ReadOnly},
        {AtomicWriteStep::Rename, ENOTDIR, Reason::NotAFile},
    };
    Tests::TempDataFolder data;
    Tests::FileSystemHooksReset reset;
    SaveFile save(4);
    save.Add(EveryTagKind("playerData"));
    save.Save();
    const Bytes old = ReadSave();
    // Makes the new file differ from the old one; with equal content, a write that went through by
    // mistake would not be noticed.
    save.Add(EveryTagKind("mapData"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorNumber);
        FileSystem::SetAtomicWriteFaultForTests(AtomicWriteFault{c.step, c.errorNumber});
        try {
            save.Save();
            ADD_FAILURE() << "the write did not fail";
        } catch (const SaveGameException& error) {
            EXPECT_EQ(error.ExceptionReason(), c.reason);
            EXPECT_EQ(error.what(), "Streaming save data to disk failed\nReason: " + std::string(ToString(c.reason)));
            // The exception carries the file error that caused it, so a caller can still get at
            // the details behind the general message.
            EXPECT_THROW(std::rethrow_exception(error.Cause()), FileError);
        }
        // Holds for a failed rename too, where the new content had already been written to the
        // temporary file.
        EXPECT_EQ(ReadSave(), old);
    }
}

TEST(SaveFile, ExistsCanIgnoreAnEmptyFileAndDeleteCanMoveTheFileAside) {
    Tests::TempDataFolder data;
    SaveFile save(4);
    EXPECT_FALSE(save.SaveFileExists(false));
    // Deleting when there is no file must neither throw nor leave a backup; the count of files at
    // the end covers the latter.
    save.DeleteSaveFile(true);

    WriteSave({});
    EXPECT_TRUE(save.SaveFileExists(false));
    // With true, a file of zero bytes counts as no save.
    EXPECT_FALSE(save.SaveFileExists(true));
    save.DeleteSaveFile(false);
    EXPECT_FALSE(save.SaveFileExists(false));

    WriteSave(PlayerData());
    EXPECT_TRUE(save.SaveFileExists(true));
    // The true moves the file aside under a backup name instead of removing it; either way the
    // save's own path is free afterwards.
    save.DeleteSaveFile(true);
    EXPECT_FALSE(save.SaveFileExists(false));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // One entry in all: the backup just made. The deletion without a file and the one with false
    // have left nothing.
    ASSERT_EQ(names.size(), 1u);
    const std::string prefix = "vorn_save.save.backup";
    // Stops the test here on another name, since std::stoi would throw on text that does not start
    // with a number.
    ASSERT_EQ(names[0].rfind(prefix, 0), 0u) << names[0];
    const int number = std::stoi(names[0].substr(prefix.size()));
    EXPECT_TRUE(number >= 1 && number <= 1023) << number;
    EXPECT_EQ(FileSystem::ReadAll(data.Path() / names[0]), PlayerData());
}
