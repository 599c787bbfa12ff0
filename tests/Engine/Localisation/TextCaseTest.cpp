/*
 * Checks upper, lower and title case on UTF-8 text, once with valid text and once with broken byte
 * sequences. Every conversion starts from the row's original text, so no column depends on the
 * result of another.
 */
#include "Engine/Localisation/TextCase.h"

#include <gtest/gtest.h>
#include <string>

using Engine::TextCase;

namespace {

struct CaseRow {
    const char* name;
    std::string text;
    std::string upper;
    std::string lower;
    std::string title;
};

} // namespace

TEST(TextCase, MapsUpperLowerAndTitleCase) {
    // The mappings do not undo one another and need not keep the number of letters: a capital
    // sharp s lowers to ß, whose capital form is SS, and the one-character ligature becomes FI in
    // capitals but Fi in title case.
    const CaseRow rows[] = {
        {"ascii", "Miles traveled", "MILES TRAVELED", "miles traveled", "Miles Traveled"},
        {"umlauts", "äöü ÄÖÜ", "ÄÖÜ ÄÖÜ", "äöü äöü", "Äöü Äöü"},
        {"city in capitals", "MÜNCHEN", "MÜNCHEN", "münchen", "München"},
        {"sharp s grows in capitals", "Straße", "STRASSE", "straße", "Straße"},
        {"sharp s alone", "ß", "SS", "ß", "Ss"},
        {"capital sharp s", "ẞ", "ẞ", "ß", "Ss"},
        {"ligature", "ﬁsch", "FISCH", "ﬁsch", "Fisch"},
        {"mixed words", "frankfurt AM mAIN", "FRANKFURT AM MAIN", "frankfurt am main", "Frankfurt Am Main"},
        {"hyphen starts a word", "BADEN-BADEN", "BADEN-BADEN", "baden-baden", "Baden-Baden"},
        {"apostrophe and digit go on", "o'hare 4th", "O'HARE 4TH", "o'hare 4th", "O'hare 4th"},
        {"combining mark goes on", "a\u0308pfel", "A\u0308PFEL", "a\u0308pfel", "A\u0308pfel"},
        {"no letters", "{0} %", "{0} %", "{0} %", "{0} %"},
        {"empty", "", "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextCase::ToUpper(row.text), row.upper);
        EXPECT_EQ(TextCase::ToLower(row.text), row.lower);
        EXPECT_EQ(TextCase::ToTitle(row.text), row.title);
    }
}

TEST(TextCase, ReplacesEachInvalidByteAndKeepsTheRest) {
    const std::string bad = "\xEF\xBF\xBD"; // U+FFFD
    // Replacement goes byte by byte, not sequence by sequence: the three bytes ED A0 80 give three
    // replacement characters, nine bytes, before the X.
    const struct {
        const char* name;
        std::string text;
        std::string upper;
    } rows[] = {
        {"stray byte",
         "ab\xFF"
         "c",
         "AB" + bad + "C"},
        {"lead byte without continuation", "\xC3(ä", bad + "(Ä"},
        {"cut off at the end", "ä\xE2\x82", "Ä" + bad + bad},
        {"surrogate", "\xED\xA0\x80x", bad + bad + bad + "X"},
        {"overlong", "\xC0\xAFx", bad + bad + "X"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextCase::ToUpper(row.text), row.upper);
        // The replacement character has no case, so lowering the input and lowering its upper form
        // must agree.
        EXPECT_EQ(TextCase::ToLower(row.text), TextCase::ToLower(row.upper));
        // Only the length is compared, as title case leaves some letters small; in these rows
        // small and capital letters take equally many bytes.
        EXPECT_EQ(TextCase::ToTitle(row.text).size(), row.upper.size());
    }
}
