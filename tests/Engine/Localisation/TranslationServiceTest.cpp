/*
 * Checks how the service picks a language, looks up terms and tells its listeners about a change.
 * The fixture loads an English and a German table from the texts below, and one test reads the
 * same texts back from files. A lookup goes to the current table, then to the English one, and at
 * last returns the term itself. Warnings and errors are part of the behaviour, so a LogCapture
 * runs along and the tests count its messages.
 */
#include "Engine/Localisation/TranslationService.h"

#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using Engine::LogLevel;
using Engine::TranslationService;
using Engine::TranslationTable;

namespace {

// The English table has one term more than the German one, ONLY ENGLISH, which lets a test reach
// the fallback between tables.
const char* const EnglishTable = R"({"language": "English", "code": "en", "terms": {
    "MILES TRIP": "{0} MILES", "DAYTIME": "DAYTIME", "ONLY ENGLISH": "ENGLISH ONLY"}})";
const char* const GermanTable = R"({"language": "German", "code": "de", "terms": {
    "MILES TRIP": "{0} MEILEN", "DAYTIME": "TAGSÜBER"}})";

class TranslationServiceTest : public ::testing::Test {
protected:
    TranslationServiceTest() {
        service.AddTable(TranslationTable::Parse(EnglishTable, "en.json"));
        service.AddTable(TranslationTable::Parse(GermanTable, "de.json"));
    }

    // Name, code and a looked-up text are checked together, since a switch has to change all
    // three.
    void ExpectLanguage(const std::string& name, const std::string& code, const std::string& milesTrip) {
        EXPECT_EQ(service.CurrentLanguage(), name);
        EXPECT_EQ(service.CurrentLanguageCode(), code);
        EXPECT_EQ(service.GetTranslation("MILES TRIP"), milesTrip);
    }

    // Declared before the service, so it already listens while the service is built and filled,
    // and is destroyed after it.
    Tests::LogCapture log;
    TranslationService service;
};

void WriteText(const std::filesystem::path& path, std::string_view text) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it. Binary mode writes the text byte for byte.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST_F(TranslationServiceTest, SwitchesLanguageByCodeOrElseByName) {
    ExpectLanguage("English", "en", "{0} MILES"); // the default before any choice

    const struct {
        const char* name;
        const char* code;
        const char* expectedName;
        const char* expectedCode;
        const char* milesTrip;
    } rows[] = {
        {"German", "de", "German", "de", "{0} MEILEN"},  {"English", "en", "English", "en", "{0} MILES"},
        {"Deutsch", "de", "German", "de", "{0} MEILEN"}, // the code decides
        {"English", "EN", "English", "en", "{0} MILES"}, // an unknown code: the name decides
        {"German", "en", "English", "en", "{0} MILES"},  // both known: the code decides
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + "/" + row.code);
        // The service keeps its language from row to row, so a row starts from the result of the
        // one before it.
        service.SetLanguageAndCode(row.name, row.code);
        ExpectLanguage(row.expectedName, row.expectedCode, row.milesTrip);
    }
    // Choosing by name after an unknown code such as EN counts as a normal match and logs no
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(TranslationServiceTest, UnknownLanguageFallsBackToEnglishWithAWarning) {
    // German comes first so that ending up in English is a real switch back and not just the
    // starting state.
    service.SetLanguageAndCode("German", "de");
    service.SetLanguageAndCode("Klingon", "tlh");
    ExpectLanguage("English", "en", "{0} MILES");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no translation table for language \"Klingon\" (code \"tlh\")"));
}

TEST_F(TranslationServiceTest, MissingTermShowsEnglishElseTheTermAndWarnsOncePerLanguage) {
    service.SetLanguageAndCode("German", "de");
    // The second pass asks for the same terms again; it must return the same texts without adding
    // warnings.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(service.GetTranslation("ONLY ENGLISH"), "ENGLISH ONLY");
        EXPECT_EQ(service.GetTranslation("Zakynthos"), "Zakynthos");
        EXPECT_EQ(service.GetTranslation(""), "");
    }
    // Six lookups give three warnings, one for each term asked for.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "term \"ONLY ENGLISH\" has no translation in German (de); showing "
                                                "English"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "term \"Zakynthos\" has no translation in German (de); showing the "
                                                "term"));

    service.SetLanguageAndCode("English", "en");
    EXPECT_EQ(service.GetTranslation("Zakynthos"), "Zakynthos");
    // The term already warned about in German warns once more in English: 3 + 1 = 4. Here there is
    // no other table to fall back on, so the term itself is shown.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
}

