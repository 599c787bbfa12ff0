/*
 * Reads and writes UTF-8 through utf8proc, one code point at a time. The whole-text methods walk
 * the text with ForEach, which relies on Decode to report a length of at least 1 even for a bad
 * byte, so that the walk ends.
 */
#include "Engine/Core/Utf8.h"

#include <array>
#include <utf8proc.h>

namespace Engine {

char32_t Utf8::Decode(std::string_view text, std::size_t offset, std::size_t& length) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + offset;
    utf8proc_int32_t point = -1;
    auto read = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - offset), &point);
    if (read <= 0) {
        length = 1;
        return Replacement;
    }
    length = static_cast<std::size_t>(read);
    return static_cast<char32_t>(point);
}

// Four bytes hold the longest UTF-8 sequence. A value above 0x10FFFF encodes to length 0, so
// nothing is appended.
void Utf8::Append(std::string& out, char32_t point) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(point), bytes.data());
    out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

bool Utf8::IsValid(std::string_view text) {
    bool valid = true;
    ForEach(text, [&](char32_t point, std::size_t at, std::size_t length) {
        // Decode returns U+FFFD both for a bad byte and for a genuine U+FFFD in the text; only the
        // genuine one is spelled EF BF BD.
        if (point == Replacement && text.substr(at, length) != "\xEF\xBF\xBD") {
            valid = false;
        }
    });
    return valid;
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    // Only a starting size: a bad byte grows from one byte to the three of U+FFFD.
    out.reserve(text.size());
    ForEach(text, [&](char32_t point, std::size_t, std::size_t) { Append(out, point); });
    return out;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    ForEach(text, [&](char32_t point, std::size_t, std::size_t) { units += point > 0xFFFF ? 2 : 1; });
    return units;
}

bool Utf8::IsBlank(char32_t point) {
    // Tab to carriage return and U+0085 are control characters in Unicode, so the category switch
    // below would miss them.
    if ((point >= 0x09 && point <= 0x0D) || point == 0x85) {
        return true;
    }
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(point))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CF:
        return true;
    default:
        return false;
    }
}

bool Utf8::IsBlank(std::string_view text) {
    bool blank = true;
    ForEach(text, [&](char32_t point, std::size_t, std::size_t) { blank = blank && IsBlank(point); });
    return blank;
}

std::size_t Utf8::PreviousBoundary(std::string_view text, std::size_t offset) {
    std::size_t previous = 0;
    // Walks from the start, so the cost grows with the offset. In "aé" (3 bytes), offset 3 visits
    // 0 and 1 and returns 1.
    ForEach(text.substr(0, offset), [&](char32_t, std::size_t at, std::size_t) { previous = at; });
    return previous;
}

} // namespace Engine
