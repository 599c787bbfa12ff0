/*
 * Checks the bytes that NbtWriter produces against bytes spelled out by hand, and feeds them to
 * NbtReader to see that nothing is lost. A named tag is its kind, its name and its content, and
 * numbers and lengths are big-endian. The later tests go to the limits: special float values,
 * strings of 65535 bytes, and the nesting depth shared with the reader. Input beyond a limit
 * throws an NbtError.
 */
#include "Engine/Data/Nbt/NbtWriter.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Nbt/NbtReader.h"

#include <bit>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Big-endian pieces of an NBT file, spelled out by hand.
Bytes Name(std::string_view text) {
    // Room first: g++ 12 at -O2 misreads an insert that grows a vector made from a short list as overflowing it.
    Bytes out;
    out.reserve(2 + text.size());
    // The length goes first as two bytes, high byte first: "playerData" starts with 0, 10. It
    // counts bytes, not characters.
    out.assign({static_cast<std::uint8_t>(text.size() >> 8), static_cast<std::uint8_t>(text.size())});
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Strings the parts together in order, so an expected file can be laid out one tag per line.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

TEST(NbtWriter, WritesEveryTagKindByteForByteAndReadsItBack) {
    NbtCompound root("playerData");
    root.SetByte("b", -2);
    root.SetInt("i", 0x01020304);
    root.SetLong("l", 0x0102030405060708);
    root.SetFloat("f", 1.5f);
    root.SetString("s", "\xC3\xA9");
    // No kind is given here; the first Add makes it a list of Int, written as kind 3.
    auto ints = std::make_shared<NbtList>("ints");
    ints->Add(std::make_shared<NbtInt>("", -1));
    root.Add(ints);
    // Declared as a list of compounds, it keeps kind 10 while empty, whereas "empty" below has no
    // kind and is written with 0.
    root.Add(std::make_shared<NbtList>("none", NbtTagType::Compound));
    auto inner = std::make_shared<NbtCompound>("inner");
    inner->Add(std::make_shared<NbtList>("empty"));
    root.Add(inner);
    auto compounds = std::make_shared<NbtList>("rewardData");
    // An element has no id and no name, so an empty compound in a list comes down to its single
    // End byte.
    compounds->Add(std::make_shared<NbtCompound>());
    root.Add(compounds);

    // clang-format off
    const Bytes expected = Join({
        {10}, Name("playerData"),
        {1}, Name("b"), {0xFE},
        {3}, Name("i"), {1, 2, 3, 4},
        {4}, Name("l"), {1, 2, 3, 4, 5, 6, 7, 8},
        {5}, Name("f"), {0x3F, 0xC0, 0, 0},
        {8}, Name("s"), {0, 2, 0xC3, 0xA9},
        {9}, Name("ints"), {3, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF},
        {9}, Name("none"), {10, 0, 0, 0, 0},
        {10}, Name("inner"), {9}, Name("empty"), {0, 0, 0, 0, 0}, {0},
        {9}, Name("rewardData"), {10, 0, 0, 0, 1}, {0},
        {0},
    });
    // clang-format on
    EXPECT_EQ(NbtWriter::Write(root), expected);

    // Reads the bytes written by hand and not the writer's output, so a mistake made alike in both
    // classes cannot hide.
    std::shared_ptr<NbtCompound> read = NbtReader::ReadRoot(expected);
    EXPECT_EQ(read->Name(), "playerData");
    EXPECT_EQ(read->GetByte("b"), -2);
    EXPECT_EQ(read->GetLong("l"), 0x0102030405060708);
    EXPECT_EQ(read->GetString("s"), "\xC3\xA9");
    EXPECT_EQ(read->Get<NbtList>("none")->ElementType(), NbtTagType::Compound);
    EXPECT_EQ(NbtWriter::Write(*read), expected);
}

TEST(NbtWriter, StringsArePlainUtf8WithTheirByteLength) {
    NbtCompound root;
    root.SetString("airlineName", "Sky \xF0\x9F\x9B\xAB"); // an emoji outside the basic plane: four bytes, not six
    const Bytes bytes = NbtWriter::Write(root);
    // The root header and the string's kind byte are left out; the comparison covers the end of
    // the file. The length is 8: four bytes for "Sky " and four for the emoji. The last 0 closes
    // the root.
    const Bytes tail = Join({Name("airlineName"), {0, 8}, {'S', 'k', 'y', ' ', 0xF0, 0x9F, 0x9B, 0xAB}, {0}});
    // Has to hold before the next line steps back by the tail's size from the end, so the test
    // stops here if it does not.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));
    EXPECT_EQ(NbtReader::ReadRoot(bytes)->GetString("airlineName"), "Sky \xF0\x9F\x9B\xAB");
}

TEST(NbtWriter, FloatsRoundTripBitForBit) {
    // Two NaNs with different payloads, negative zero, the smallest subnormal, infinity and the
    // float nearest to 0.1.
    const std::uint32_t patterns[] = {0x7FC00001u, 0xFFBFFFFFu, 0x80000000u, 0x00000001u, 0x7F800000u, 0x3DCCCCCDu};
    NbtCompound root("floats");
    for (std::uint32_t bits : patterns) {
        root.SetFloat(std::to_string(bits), std::bit_cast<float>(bits));
    }
    std::shared_ptr<NbtCompound> read = NbtReader::ReadRoot(NbtWriter::Write(root));
    for (std::uint32_t bits : patterns) {
        // Compares bits because float comparison would mislead: a NaN is unequal to itself, and -0
        // equals 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->GetFloat(std::to_string(bits))), bits) << std::hex << bits;
    }
}

TEST(NbtWriter, RefusesAStringBeyondItsSixteenBitLengthAndLeavesTheBufferAlone) {
    const std::string longest(std::numeric_limits<std::uint16_t>::max(), 'x');
    NbtCompound root("root");
    root.SetString("fits", longest);
    // 65535 bytes is the most a two-byte length can express, and it has to pass.
    EXPECT_EQ(NbtReader::ReadRoot(NbtWriter::Write(root))->GetString("fits"), longest);

    Bytes out{1, 2, 3};
    root.SetString("tooLong", longest + "x");
    try {
        // "fits" comes before "tooLong", so by the time of the error a writer could already have
        // added over 65,000 bytes to the buffer.
        NbtWriter::Append(root, out);
        FAIL() << "wrote a string of 65536 bytes";
    } catch (const NbtError& error) {
        EXPECT_STREQ(error.what(), "The value of tag 'tooLong' in 'root' is 65536 bytes long; an NBT string holds at "
                                   "most 65535 bytes");
    }
    EXPECT_EQ(out, (Bytes{1, 2, 3}));

    // The same limit holds for names, here the root's own.
    NbtCompound named(longest + "x");
    EXPECT_THROW(NbtWriter::Write(named), NbtError);
}

TEST(NbtWriter, WritesNoDeeperThanTheReaderReads) {
    auto root = std::make_shared<NbtCompound>("root");
    // A plain pointer is enough, since each child is owned by the compound it was added to and
    // root holds the whole chain.
    NbtCompound* deepest = root.get();
    // The root is level 1, so the loop ends with exactly NbtMaxDepth levels.
    for (std::size_t level = 2; level <= NbtMaxDepth; ++level) {
        auto child = std::make_shared<NbtCompound>("c");
        deepest->Add(child);
        deepest = child.get();
    }
    const Bytes bytes = NbtWriter::Write(*root);
    EXPECT_EQ(NbtWriter::Write(*NbtReader::ReadRoot(bytes)), bytes);

    // Even an empty list counts as a level, and this one is one level too many.
    deepest->Add(std::make_shared<NbtList>("tooDeep"));
    EXPECT_THROW(NbtWriter::Write(*root), NbtError);
}
