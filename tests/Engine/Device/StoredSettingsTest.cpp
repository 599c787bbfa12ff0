/*
 * Checks the key and value store that keeps settings in one JSON file. Most tests change a store
 * and then open a second one on the same path, so they see what reached the disk and not only what
 * is in memory. The others prepare a damaged, full or unreadable file first and check what the
 * store does with it. File faults are injected through hooks in FileSystem, which are global and
 * must be removed again before the file is used normally.
 */
#include "Engine/Device/StoredSettings.h"

#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"
#include "tests/Support/TempDir.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

using Engine::FileSystem;
using Engine::LogLevel;
using Engine::StoredSettings;

namespace {

// Binary mode keeps the bytes exactly as given, which the invalid UTF-8 cases need. The stream is
// a temporary, so the file is closed when the function returns.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives empty text when the file cannot be opened.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A settings file holding `count` int keys.
std::string ManyKeys(std::size_t count) {
    std::string text = "{\"format\": \"skyvora-settings\", \"version\": 1, \"ints\": {";
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": 1";
    }
    return text + "}}";
}

} // namespace

TEST(StoredSettings, ValuesSurviveAReloadWithTheirTypes) {
    Tests::TempDir dir;
    {
        StoredSettings settings(dir / "settings.json");
        settings.SetString("lang_name", "Deutsch ÄÖÜ ✈️");
        settings.SetInt("IsMusicOn", 0);
        settings.SetInt("min", INT_MIN);
        settings.SetFloat("volume", 0.1f);
        // A whole number is the risky case for a float: it must not come back from the file as an
        // int. The read of "whole" as an int below gives the default for that reason.
        settings.SetFloat("whole", 3.0f);
        settings.SetString("lang_code", "de");
        settings.SetInt("lang_code", 2); // another type replaces the value
        settings.SetString("gone", "x");
        settings.DeleteKey("gone");
    }
    StoredSettings settings(dir / "settings.json");
    EXPECT_EQ(settings.GetString("lang_name"), "Deutsch ÄÖÜ ✈️");
    EXPECT_EQ(settings.GetInt("IsMusicOn", 1), 0);
    EXPECT_EQ(settings.GetInt("min"), INT_MIN);
    // Compared exactly, so the text in the file has to hold enough digits to give back the same
    // float.
    EXPECT_EQ(settings.GetFloat("volume"), 0.1f);
    EXPECT_EQ(settings.GetFloat("whole"), 3.0f);
    EXPECT_EQ(settings.GetInt("lang_code"), 2);
    EXPECT_FALSE(settings.HasKey("gone"));

    // A missing key, or one of another type, gives the default.
    EXPECT_TRUE(settings.HasKey("IsMusicOn"));
    EXPECT_FALSE(settings.HasKey("IsSfxOn"));
    EXPECT_EQ(settings.GetInt("IsSfxOn", 1), 1);
    // The getters do not convert: "lang_code" is now the int 2, so asking for a string gives the
    // default and not "2".
    EXPECT_EQ(settings.GetString("lang_code", "en"), "en");
    EXPECT_EQ(settings.GetFloat("IsMusicOn", 0.5f), 0.5f);
    EXPECT_EQ(settings.GetInt("whole", -1), -1);

    settings.DeleteAll();
    // A new store reads the file here, which shows that DeleteAll reached the disk too.
    EXPECT_FALSE(StoredSettings(dir / "settings.json").HasKey("IsMusicOn"));
}

