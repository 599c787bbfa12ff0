/*
 * Checks what the parser accepts as a translation table and how it reacts to faults of two kinds.
 * A fault in the table's outer structure refuses the whole text with a DataError, while a fault in
 * a single term is logged and only that term is left out. The file name passed to Parse is used
 * only as the prefix of these messages.
 */
#include "Engine/Localisation/TranslationTable.h"

#include "Engine/Data/DataError.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

using Engine::LogLevel;
using Engine::TranslationTable;

namespace {

/// The message of the DataError that parsing `text` throws, or "" when it parses.
std::string ParseError(const std::string& text) {
    try {
        // Only a DataError is caught; an exception of another type passes through and fails the
        // test that called.
        TranslationTable::Parse(text, "de.json");
    } catch (const Engine::DataError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(TranslationTable, ReadsLanguageCodeAndTerms) {
    auto table = TranslationTable::Parse(
        R"({"language": "German", "code": "de", "terms": {"MILES TRIP": "{0} MEILEN", "Common": "GEWÖHNLICH"}})",
        "de.json");
    EXPECT_EQ(table.language, "German");
    EXPECT_EQ(table.code, "de");
    // Stops the test on a missing term, before the next line would dereference a null pointer.
    ASSERT_NE(table.Find("MILES TRIP"), nullptr);
    EXPECT_EQ(*table.Find("MILES TRIP"), "{0} MEILEN");
    EXPECT_EQ(*table.Find("Common"), "GEWÖHNLICH");
    EXPECT_EQ(table.Find("COMMON"), nullptr); // terms are matched exactly
}

TEST(TranslationTable, RefusesAFileThatIsNoTableNamingFileAndFault) {
    const struct {
        const char* name;
        std::string text;
        std::string fault;
    } rows[] = {
        {"not JSON", "{\"language\": \"German\",\n \"code\": }", "not valid JSON at line 2"},
        {"empty", "", "not valid JSON"},
        {"number too large", R"({"language": 6e39564})", "not valid JSON"},
        {"invalid UTF-8",
         "{\"language\": \"Germ\xFF"
         "an\", \"code\": \"de\", \"terms\": {}}",
         "UTF-8"},
        {"array", R"(["German", "de"])", "field '(top level)': expected an object"},
        {"no language", R"({"code": "de", "terms": {}})", "field 'language': missing"},
        {"code not a text", R"({"language": "German", "code": 7, "terms": {}})", "field 'code': expected a string"},
        {"empty code", R"({"language": "German", "code": "", "terms": {}})", "field 'code': empty"},
        {"no terms", R"({"language": "German", "code": "de"})", "field 'terms': missing"},
        {"terms a list", R"({"language": "German", "code": "de", "terms": ["A"]})",
         "field 'terms': expected an object"},
        {"misspelt member", R"({"language": "German", "code": "de", "term": {}})", "field 'term': unknown member"},
        {"member twice", R"({"language": "German", "code": "de", "terms": {}, "terms": {}})",
         "field 'terms': given twice"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto message = ParseError(row.text);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix check. It also catches a text that parsed without an error, since its empty
        // message lacks the prefix.
        EXPECT_EQ(message.rfind("de.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(row.fault), std::string::npos) << message;
    }
}

TEST(TranslationTable, SkipsBadEntriesWithAnErrorAndKeepsTheRest) {
    Tests::LogCapture log;
    auto table = TranslationTable::Parse(R"({"language": "German", "code": "de", "terms": {
        "GOOD": "GUT",
        "NUMBER": 5,
        "NESTED": {"deeper": [[["x"]]]},
        "LIST": ["A", "B"],
        "TWICE": "ERSTES",
        "TWICE": "ZWEITES",
        "LAST": "LETZTES"}})",
                                         "de.json");
    // Seven entries go in: three are kept, and four are logged, namely three values that are not
    // text and the second TWICE. A repeated term costs only itself, unlike a repeated top-level
    // member, which refuses the file.
    EXPECT_EQ(table.terms.size(), 3u);
    EXPECT_EQ(*table.Find("GOOD"), "GUT");
    EXPECT_EQ(*table.Find("TWICE"), "ERSTES");
    // Being read at all shows that the parser found its way out of the nested object and the list
    // before it.
    EXPECT_EQ(*table.Find("LAST"), "LETZTES");
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    for (const char* term : {"NUMBER", "NESTED", "LIST"}) {
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("de.json: term \"") + term + "\" is not translated by a text"))
            << term;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "de.json: term \"TWICE\" is given twice"));
}
