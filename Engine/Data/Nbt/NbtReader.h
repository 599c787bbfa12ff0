#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

/// Parses uncompressed, big-endian NBT. The input is outside data: every length and count is checked
/// against the bytes left before anything is allocated or read, nesting is bounded by NbtMaxDepth,
/// and anything malformed throws NbtError with the byte offset.
class NbtReader {
public:
    /// The root compound (with its name) of the NBT file that fills all of `bytes`: a root that is
    /// no compound, an unknown tag id, a duplicate or missing name in a compound, or bytes left
    /// after the root are errors too.
    static std::shared_ptr<NbtCompound> ReadRoot(std::span<const std::uint8_t> bytes);
};

} // namespace Engine
