/*
 * Turns hex colour text into channels, writing `out` only after the whole text has parsed.
 */
#include "Engine/Core/Color.h"

#include <charconv>

namespace Engine {

bool Color::TryParse(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) {
        return false;
    }
    std::uint32_t value = 0;
    auto digits = text.substr(1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so "#12G456" fails the end
    // test.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    if (digits.size() == 6) {
        out = FromRgb(value);
    } else {
        out = FromRgb(value >> 8, (value & 0xFF) / 255.0f);
    }
    return true;
}

} // namespace Engine
