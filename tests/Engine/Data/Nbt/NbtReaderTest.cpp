/*
 * Checks NbtReader against damaged bytes, nesting at its limit, and the lifetime of the tags it
 * hands out. Damaged input must stop with an NbtError that names the byte offset. The lifetime
 * tests write a tree and read it back, so that they work on tags made by the reader; these must
 * survive their root and mix freely with tags made by hand.
 */
#include "Engine/Data/Nbt/NbtReader.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Nbt/NbtWriter.h"

#include <gtest/gtest.h>

using namespace Engine;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One broken input with the full text and the offset its error must carry.
struct Damaged {
    const char* what;
    Bytes bytes;
    std::string message;
    std::size_t offset;
};

// A whole file whose compounds (kind 10) or lists (kind 9) nest `levels` deep, the root being level 1.
Bytes Nested(std::uint8_t kind, std::size_t levels) {
    // Room first: g++ 12 at -O2 misreads an insert that grows a vector made from a short list as overflowing it.
    Bytes out;
    // Enough for either kind: nested compounds take 5 * levels - 1 bytes in all, nested lists 5 *
    // levels + 3.
    out.reserve(5 * levels + 8);
    out.assign({10, 0, 0});
    if (kind == 10) {
        for (std::size_t level = 2; level <= levels; ++level) {
            // Each level is a compound child with the one-letter name "c": its id, two bytes of
            // name length, and the letter.
            out.insert(out.end(), {10, 0, 1, 'c'});
        }
        // One End byte closes each compound, the root included.
        out.insert(out.end(), levels, 0);
        return out;
    }
    // Only the outermost list has an id and a name, as a child of the root; the lists inside are
    // elements and have neither.
    out.insert(out.end(), {9, 0, 1, 'l'});
    for (std::size_t level = 2; level <= levels; ++level) {
        // A list's content is its element kind and a four-byte count. Each holds one further list,
        // except the innermost, whose count is 0.
        out.insert(out.end(), {9, 0, 0, 0, level < levels ? std::uint8_t{1} : std::uint8_t{0}});
    }
    out.push_back(0);
    return out;
}

} // namespace

