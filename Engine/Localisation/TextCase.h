#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Upper, lower and title case of UTF-8 text by Unicode's default rules, which serve English and German alike.
/// Upper case maps "ß" to "SS", as German capitals are written on screen (the capital "ẞ" is rare and missing from
/// many fonts), so the text may grow; lower case maps "ẞ" to "ß". Bytes that are not valid UTF-8 become U+FFFD each,
/// so the result is always valid UTF-8.
class TextCase {
public:
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    /// The whole text in lower case, then the first letter of each word in title case ("frankfurt am main" gives
    /// "Frankfurt Am Main", "BADEN-BADEN" gives "Baden-Baden"). A word begins at a letter that follows neither a
    /// letter, a mark, a digit nor an apostrophe.
    static std::string ToTitle(std::string_view text);
};

} // namespace Engine
