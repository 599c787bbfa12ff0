#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Ovreline::Nbt {

/// The bridge between bytes and NBT: one root compound to the bytes of an uncompressed, big-endian NBT
/// file and back, and a 32-bit integer to four bytes and back. Stateless; safe from any thread.
class NbtSerializerService {
public:
    NbtSerializerService() = delete;

    /// The NBT file whose root is `root`, with its name. Engine::NbtError for what NBT cannot hold.
    static std::vector<std::uint8_t> Serialize(const Engine::NbtCompound& root);
    /// The root compound of the NBT file that fills all of `raw`; Engine::NbtError, with the byte offset,
    /// when it is malformed or its root is no compound.
    static std::shared_ptr<Engine::NbtCompound> Deserialize(std::span<const std::uint8_t> raw);
    /// The same, building at most `tagsLeft` tags and taking them from it (Engine::NbtReader::ReadRoot).
    static std::shared_ptr<Engine::NbtCompound> Deserialize(std::span<const std::uint8_t> raw, std::size_t& tagsLeft);

    /// The four bytes of `val`, little-endian on every host, as the save file's header keeps them.
    static std::array<std::uint8_t, 4> SerializeInteger(std::int32_t val);
    /// The little-endian int in the first four bytes of `val`; Engine::NbtError when there are fewer.
    static std::int32_t DeserializeInteger(std::span<const std::uint8_t> val);
};

} // namespace Ovreline::Nbt
