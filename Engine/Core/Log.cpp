/*
 * Turns a message or exception into one line of text and hands it to stderr, the log file and the
 * added sinks. The shorthand calls and Exception lead to Write, which formats and outputs the line
 * under the lock, then calls the sinks after releasing it. The sinks, file descriptor and console
 * level live in one shared LogState, and functions that touch it take its mutex first. That mutex
 * is not recursive, so code holding it must not log.
 */
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex; // the game is single-threaded; the lock only guards stray engine threads
    std::vector<std::shared_ptr<ILogSink>> sinks;
    // -1 means no file is open; Write then skips the file.
    int file = -1;
    LogLevel consoleLevel = LogLevel::Information;
};

LogState& State() {
    // Built on first use, so logging also works from the initialiser of another static object.
    static LogState state;
    return state;
}

// One write per record, so a failed write (a full disk) loses that record and not every later one, as a stream
// that went bad would.
void Append(int file, const std::string& line) {
    std::string_view left(line);
    while (!left.empty()) {
        ssize_t written = ::write(file, left.data(), left.size());
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        // write may take fewer bytes than asked: if 60 of 100 go out, the next pass sends the
        // remaining 40.
        left.remove_prefix(static_cast<std::size_t>(written));
    }
}

/// The failure `error` keeps as its cause, or null.
std::exception_ptr CauseOf(const std::exception& error) {
    // A cross-cast: the dynamic type may derive from both classes though they are unrelated. A
    // nested_exception made while nothing was being handled holds null, which ends the chain.
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&error)) {
        return nested->nested_ptr();
    }
    if (const auto* caused = dynamic_cast<const IExceptionWithCause*>(&error)) {
        return caused->Cause();
    }
    return nullptr;
}

std::string_view FileName(const char* path) {
    std::string_view p(path);
    auto slash = p.find_last_of('/');
    // "Engine/Core/Log.cpp" gives "Log.cpp". The result is a view into `path`, so it is valid only
    // as long as that text.
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Information:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Info(std::string_view message, std::source_location where) {
    Write(LogLevel::Information, message, where);
}
void Log::Warning(std::string_view message, std::source_location where) {
    Write(LogLevel::Warning, message, where);
}
void Log::Error(std::string_view message, std::source_location where) {
    Write(LogLevel::Error, message, where);
}

void Log::Write(LogLevel level, std::string_view message, std::source_location where) {
    LogRecord record{level, std::string(message), where};
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        std::string line =
            fmt::format("[{}] {} ({}:{})\n", ToString(level), message, FileName(where.file_name()), where.line());
        // Relies on LogLevel being declared from least to most severe.
        if (level >= state.consoleLevel) {
            std::fputs(line.c_str(), stderr);
        }
        if (state.file >= 0) {
            Append(state.file, line);
        }
        // The copy keeps each sink alive through the loop below, even if one is removed meanwhile;
        // a sink removed that late still gets this record.
        sinks = state.sinks;
    }
    // Outside the lock: a sink may log in turn.
    for (auto& sink : sinks) {
        sink->Write(record);
    }
}

void Log::Exception(const std::exception& error, std::string_view context, std::source_location where) {
    std::string described = DescribeWithCauses(error);
    std::string head = context.empty() ? described : fmt::format("{}: {}", context, described);
    // `where` is passed on so that the record names the caller's line, not this one.
    Write(LogLevel::Error, fmt::format("{}\n{}", head, CurrentStackTrace(2)), where);
}

std::string DescribeWithCauses(const std::exception& error) {
    std::string text = error.what();
    std::exception_ptr cause = CauseOf(error);
    // A bound, in case a chain ever loops back on itself.
    for (int depth = 0; cause && depth < 16; ++depth) {
        try {
            std::rethrow_exception(cause);
        } catch (const std::exception& inner) {
            text += fmt::format("\nCaused by: {}", inner.what());
            // Replacing `cause` here is fine: the exception being handled stays alive until the
            // handler ends, so `inner` remains valid.
            cause = CauseOf(inner);
        } catch (...) {
            text += "\nCaused by: an exception of unknown type";
            cause = nullptr;
        }
    }
    return text;
}

bool Log::OpenFile(const std::filesystem::path& file) {
    std::string problem;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // The previous file is closed before the new one is tried, so after a failure no log file
        // is open.
        if (state.file >= 0) {
            ::close(state.file);
            state.file = -1;
        }
        std::error_code ignored;
        // An error here is dropped because the open below fails too if the directory is really
        // missing.
        std::filesystem::create_directories(file.parent_path(), ignored);
        // Not blocking at the open: a FIFO there would hold the start of the game for ever.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
        struct stat info {};
        if (fd < 0) {
            // Saved first, since stat may overwrite errno. A FIFO without a reader already fails
            // at the open, so stat is what tells it from other failures.
            const int error = errno;
            problem = ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? "it is not a regular file"
                                                                                 : std::strerror(error);
        } else if (::fstat(fd, &info) != 0) {
            problem = std::strerror(errno);
        } else if (!S_ISREG(info.st_mode)) {
            // Some non-regular files, such as a terminal, do open; they are turned down here and
            // closed below.
            problem = "it is not a regular file";
        } else if (int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            problem = std::strerror(errno);
        }
        if (problem.empty()) {
            state.file = fd;
            return true;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Logged after the lock is released: Write takes the same mutex and would deadlock inside the
    // block.
    Warning(fmt::format("cannot open the log file \"{}\": {}", file.string(), problem));
    return false;
}

void Log::CloseFile() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file >= 0) {
        ::close(state.file);
        state.file = -1;
    }
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Duplicates are kept, so a sink added twice receives each record twice.
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Removes all equal entries, so one call undoes repeated adds; an unknown sink changes
    // nothing.
    std::erase(state.sinks, sink);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = level;
}

} // namespace Engine
