#include "tests/Support/GameProcess.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Tests {

int RunSkyvora(const std::filesystem::path& dataFolder, const GameRun& run) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skyvora";
    if (!std::filesystem::exists(game)) {
        ADD_FAILURE() << game << " is not built";
        return -1;
    }
    std::vector<std::string> args = {game.string(), "--headless",       "--frames", std::to_string(run.frames),
                                     "--data-dir",  dataFolder.string()};
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << game;
        return -1;
    }
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (run.asUser && (setgroups(0, nullptr) != 0 || setgid(*run.asUser) != 0 || setuid(*run.asUser) != 0)) {
            _exit(126);
        }
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Tests
