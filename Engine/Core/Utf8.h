#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// UTF-8 text as code points. A byte that begins no valid sequence counts as one U+FFFD, and the next byte is
/// read afresh, so one bad byte costs one character, never the rest of the text.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    /// The code point at byte `offset` (< text.size()); `length` gets its byte count (at least 1).
    static char32_t Decode(std::string_view text, std::size_t offset, std::size_t& length);
    /// Calls `visit(codePoint, byteOffset, byteLength)` for each code point in order.
    template <class Visit>
    static void ForEach(std::string_view text, Visit&& visit) {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t length = 1;
            char32_t point = Decode(text, at, length);
            visit(point, at, length);
            at += length;
        }
    }

    static void Append(std::string& out, char32_t point);
    static bool IsValid(std::string_view text);
    /// The text with every invalid byte replaced by U+FFFD: always valid UTF-8.
    static std::string Sanitize(std::string_view text);
    /// UTF-16 code units: what the game's length limits count (a letter beyond U+FFFF counts two).
    static std::size_t Utf16Length(std::string_view text);
    /// True when the text shows nothing: empty, or only Unicode blanks (spaces of every width, line breaks) and
    /// invisible joiners and marks.
    static bool IsBlank(std::string_view text);
    /// Whether the code point is a blank or an invisible format character.
    static bool IsBlank(char32_t point);
    /// The byte offset where the code point before `offset` starts (0 at the start).
    static std::size_t PreviousBoundary(std::string_view text, std::size_t offset);
};

} // namespace Engine