TEST(TranslationService, WithoutTablesShowsTermsInTheDefaultLanguage) {
    Tests::LogCapture log;
    TranslationService service;
    // With no table for German, nor for English, name and code still report the default and the
    // lookup hands back its term.
    service.SetLanguageAndCode("German", "de");
    EXPECT_EQ(service.CurrentLanguage(), "English");
    EXPECT_EQ(service.CurrentLanguageCode(), "en");
    EXPECT_EQ(service.GetTranslation("MILES TRIP"), "MILES TRIP");
}

TEST_F(TranslationServiceTest, CallsListenersOnAChangeOrWhenForced) {
    int calls = 0;
    auto counting = service.AddLanguageChangedListener([&] { ++calls; });
    // Declared ahead of its listener, which captures it by reference and reads the id only when
    // called, after the assignment below.
    TranslationService::ListenerId selfRemoving = 0;
    int selfRemovingCalls = 0;
    selfRemoving = service.AddLanguageChangedListener([&] {
        ++selfRemovingCalls;
        service.RemoveLanguageChangedListener(selfRemoving);
    });
    // Added before the last listener, so that the last one being reached proves the exception was
    // contained.
    service.AddLanguageChangedListener([] { throw std::runtime_error("listener broke"); });
    std::string seen;
    service.AddLanguageChangedListener([&] { seen = service.GetTranslation("DAYTIME"); });

    service.SetLanguageAndCode("English", "en"); // already English: nothing changes
    EXPECT_EQ(calls, 0);

    service.SetLanguageAndCode("German", "de");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "TAGSÜBER"); // listeners see the new language, and one that throws stops no other
    EXPECT_TRUE(log.Contains(LogLevel::Error, "listener broke"));

    // Choosing the current language again is no change; only the forced call after it reaches the
    // listeners.
    service.SetLanguageAndCode("German", "de");
    EXPECT_EQ(calls, 1);
    service.SetLanguageAndCode("German", "de", true);
    EXPECT_EQ(calls, 2);

    service.RemoveLanguageChangedListener(counting);
    service.SetLanguageAndCode("English", "en");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, "DAYTIME");
    // It removed itself during the first call, while the service was going through its listeners,
    // and the ones added after it were still called.
    EXPECT_EQ(selfRemovingCalls, 1);
    // Three rounds reached the listeners: the switch to German, the forced repeat and the switch
    // to English.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << "the broken listener is called on every change";
}

TEST(TranslationService, LoadTablesReadsEveryTableAndSkipsBadFilesWithAnError) {
    Tests::TempDir dir;
    WriteText(dir / "en.json", EnglishTable);
    WriteText(dir / "de.json", GermanTable);
    WriteText(dir / "broken.json", "{\"language\": ");
    WriteText(dir / "de2.json", R"({"language": "Deutsch", "code": "de", "terms": {"DAYTIME": "TAG"}})");
    WriteText(dir / "notes.txt", "not a table");
    Tests::LogCapture log;
    TranslationService service;

    // Of five files two become tables. broken.json and de2.json log an error each, while notes.txt
    // is passed over without one.
    EXPECT_EQ(service.LoadTables(dir.Path()), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "de2.json: field 'code': \"de\" is also the code of"));
    service.SetLanguageAndCode("German", "de");
    EXPECT_EQ(service.GetTranslation("DAYTIME"), "TAGSÜBER"); // the first file of a code is kept

    // Empties the capture, so the next check can only match what the second load writes.
    log.Clear();
    EXPECT_EQ(service.LoadTables(dir / "missing"), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot list"));
    EXPECT_EQ(service.GetTranslation("DAYTIME"), "TAGSÜBER"); // a folder that cannot be read changes nothing
}