TEST(StoredSettings, RefusesKeysAndValuesTheFileCannotHold) {
    Tests::TempDir dir;
    Tests::LogCapture log;
    StoredSettings settings(dir / "settings.json");
    // JSON has no number for NaN or infinity, and its text must be UTF-8: FF never occurs in UTF-8
    // and C3 alone is half a character. Each is refused with one warning, for a key as for a
    // value.
    settings.SetFloat("nan", std::nanf(""));
    settings.SetFloat("inf", INFINITY);
    settings.SetString("text", "\xff\xfe");
    settings.SetInt("\xc3", 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    // A refused change writes nothing, so not even an empty file appears.
    EXPECT_FALSE(FileSystem::Exists(dir / "settings.json"));
    settings.Reload();
    EXPECT_FALSE(settings.HasKey("nan") || settings.HasKey("inf") || settings.HasKey("text"));
}

TEST(StoredSettings, DamagedOrForeignFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Some of these sit just past a limit: 2147483648 is INT_MAX + 1, and 1e39 is above the
    // largest float, about 3.4e38. One key under two types is damage as well, since a key has one
    // value. The last case cuts off the outer closing brace and adds a second section, so each
    // section is within the limit and only their sum, MaxKeys + 1, is too much.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "{\"format\": \"skyvora-settings\", "},
        {"invalid UTF-8", "{\"format\": \"skyvora-settings\", \"version\": 1, \"strings\": {\"a\": \"\xff\"}}"},
        {"foreign JSON", "{\"lang_name\": \"English\"}"},
        {"an array", "[1, 2]"},
        {"newer version", "{\"format\": \"skyvora-settings\", \"version\": 2}"},
        {"unknown member", "{\"format\": \"skyvora-settings\", \"version\": 1, \"bools\": {}}"},
        {"int too large", "{\"format\": \"skyvora-settings\", \"version\": 1, \"ints\": {\"a\": 2147483648}}"},
        {"float as int", "{\"format\": \"skyvora-settings\", \"version\": 1, \"ints\": {\"a\": 1.5}}"},
        {"float too large", "{\"format\": \"skyvora-settings\", \"version\": 1, \"floats\": {\"a\": 1e39}}"},
        {"nested", "{\"format\": \"skyvora-settings\", \"version\": 1, \"strings\": {\"a\": {\"b\": \"c\"}}}"},
        {"key twice", "{\"format\": \"skyvora-settings\", \"version\": 1, \"ints\": {\"a\": 1}, "
                      "\"strings\": {\"a\": \"1\"}}"},
        {"too long", std::string(StoredSettings::MaxFileBytes + 1, ' ')},
        {"too many keys", ManyKeys(StoredSettings::MaxKeys + 1)},
        {"too many keys, spread over the sections",
         ManyKeys(StoredSettings::MaxKeys).substr(0, ManyKeys(StoredSettings::MaxKeys).size() - 1) +
             ", \"strings\": {\"a\": \"b\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::TempDir dir;
        Tests::LogCapture log;
        WriteText(dir / "settings.json", c.text);
        StoredSettings settings(dir / "settings.json");
        // Exactly one warning, and it names the file the old content was moved to.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings.json.damaged"));
        EXPECT_FALSE(settings.HasKey("a") || settings.HasKey("lang_name"));
        EXPECT_EQ(ReadText(dir / "settings.json.damaged"), c.text);

        // The store stays usable after the damage: the next change writes a new settings file and
        // leaves the one kept aside alone.
        settings.SetString("lang_code", "de");
        EXPECT_EQ(StoredSettings(dir / "settings.json").GetString("lang_code"), "de");
        EXPECT_EQ(ReadText(dir / "settings.json.damaged"), c.text);
    }
}

TEST(StoredSettings, ADamagedFileNeverReplacesOneKeptAsideBefore) {
    Tests::TempDir dir;
    Tests::LogCapture log;
    WriteText(dir / "settings.json.damaged", "first");
    WriteText(dir / "settings.json.damaged-1", "second");
    WriteText(dir / "settings.json", "third");
    // The first two names are taken, so the counter goes on to -2. The file is moved and not
    // copied, so no settings.json is left until something is set.
    StoredSettings settings(dir / "settings.json");
    EXPECT_EQ(ReadText(dir / "settings.json.damaged"), "first");
    EXPECT_EQ(ReadText(dir / "settings.json.damaged-1"), "second");
    EXPECT_EQ(ReadText(dir / "settings.json.damaged-2"), "third");
    EXPECT_FALSE(FileSystem::Exists(dir / "settings.json"));
}

TEST(StoredSettings, AFailedWriteWarnsAndKeepsTheValueInMemory) {
    Tests::TempDir dir;
    Tests::LogCapture log;
    StoredSettings settings(dir / "settings.json");
    settings.SetString("lang_name", "English");
    // The fault stays on until it is cleared, so it hits both the write made by SetString and the
    // one made by Save. That gives the two warnings counted below.
    FileSystem::SetAtomicWriteFaultForTests(Engine::AtomicWriteFault{Engine::AtomicWriteStep::Write, ENOSPC});
    settings.SetString("lang_name", "German");
    EXPECT_FALSE(settings.Save());
    FileSystem::SetAtomicWriteFaultForTests(std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(settings.GetString("lang_name"), "German");
    // The write is atomic: when it fails, the earlier file is still whole, with the value from
    // before the fault.
    EXPECT_EQ(StoredSettings(dir / "settings.json").GetString("lang_name"), "English");
    // Save writes what is in memory, so the change that failed before is not lost once writing
    // works again.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(StoredSettings(dir / "settings.json").GetString("lang_name"), "German");
}

TEST(StoredSettings, InstanceFollowsTheDataFolder) {
    Tests::TempDataFolder data;
    StoredSettings::Instance().SetString("lang_code", "de");
    EXPECT_EQ(StoredSettings::Instance().File(), data / "settings.json");
    EXPECT_TRUE(FileSystem::Exists(data / "settings.json"));

    Tests::TempDir other;
    // Moving the data folder makes Instance use the file there, so the key is gone, and moving
    // back reads it again. The return also comes before the other folder is deleted at the end of
    // the test.
    Engine::DataFolder::Set(other.Path());
    EXPECT_FALSE(StoredSettings::Instance().HasKey("lang_code"));
    Engine::DataFolder::Set(data.Path());
    EXPECT_EQ(StoredSettings::Instance().GetString("lang_code"), "de");
}

TEST(StoredSettings, HoldsAtMostItsKeyCountAndReadsAFullFile) {
    Tests::TempDir dir;
    WriteText(dir / "settings.json", ManyKeys(StoredSettings::MaxKeys));
    Tests::LogCapture log;
    StoredSettings settings(dir / "settings.json");
    // The last key of a full file: 1024 keys count from k0 to k1023.
    EXPECT_EQ(settings.GetInt("k1023"), 1);
    settings.SetInt("k0", 2); // a known key still changes
    // A new key would be number 1025 and is refused. The limit is on the count, so the change to
    // k0 above still goes through and is saved.
    settings.SetInt("one more", 1);
    EXPECT_FALSE(settings.HasKey("one more"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stored setting \"one more\" not set: the store already holds 1024"));
    EXPECT_EQ(StoredSettings(dir / "settings.json").GetInt("k0"), 2);
}

// A file that cannot be read for a passing reason keeps the player's values: it stays, nothing is written over it,
// and once it can be read again the values are back.
TEST(StoredSettings, AFileThatCannotBeReadNowIsLeftInPlaceAndReadLater) {
    Tests::FileSystemHooksReset reset;
    // An error number of 0 marks the FIFO case, which needs a real FIFO on the disk and no
    // injected fault.
    const struct {
        const char* name;
        Engine::FileCall call;
        int errorNumber;
        std::string cause;
    } cases[] = {
        {"access denied", Engine::FileCall::Open, EACCES, "Permission denied (EACCES)"},
        {"input/output error", Engine::FileCall::Read, EIO, "Input/output error (EIO)"},
        {"a FIFO", Engine::FileCall::Open, 0, "it is a FIFO, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tests::TempDir dir;
        const auto file = dir / "settings.json";
        std::string stored;
        if (c.errorNumber != 0) {
            StoredSettings(file).SetString("lang_code", "de");
            stored = ReadText(file);
            // Set only after the file has been written and read, or the preparation would fail as
            // well. It answers 0, no fault, for other calls and paths. It refers to locals of this
            // round, so it is removed before the round ends.
            FileSystem::SetFaultHook(
                [&](Engine::FileCall call, const std::filesystem::path& path, const std::filesystem::path&) {
                    return call == c.call && path == file ? c.errorNumber : 0;
                });
        } else {
            // Opening a FIFO for reading normally waits until someone writes to it, so the store
            // has to notice the file type instead of hanging here.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        Tests::LogCapture log;
        StoredSettings settings(file);
        EXPECT_EQ(settings.GetString("lang_code", "en"), "en") << "the defaults for this run";
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.cause));
        // The dangerous step: the store holds only defaults now, and writing them out would
        // destroy the player's values.
        settings.SetInt("IsMusicOn", 0);
        EXPECT_FALSE(FileSystem::Exists(dir / "settings.json.damaged"));
        FileSystem::SetFaultHook({});
        // ReadText does not go through FileSystem, so it compares the plain bytes on the disk.
        // After Reload the stored value is back without a new store.
        if (c.errorNumber != 0) {
            EXPECT_EQ(ReadText(file), stored) << "not written over";
            settings.Reload();
            EXPECT_EQ(settings.GetString("lang_code"), "de");
        } else {
            struct stat info {};
            ASSERT_EQ(::stat(file.c_str(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
        }
    }
}
