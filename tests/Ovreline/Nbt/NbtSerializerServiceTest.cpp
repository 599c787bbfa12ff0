/*
 * Checks that a named compound survives a trip through bytes and that integers have one fixed byte
 * layout. Input that is cut short has to raise NbtError in both halves.
 */
#include "Ovreline/Nbt/NbtSerializerService.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"

#include <gtest/gtest.h>

using Engine::NbtCompound;
using Ovreline::Nbt::NbtSerializerService;
using Bytes = std::vector<std::uint8_t>;

TEST(NbtSerializerService, DeserializeGivesBackTheSerializedCompoundWithItsName) {
    NbtCompound root("dataIndex");
    auto list = std::make_shared<Engine::NbtList>("indexList", Engine::NbtTagType::Compound);
    auto pointer = std::make_shared<NbtCompound>();
    pointer->SetLong("startOffset", 0);
    pointer->SetInt("chunkLength", 10);
    pointer->SetString("dataId", "playerData");
    list->Add(pointer);
    root.Add(list);

    const Bytes bytes = NbtSerializerService::Serialize(root);
    std::shared_ptr<NbtCompound> back = NbtSerializerService::Deserialize(bytes);
    EXPECT_EQ(back->Name(), "dataIndex");
    EXPECT_EQ(back->Get<Engine::NbtList>("indexList")->Get<NbtCompound>(0)->GetString("dataId"), "playerData");
    // Comparing the bytes again also covers what is not read back one by one, such as the offset,
    // the length and the list's element type.
    EXPECT_EQ(NbtSerializerService::Serialize(*back), bytes);

    // One missing byte must fail the whole read, not yield a partial compound.
    EXPECT_THROW(NbtSerializerService::Deserialize(Bytes(bytes.begin(), bytes.end() - 1)), Engine::NbtError);
}

TEST(NbtSerializerService, IntegersAreLittleEndianOnEveryHost) {
    const struct {
        std::int32_t value;
        std::array<std::uint8_t, 4> bytes;
    } cases[] = {
        {1, {1, 0, 0, 0}},
        {0x01020304, {4, 3, 2, 1}},
        {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
        {INT32_MIN, {0, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NbtSerializerService::SerializeInteger(c.value), c.bytes) << c.value;
        EXPECT_EQ(NbtSerializerService::DeserializeInteger(c.bytes), c.value) << c.value;
    }
    // Only the first four bytes count, so the trailing 0xAA is ignored and the result is 8, while
    // three bytes are too few and throw.
    EXPECT_EQ(NbtSerializerService::DeserializeInteger(Bytes{8, 0, 0, 0, 0xAA}), 8);
    EXPECT_THROW(NbtSerializerService::DeserializeInteger(Bytes{1, 0, 0}), Engine::NbtError);
}
