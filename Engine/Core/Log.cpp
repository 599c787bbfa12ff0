#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct LogState {
    std::mutex mutex; // the game is single-threaded; the lock only guards stray engine threads
    std::vector<std::shared_ptr<ILogSink>> sinks;
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Information;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string_view FileName(const char* path) {
    std::string_view p(path);
    auto slash = p.find_last_of('/');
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
        if (level >= state.consoleLevel) {
            std::fputs(line.c_str(), stderr);
        }
        if (state.file.is_open()) {
            state.file << line;
            state.file.flush();
        }
        sinks = state.sinks;
    }
    // Outside the lock: a sink may log in turn.
    for (auto& sink : sinks) {
        sink->Write(record);
    }
}

void Log::Exception(const std::exception& error, std::string_view context, std::source_location where) {
    std::string head = context.empty() ? std::string(error.what()) : fmt::format("{}: {}", context, error.what());
    Write(LogLevel::Error, fmt::format("{}\n{}", head, CurrentStackTrace(2)), where);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    state.file.open(file, std::ios::app);
    return state.file.is_open();
}

void Log::CloseFile() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = level;
}

} // namespace Engine
