#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Tests {

/// How a test runs the game: frames headless, arguments after the usual ones, and a user to run as (the test
/// must then run as root).
struct GameRun {
    int frames = 120;
    std::vector<std::string> extra = {};
    std::optional<uid_t> asUser = std::nullopt;
    /// Where its standard output and error go; none: the test's own.
    std::optional<std::filesystem::path> output = std::nullopt;
    /// Only `extra` for arguments, none of the usual ones.
    bool onlyExtra = false;
};

/// The game built beside the running test, run headless on `dataFolder`; its exit code, or -1 when it could not
/// run or did not exit.
int RunSkyvora(const std::filesystem::path& dataFolder, const GameRun& run = {});

/// The game started as RunSkyvora does, not waited for: its process id, or -1.
pid_t StartSkyvora(const std::filesystem::path& dataFolder, const GameRun& run = {});

/// The exit code of a started game, or -1 when a signal ended it.
int WaitForSkyvora(pid_t game);

/// Kills a started game (SIGKILL) as soon as its log in `dataFolder` holds `text` (after the first line holding
/// `after`, when given), waiting at most `limit`, and reaps it; whether the text came. The game is killed and reaped
/// either way.
bool KillSkyvoraAtLogLine(pid_t game, const std::filesystem::path& dataFolder, const std::string& text,
                          std::chrono::seconds limit, const std::string& after = {});

/// A file the game wrote (its log, its output), whole; empty when it cannot be read.
std::string TextOf(const std::filesystem::path& file);

/// The lines of `text` that hold `part`, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part);

} // namespace Tests
