#pragma once

#include <cstddef>
#include <cstring>

namespace Engine {

/// Copies `count` bytes in at most two overlapping moves of a fixed size, which the compiler turns into a register
/// or two each. Names and short strings are most of a save, and a call to memcpy for each cost more than the copy.
inline void CopyShort(void* target, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    if (count >= 16) {
        if (count > 64) {
            std::memcpy(to, from, count);
        } else if (count > 32) {
            std::memcpy(to, from, 32);
            std::memcpy(to + count - 32, from + count - 32, 32);
        } else {
            std::memcpy(to, from, 16);
            std::memcpy(to + count - 16, from + count - 16, 16);
        }
    } else if (count >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

} // namespace Engine
