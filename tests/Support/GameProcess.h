#pragma once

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
};

/// The game built beside the running test, run headless on `dataFolder`; its exit code, or -1 when it could not
/// run or did not exit.
int RunSkyvora(const std::filesystem::path& dataFolder, const GameRun& run = {});

} // namespace Tests
