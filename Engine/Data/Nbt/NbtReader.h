#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

/// Parses uncompressed, big-endian NBT. The input is outside data: every length and count is checked
/// against the bytes left before anything is allocated or read, nesting is bounded by NbtMaxDepth, the
/// number of tags by a budget (NbtMaxTags unless given), and anything malformed throws NbtError with the
/// byte offset.
class NbtReader {
public:
    /// The root compound (with its name) of the NBT file that fills all of `bytes`: a root that is
    /// no compound, an unknown tag id, a duplicate or missing name in a compound, or bytes left
    /// after the root are errors too.
    static std::shared_ptr<NbtCompound> ReadRoot(std::span<const std::uint8_t> bytes);
    /// The same, taking every tag it builds (the root too) from `tagsLeft`: a file of several NBT parts
    /// shares one budget. Throws NbtError once the budget is spent; `tagsLeft` is then 0.
    static std::shared_ptr<NbtCompound> ReadRoot(std::span<const std::uint8_t> bytes, std::size_t& tagsLeft);
};

} // namespace Engine
