/*
 * Builds plain messages for misuse, and messages prefixed with a byte position, which also set the
 * offset.
 */
#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>

namespace Engine {

NbtError::NbtError(const std::string& message) : std::runtime_error(message) {}

NbtError::NbtError(const std::string& message, std::size_t at)
    : std::runtime_error(fmt::format("Malformed NBT data at byte {}: {}", at, message)), offset(at) {}

} // namespace Engine
