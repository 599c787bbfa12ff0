// The game run as a player's machine runs it, meeting troubles that pass: odd files where its own belong, a kill
// right after a grant, a settings file it may not read for a while, and command lines it cannot follow.

#include "Engine/Device/FileSystem.h"
#include "Engine/Device/StoredSettings.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Tests::LinesWith;
using Tests::TextOf;

using Clock = std::chrono::steady_clock;
using Source::Saves::SaveSystem;

constexpr uid_t Nobody = 65534;

/// Waits up to `limit` for the started game to end; its exit code, or none (and the game is killed) when it did
/// not.
std::optional<int> EndsWithin(pid_t game, std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < until) {
        if (waitpid(game, &status, WNOHANG) == game) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    return std::nullopt;
}

/// Waits until the log holds `text`, at most `limit`; whether it came.
bool LogShows(const std::filesystem::path& folder, const std::string& text, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        if (TextOf(folder / "skyvora.log").find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace

// Each command line the game cannot follow ends it with status 2 before any frame, with one line naming the option
// and the value, or the script's file, line number and line.
TEST(PassingFaults, ACommandLineTheGameCannotFollowExitsTwoWithOneLineNamingIt) {
    Tests::TempDataFolder data;
    const std::string folder = data.Path().string();
    std::ofstream(data / "nul.txt", std::ios::binary) << "10 click A\n11 type a" << '\0' << "b\n";
    std::ofstream(data / "bad.txt") << "10 click A\n11 jump\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string named;
    } cases[] = {
        {"a frame past 2^31", {"--console", "AddMoney@2147483648"}, "--console: \"AddMoney@2147483648\" is not"},
        {"--frames -1", {"--frames", "-1"}, "--frames: \"-1\" is not a whole number from 0 to 2147483647"},
        {"--frames 10x", {"--frames", "10x"}, "--frames: \"10x\" is not a whole number"},
        {"--data-dir \"\"", {"--data-dir", ""}, "--data-dir: \"\" names no folder"},
        {"--input naming a folder", {"--input", folder}, "cannot read \"" + folder + "\": Is a directory (EISDIR)"},
        {"--input naming no file", {"--input", folder + "/absent.txt"}, "/absent.txt\": No such file"},
        {"a NUL byte in a line",
         {"--input", folder + "/nul.txt"},
         "nul.txt: line 2: holds a control character: "
         "\"11 type a\\x00b\""},
        {"an unknown command", {"--input", folder + "/bad.txt"}, "bad.txt: line 2: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--headless", "--data-dir", folder};
        if (c.arguments.front() == "--data-dir") {
            arguments = {"--headless"};
        }
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::filesystem::remove(data / "skyvora.log");
        EXPECT_EQ(Tests::RunSkyvora(data.Path(), {.extra = arguments, .output = data / "out.txt", .onlyExtra = true}),
                  2);
        const std::string output = TextOf(data / "out.txt");
        EXPECT_EQ(LinesWith(output, c.named).size(), 1u) << output;
        EXPECT_EQ(LinesWith(output, "[error]").size() + LinesWith(output, "skyvora: ").size(), 1u) << output;
        EXPECT_EQ(LinesWith(TextOf(data / "skyvora.log"), "ran ").size(), 0u) << "no frame ran";
    }
}

// A FIFO where the save, the settings or the log belong held the start for ever; now the game reaches the menu and
// says what it found, and a stop request during the start ends it at once.
TEST(PassingFaults, AFifoAtTheGamesPathsIsReportedAndTheStartGoesOn) {
    for (const char* name : {"vorn_save.save", "settings.json", "skyvora.log"}) {
        SCOPED_TRACE(name);
        Tests::TempDataFolder data;
        ASSERT_EQ(::mkfifo((data / name).c_str(), 0600), 0);
        const pid_t game = Tests::StartSkyvora(data.Path(), {.frames = 240, .output = data / "out.txt"});
        // Generous for the sanitizers; a blocked start never ends at all.
        EXPECT_EQ(EndsWithin(game, std::chrono::seconds(60)), std::optional<int>(0));
        const std::string output = TextOf(data / "out.txt");
        const auto lines = LinesWith(output, (data / name).string());
        ASSERT_FALSE(lines.empty()) << output;
        EXPECT_NE(lines.front().find("not a regular file"), std::string::npos) << lines.front();
        EXPECT_NE(output.find("scene MainMenu loaded"), std::string::npos) << output;
        struct stat info {};
        ASSERT_EQ(::stat((data / name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left as it is";
    }

    Tests::TempDataFolder data;
    const pid_t game = Tests::StartSkyvora(data.Path(), {.frames = 0, .output = data / "out.txt"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(game, SIGTERM);
    EXPECT_TRUE(EndsWithin(game, std::chrono::seconds(1)).has_value()) << "SIGTERM did not end the start in 1 s";
}

// A kill -9 right after a grant keeps it: the cheat's cash is on disk by the frame after.
TEST(PassingFaults, AKillRightAfterAGrantKeepsIt) {
    Tests::TempDataFolder data;
    std::ofstream(data / "marker.txt") << "401 print Marker/After/The/Grant\n";
    const pid_t game =
        Tests::StartSkyvora(data.Path(), {.frames = 0,
                                          .extra = {"--scene", "TransporterGameMode", "--console", "AddMoney@400",
                                                    "--input", (data / "marker.txt").string()},
                                          .output = data / "out.txt"});
    const bool marked = LogShows(data.Path(), "no object at Marker/After/The/Grant", std::chrono::seconds(120));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(marked) << TextOf(data / "out.txt");
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(Source::Saves::Data::SaveDataV4(file).GetCurrency(Source::Tools::CurrencyType::Cash), 600 + 1000);
}

// Settings the game may not read for a while (mode 000, the game run as another user) stay as they are, and
// come back once they can be read.
TEST(PassingFaults, SettingsThatCannotBeReadForAWhileAreKeptAndComeBack) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running the game as another user needs root";
    }
    Tests::TempDataFolder data;
    std::filesystem::permissions(data.Path(), std::filesystem::perms::all);
    Engine::StoredSettings(data / "settings.json").SetString("lang_code", "de");
    const std::string stored = TextOf(data / "settings.json");
    std::filesystem::permissions(data / "settings.json", std::filesystem::perms::none);
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.asUser = Nobody}), 0);
    EXPECT_FALSE(std::filesystem::exists(data / "settings.json.damaged"));
    EXPECT_EQ(TextOf(data / "settings.json"), stored) << "kept in place, not written over";
    const std::string log = TextOf(data / "skyvora.log");
    EXPECT_EQ(LinesWith(log, (data / "settings.json").string() + "\": Permission denied (EACCES)").size(), 1u) << log;

    std::filesystem::permissions(data / "settings.json", std::filesystem::perms::all);
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.asUser = Nobody}), 0);
    EXPECT_EQ(Engine::StoredSettings(data / "settings.json").GetString("lang_code"), "de") << "the values are back";
}
