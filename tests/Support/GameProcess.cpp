/*
 * Starts the game binary as a child process, then collects its exit code or kills it once its log
 * holds a given text. StartSkyvora forks and hands back a process id, which must go to exactly one
 * of WaitForSkyvora or KillSkyvoraAtLogLine, since each of them reaps the child. The log is polled
 * by rereading the whole file.
 */
#include "tests/Support/GameProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Tests {

int RunSkyvora(const std::filesystem::path& dataFolder, const GameRun& run) {
    const pid_t child = StartSkyvora(dataFolder, run);
    return child < 0 ? -1 : WaitForSkyvora(child);
}

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(part) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

int WaitForSkyvora(pid_t game) {
    int status = 0;
    waitpid(game, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool KillSkyvoraAtLogLine(pid_t game, const std::filesystem::path& dataFolder, const std::string& text,
                          std::chrono::seconds limit, const std::string& after) {
    const auto until = std::chrono::steady_clock::now() + limit;
    bool seen = false;
    bool ended = false;
    int status = 0;
    while (!seen && !ended && std::chrono::steady_clock::now() < until) {
        const std::string log = TextOf(dataFolder / "skyvora.log");
        const std::size_t from = after.empty() ? 0 : log.find(after);
        // With `after` empty the search starts at 0; otherwise it starts right behind the first
        // match of `after`, so text on that same line counts too.
        seen = from != std::string::npos && log.find(text, from + after.size()) != std::string::npos;
        // WNOHANG keeps the poll going while the game runs. A match here has already reaped the
        // child, so the kill below must be skipped: its process id may be reused.
        ended = !seen && waitpid(game, &status, WNOHANG) == game;
        if (!seen && !ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }
    return seen;
}

pid_t StartSkyvora(const std::filesystem::path& dataFolder, const GameRun& run) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "skyvora";
    if (!std::filesystem::exists(game)) {
        ADD_FAILURE() << game << " is not built";
        return -1;
    }
    std::vector<std::string> args = {game.string()};
    if (!run.onlyExtra) {
        args.insert(args.end(),
                    {"--headless", "--frames", std::to_string(run.frames), "--data-dir", dataFolder.string()});
    }
    args.insert(args.end(), run.extra.begin(), run.extra.end());
    int output = -1;
    if (run.output) {
        // Opened before the fork, so with the test's own rights even when `asUser` is set. The
        // dup2 copies lose O_CLOEXEC and survive execve.
        output = ::open(run.output->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    // Built before the fork because allocating in the child is not async-signal-safe. The pointers
    // refer into `args`, which must not change from here on.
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
            // Groups are changed before the user id, as setuid gives up the right to do so.
            // WaitForSkyvora reports 125, 126 and 127 like the game's own exit codes.
            _exit(126);
        }
        if (output >= 0 && (dup2(output, STDOUT_FILENO) < 0 || dup2(output, STDERR_FILENO) < 0)) {
            _exit(125);
        }
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    if (output >= 0) {
        ::close(output);
    }
    return child;
}

} // namespace Tests
