/*
 * Checks the shipped translation files against each other. The first test loads the whole folder
 * through the service and switches between both languages without a warning or error. The second
 * reads the two tables directly and compares their terms in both directions, and their
 * placeholders through a helper.
 */
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Localisation/TranslationTable.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

using Engine::LogLevel;
using Engine::TranslationService;
using Engine::TranslationTable;

namespace {

const std::filesystem::path TranslationsFolder = std::filesystem::path(SKY_CONTENT_DIR) / "Translations";

/// The placeholders ({0}, {1}, ...) in a translation, which the caller fills.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    // A set ignores order and repeats: "{1} of {0}, {0}" and "{0}: {1}" both give {0} and {1}, so
    // a translation may reorder its placeholders.
    std::set<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), placeholder), end; match != end; ++match) {
        found.insert(match->str());
    }
    return found;
}

} // namespace

TEST(Translations, EnglishAndGermanLoadCleanly) {
    Tests::LogCapture log;
    TranslationService service;
    EXPECT_EQ(service.LoadTables(TranslationsFolder), 2u);
    for (const auto& [name, code] : {std::pair{"English", "en"}, std::pair{"German", "de"}}) {
        service.SetLanguageAndCode(name, code);
        EXPECT_EQ(service.CurrentLanguage(), name);
        EXPECT_EQ(service.CurrentLanguageCode(), code);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(Translations, GermanTranslatesEveryEnglishTermWithTheSamePlaceholders) {
    auto english = TranslationTable::Load(TranslationsFolder / "en.json");
    auto german = TranslationTable::Load(TranslationsFolder / "de.json");
    for (const auto& [term, translation] : english.terms) {
        SCOPED_TRACE(term);
        const auto* germanText = german.Find(term);
        // Ends the test at the first missing term, because the next line dereferences the pointer.
        ASSERT_NE(germanText, nullptr);
        EXPECT_EQ(Placeholders(*germanText), Placeholders(translation));
    }
    for (const auto& [term, translation] : german.terms) {
        EXPECT_NE(english.Find(term), nullptr) << term << " is only in German";
    }
}