TEST(NbtReader, RejectsDamagedDataWithTheOffsetWhereItStopped) {
    // The offset is where the item that failed begins. In the truncated int, the root header fills
    // bytes 0 to 2, the child's id and name bytes 3 to 6, so its value starts at 7 with 2 of 4
    // bytes there. List lengths are checked against the least their elements can take: 4 bytes per
    // Int, and 1 per compound for its End byte. In the two depth cases the offset is where the
    // content of level 513 begins: 3 + 4 * 512 = 2051 for compounds, 7 + 5 * 511 = 2562 for lists.
    const Damaged cases[] = {
        {"empty", {}, "no data", 0},
        {"root of another kind", {3, 0, 0, 0, 0, 0, 1}, "the root tag is of kind Int, not a compound", 0},
        {"unknown root id", {7, 0, 0, 0}, "unknown tag id 7 for the root tag", 0},
        {"unknown child id", {10, 0, 0, 2, 0, 1, 'x', 0, 1, 0}, "unknown tag id 2 for a compound child", 3},
        {"root name cut", {10, 0, 5, 'a'}, "the root name needs 5 bytes, but only 1 are left", 3},
        {"compound without end", {10, 0, 0}, "a compound child needs 1 bytes, but only 0 are left", 3},
        {"truncated int", {10, 0, 0, 3, 0, 1, 'i', 0, 0}, "a number needs 4 bytes, but only 2 are left", 7},
        {"huge string length",
         {10, 0, 0, 8, 0, 1, 's', 0xFF, 0xFF, 'a', 0},
         "a string needs 65535 bytes, but only 2 are left",
         9},
        {"negative list length", {10, 0, 0, 9, 0, 1, 'l', 3, 0xFF, 0xFF, 0xFF, 0xFF, 0}, "negative list length -1", 8},
        {"list longer than the data",
         {10, 0, 0, 9, 0, 1, 'l', 3, 0x7F, 0xFF, 0xFF, 0xFF, 0},
         "list of 2147483647 Int tags needs at least 8589934588 bytes, but only 1 are left",
         8},
        {"list of compounds longer than the data",
         {10, 0, 0, 9, 0, 1, 'l', 10, 0, 0, 0, 3, 0, 0},
         "list of 3 Compound tags needs at least 3 bytes, but only 2 are left",
         8},
        {"list of End tags with elements",
         {10, 0, 0, 9, 0, 1, 'l', 0, 0, 0, 0, 1, 0},
         "list of End tags with 1 elements",
         8},
        {"unknown list element id",
         {10, 0, 0, 9, 0, 1, 'l', 6, 0, 0, 0, 0, 0},
         "unknown tag id 6 for list elements",
         7},
        {"duplicate name",
         {10, 0, 0, 1, 0, 1, 'a', 5, 1, 0, 1, 'a', 6, 0},
         "Compound '' already holds a tag named 'a'; use Set to replace it",
         8},
        {"unnamed child",
         {10, 0, 0, 1, 0, 0, 5, 0},
         "unnamed Byte tag cannot go into compound '': children of a compound need a name",
         3},
        {"bytes after the root", {10, 0, 0, 0, 0xAA}, "1 bytes follow the root compound", 4},
        {"duplicate after tags that own heap memory",
         {10,  0,   0,   10,  0,   1,   'c', 8,   0,   1,   's', 0,   20,  'a', 'a', 'a', 'a', 'a', 'a', 'a',
          'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 0,   1,   0,   1,   'c', 1,   0},
         "Compound '' already holds a tag named 'c'; use Set to replace it",
         34},
        {"compounds nested too deep", Nested(10, NbtMaxDepth + 1), "compounds and lists nested deeper than 512 levels",
         3 + 4 * NbtMaxDepth},
        {"lists nested too deep", Nested(9, NbtMaxDepth + 1), "compounds and lists nested deeper than 512 levels",
         7 + 5 * (NbtMaxDepth - 1)},
    };
    for (const Damaged& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        try {
            NbtReader::ReadRoot(damaged.bytes);
            // Reached only if no error was thrown; it records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "read without an error";
        } catch (const NbtError& error) {
            EXPECT_EQ(error.Offset(), damaged.offset);
            // The whole text is compared, so the offset in the message must match the one from
            // Offset().
            EXPECT_EQ(error.what(),
                      "Malformed NBT data at byte " + std::to_string(damaged.offset) + ": " + damaged.message);
        }
    }
}

TEST(NbtReader, ReadsTheDeepestNestingItAllows) {
    // The counterpart to the two depth rows above: exactly NbtMaxDepth levels must still pass,
    // which pins the limit from both sides.
    for (std::uint8_t kind : {std::uint8_t{9}, std::uint8_t{10}}) {
        EXPECT_NO_THROW(NbtReader::ReadRoot(Nested(kind, NbtMaxDepth))) << int(kind);
    }
}

namespace {

// A chunk as the save holds them: nested compounds, a list of compounds, and strings too long to sit in a tag.
std::shared_ptr<NbtCompound> ReadChunk() {
    NbtCompound chunk("aircraftData");
    auto heron = std::make_shared<NbtCompound>("Heron");
    heron->SetInt("currentLevel", 4);
    heron->SetString("livery", "a livery name longer than a short string");
    chunk.Add(heron);
    auto rewards = std::make_shared<NbtList>("rewardData", NbtTagType::Compound);
    for (int level = 0; level < 3; ++level) {
        auto claim = std::make_shared<NbtCompound>();
        claim->SetInt("level", level);
        rewards->Add(claim);
    }
    chunk.Add(rewards);
    chunk.SetString(std::string(60, 'k'), "a long key");
    // The trip through bytes matters: the tags returned were made by the reader and not by the
    // make_shared calls above.
    return NbtReader::ReadRoot(NbtWriter::Write(chunk));
}

} // namespace

// The sanitizers check that nothing here is used after it went or outlives its last holder.
TEST(NbtReader, TagsKeptFromAReadOutliveItsRoot) {
    auto root = ReadChunk();
    std::shared_ptr<NbtCompound> heron = root->Get<NbtCompound>("Heron");
    std::shared_ptr<NbtCompound> claim = root->Get<NbtList>("rewardData")->Get<NbtCompound>(2);
    // Children keep their order through writing and reading, so index 2 is the string with the
    // 60-letter name. Share gives a strong holder for it.
    std::shared_ptr<NbtTag> key = root->Children()[2].Share();
    // Drops the root while three tags from different depths are still held; the values checked
    // below must not depend on it.
    root.reset();

    // The parent is gone, so the pointer must be null and not dangle.
    EXPECT_EQ(heron->Parent(), nullptr);
    EXPECT_EQ(heron->GetInt("currentLevel"), 4);
    EXPECT_EQ(heron->GetString("livery"), "a livery name longer than a short string");
    EXPECT_EQ(claim->GetInt("level"), 2);
    EXPECT_EQ(claim->Parent(), nullptr);
    EXPECT_EQ(key->Name(), std::string(60, 'k'));
}

TEST(NbtReader, TagsMoveBetweenReadsAndMadeTrees) {
    auto first = ReadChunk();
    auto second = ReadChunk();
    std::shared_ptr<NbtCompound> heron = first->Get<NbtCompound>("Heron");
    first->Remove("Heron");
    EXPECT_EQ(heron->Parent(), nullptr);
    // Allowed only because Remove has let go of the tag. The new name also avoids a clash with the
    // "Heron" that second already holds.
    heron->SetName("Heron II");
    second->Add(heron);
    second->Get<NbtList>("rewardData")->RemoveAt(0);
    // Puts a tag made by hand in the place of a list that came from a read, so one compound now
    // holds both sorts.
    first->Set(std::make_shared<NbtString>("rewardData", "made, in a read compound"));
    auto made = std::make_shared<NbtCompound>("save");
    // second kept the name "aircraftData" from its chunk, and that is how it is found again below.
    made->Add(second);
    // From here on the tree under made is the only owner of what the test goes on to look at.
    heron.reset();
    second.reset();
    first.reset(); // lets go of a made tag it held

    const NbtCompound& kept = made->Get<NbtCompound>("aircraftData")->As<NbtCompound>();
    EXPECT_EQ(kept.Get<NbtCompound>("Heron II")->GetString("livery"), "a livery name longer than a short string");
    EXPECT_EQ(kept.Get<NbtList>("rewardData")->Count(), 2u);
    EXPECT_EQ(kept.Parent(), made.get());
    // The four are Heron, rewardData, the long key and the added Heron II. Writing the tree again
    // shows that the mix of read and made tags is still whole.
    EXPECT_EQ(NbtReader::ReadRoot(NbtWriter::Write(*made))->Get<NbtCompound>("aircraftData")->Count(), 4u);
}
