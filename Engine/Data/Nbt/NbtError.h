#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

/// Malformed NBT data (with the byte offset where reading stopped) or misuse of an NBT tag
/// (a duplicate name, a tag of another kind than asked for, a string too long to write).
class NbtError : public std::runtime_error {
public:
    explicit NbtError(const std::string& message);
    NbtError(const std::string& message, std::size_t offset);

    /// Where in the data reading failed; none for misuse of a tag.
    std::optional<std::size_t> Offset() const { return offset; }

private:
    std::optional<std::size_t> offset;
};

} // namespace Engine
