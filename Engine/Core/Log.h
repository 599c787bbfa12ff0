#pragma once

#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Information, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Information;
    std::string message;
    std::source_location where;
};

/// An exception that keeps the failure that led to it (its inner exception), so the log can name the whole chain.
class IExceptionWithCause {
public:
    virtual ~IExceptionWithCause() = default;
    /// The failure that led to this one, or null.
    virtual const std::exception_ptr& Cause() const = 0;
};

/// Receives every record written after it is added. Called on the main thread only.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

/// The engine's log: information, warnings and errors go to stderr, to the log file once one is
/// opened, and to any added sink (tests capture with LogCapture).
class Log {
public:
    static void Info(std::string_view message, std::source_location where = std::source_location::current());
    static void Warning(std::string_view message, std::source_location where = std::source_location::current());
    static void Error(std::string_view message, std::source_location where = std::source_location::current());
    static void Write(LogLevel level, std::string_view message, std::source_location where);

    /// Logs an exception caught by the engine as an error: its message, then "Caused by: " and the message of each
    /// failure that led to it (std::nested_exception or IExceptionWithCause), a line break and the stack trace.
    static void Exception(const std::exception& error, std::string_view context = {},
                          std::source_location where = std::source_location::current());

    /// Appends every later record to `file` (created if missing), each record in one write: one that fails (a full
    /// disk) costs that record only. Returns false if it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    /// Records below this level are not written to stderr (the file and sinks get everything).
    static void SetConsoleLevel(LogLevel level);
};

/// The message of `error` followed by the messages of the failures that led to it, each on a line of its own
/// after "Caused by: ".
std::string DescribeWithCauses(const std::exception& error);

/// The current call stack as text, one frame per line, without the innermost `skip` frames.
std::string CurrentStackTrace(int skip = 1);

/// While off, `CurrentStackTrace` gives an empty text: for fuzzers, where resolving symbols for every
/// logged failure would take most of the run. On by default.
void SetStackTracesEnabled(bool enabled);

} // namespace Engine
