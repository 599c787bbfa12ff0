#include "Engine/Localisation/TranslationTable.h"

#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using Engine::LogLevel;
using Engine::TranslationTable;

namespace {

/// The message of the std::invalid_argument that parsing `text` throws, or "" when it parses.
std::string ParseError(const std::string& text) {
    try {
        TranslationTable::Parse(text, "de.json");
    } catch (const std::invalid_argument& error) {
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
        {"not JSON", "{\"language\": \"German\",\n \"code\": }", "line 2"},
        {"empty", "", "not valid JSON"},
        {"invalid UTF-8",
         "{\"language\": \"Germ\xFF"
         "an\", \"code\": \"de\", \"terms\": {}}",
         "UTF-8"},
        {"array", R"(["German", "de"])", "not a JSON object"},
        {"no language", R"({"code": "de", "terms": {}})", "\"language\" is missing"},
        {"code not a text", R"({"language": "German", "code": 7, "terms": {}})", "\"code\" is missing or not a text"},
        {"empty code", R"({"language": "German", "code": "", "terms": {}})", "\"code\" is missing or not a text"},
        {"no terms", R"({"language": "German", "code": "de"})", "\"terms\" is missing"},
        {"terms a list", R"({"language": "German", "code": "de", "terms": ["A"]})", "\"terms\" is missing or not"},
        {"misspelt member", R"({"language": "German", "code": "de", "term": {}})", "unknown member \"term\""},
        {"member twice", R"({"language": "German", "code": "de", "terms": {}, "terms": {}})",
         "\"terms\" is given twice"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto message = ParseError(row.text);
        EXPECT_NE(message.find("\"de.json\""), std::string::npos) << message;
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
    EXPECT_EQ(table.terms.size(), 3u);
    EXPECT_EQ(*table.Find("GOOD"), "GUT");
    EXPECT_EQ(*table.Find("TWICE"), "ERSTES");
    EXPECT_EQ(*table.Find("LAST"), "LETZTES");
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    for (const char* term : {"NUMBER", "NESTED", "LIST"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 std::string("\"de.json\": term \"") + term + "\" is not translated by a text"))
            << term;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"de.json\": term \"TWICE\" is given twice"));
}
