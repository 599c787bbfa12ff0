#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// Writes uncompressed, big-endian NBT. Refuses (NbtError, `out` unchanged) what the format cannot
/// hold or NbtReader would reject: a name or string over 65535 bytes, nesting deeper than NbtMaxDepth.
class NbtWriter {
public:
    /// Appends the NBT file whose root is `root`, with its name, to `out`.
    static void Append(const NbtCompound& root, std::vector<std::uint8_t>& out);
    static std::vector<std::uint8_t> Write(const NbtCompound& root);
};

} // namespace Engine
