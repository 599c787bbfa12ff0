/*
 * Checks UTF-8 validation, repair, UTF-16 counting, stepping back by code point and the test for
 * blank text. Malformed input is never refused: each broken piece in these cases is treated as one
 * U+FFFD, and the length, the repaired text and the blank test agree on that.
 */
#include "Engine/Core/Utf8.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Utf8, CountsAndRepairsCodePoints) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        std::size_t utf16;
        std::string sanitized;
    };
    // A code point beyond U+FFFF takes two UTF-16 units, hence 2 for the plane. The last row shows
    // that U+FFFD in the text is not by itself a sign of damage.
    const Case cases[] = {
        {"ascii", "SKY", true, 3, "SKY"},
        {"umlauts", "Öl", true, 2, "Öl"},
        {"a plane beyond U+FFFF", "\xF0\x9F\x9B\xAB", true, 2, "\xF0\x9F\x9B\xAB"},
        {"a stray byte", "a\xFFz", false, 3, "a\xEF\xBF\xBDz"},
        {"a cut-off sequence", "\xC3", false, 1, "\xEF\xBF\xBD"},
        {"a replacement character written as such", "\xEF\xBF\xBD", true, 1, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid);
        EXPECT_EQ(Utf8::Utf16Length(c.text), c.utf16);
        EXPECT_EQ(Utf8::Sanitize(c.text), c.sanitized);
    }
    std::string mixed = "aÖ\xF0\x9F\x9B\xAB";
    // The characters take 1, 2 and 4 bytes, so the boundaries are 0, 1, 3 and 7. Stepping back
    // from 7 gives 3, then 1, and position 0 stays put.
    EXPECT_EQ(Utf8::PreviousBoundary(mixed, mixed.size()), 3u);
    EXPECT_EQ(Utf8::PreviousBoundary(mixed, 3), 1u);
    EXPECT_EQ(Utf8::PreviousBoundary(mixed, 0), 0u);
}

TEST(Utf8, BlankTextShowsNothingWhateverItsSpaces) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {" \t\n", true},
        {"\xC2\xA0", true},                 // no-break space
        {"\xE3\x80\x80\xE2\x80\x83", true}, // ideographic space, em space
        {"\xE2\x80\x8B\xE2\x80\x8D", true}, // zero-width space and joiner
        {" a ", false},
        {"\xD8\xB3", false},         // an Arabic letter
        {"\xF0\x9F\x9B\xAB", false}, // an emoji
        {"\xFF", false},             // a stray byte reads as U+FFFD, which shows
    };
    for (const auto& [text, blank] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8::IsBlank(std::string_view(text)), blank);
    }
}
