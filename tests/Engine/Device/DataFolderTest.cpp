/*
 * Checks where the data folder lies: a folder set by the program, else one under XDG_DATA_HOME,
 * else one under HOME. The environment is changed per scope and restored afterwards.
 */
#include "Engine/Device/DataFolder.h"

#include "tests/Support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using Engine::DataFolder;

namespace {

/// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        // A null value removes the variable, which differs from setting it to empty text.
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

} // namespace

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
    ScopedEnvironment home("HOME", "/home/pilot");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::Default(), "/data/xdg/skyvora");
    }
    // Empty, relative and unset values all fall back to HOME. The cast gives the list one element
    // type, since a bare nullptr would not deduce as const char*.
    for (const char* unusable : {"", "relative/data", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(unusable != nullptr ? unusable : "unset");
        ScopedEnvironment xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(DataFolder::Default(), "/home/pilot/.local/share/skyvora");
    }
}

TEST(DataFolder, ChosenFolderIsCreatedOnFirstUseUntilReset) {
    Tests::TempDir dir;
    ScopedEnvironment xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    DataFolder::Set(dir / "nested" / "data");
    // Set only records the choice; the call to Path makes the folders, parents included.
    EXPECT_FALSE(std::filesystem::exists(dir / "nested"));
    EXPECT_EQ(DataFolder::Path(), dir / "nested" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "nested" / "data"));
    // An empty path drops the choice and returns to the default.
    DataFolder::Set("");
    EXPECT_EQ(DataFolder::Path(), dir / "xdg" / "skyvora");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "skyvora"));
}
