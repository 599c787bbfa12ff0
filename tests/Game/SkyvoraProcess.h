#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace Tests {

/// The game built beside this test, run headless on the data folder for `frames` frames with the extra
/// arguments; its exit code (-1 when it could not run or did not exit).
inline int RunSkyvora(const std::filesystem::path& dataFolder, int frames = 120,
                      const std::vector<std::string>& extra = {}) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skyvora";
    if (!std::filesystem::exists(game)) {
        ADD_FAILURE() << game << " is not built";
        return -1;
    }
    std::vector<std::string> args = {game.string(),          "--headless", "--frames",
                                     std::to_string(frames), "--data-dir", dataFolder.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << game;
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Tests
