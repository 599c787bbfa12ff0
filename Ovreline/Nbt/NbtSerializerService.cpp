/*
 * Converts NBT compounds and 32-bit integers to bytes and back. Compounds go straight to the
 * engine's writer and reader, while the integer pair is coded here, lowest byte first, each
 * function undoing the other.
 */
#include "Ovreline/Nbt/NbtSerializerService.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtReader.h"
#include "Engine/Data/Nbt/NbtWriter.h"

#include <fmt/format.h>

namespace Ovreline::Nbt {

std::vector<std::uint8_t> NbtSerializerService::Serialize(const Engine::NbtCompound& root) {
    return Engine::NbtWriter::Write(root);
}

std::shared_ptr<Engine::NbtCompound> NbtSerializerService::Deserialize(std::span<const std::uint8_t> raw) {
    return Engine::NbtReader::ReadRoot(raw);
}

std::shared_ptr<Engine::NbtCompound> NbtSerializerService::Deserialize(std::span<const std::uint8_t> raw,
                                                                       std::size_t& tagsLeft) {
    return Engine::NbtReader::ReadRoot(raw, tagsLeft);
}

std::array<std::uint8_t, 4> NbtSerializerService::SerializeInteger(std::int32_t val) {
    // Shifting the unsigned form avoids sign questions: 258 becomes 2, 1, 0, 0 and -2 becomes 254,
    // 255, 255, 255.
    auto bits = static_cast<std::uint32_t>(val);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::int32_t NbtSerializerService::DeserializeInteger(std::span<const std::uint8_t> val) {
    // Bytes after the fourth are ignored, so a longer buffer is accepted.
    if (val.size() < 4) {
        throw Engine::NbtError(fmt::format("DeserializeInteger needs 4 bytes, but was given {}", val.size()));
    }
    // Each byte is widened to unsigned first; left as uint8_t it would be promoted to int, and 128
    // or more shifted by 24 would reach the sign bit.
    return static_cast<std::int32_t>(std::uint32_t{val[0]} | std::uint32_t{val[1]} << 8 | std::uint32_t{val[2]} << 16 |
                                     std::uint32_t{val[3]} << 24);
}

} // namespace Ovreline::Nbt
