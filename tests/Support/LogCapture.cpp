/*
 * Keeps a copy of each log record in a sink that is registered for the capture's lifetime, and
 * answers queries from those copies. Queries at the error level also tell ErrorLogGuard that the
 * matching lines were expected, starting from the position remembered in `firstError`. Reading
 * through Records declares nothing.
 */
#include "tests/Support/LogCapture.h"

#include "tests/Support/ErrorLogGuard.h"

#include <algorithm>

namespace Tests {

struct LogCapture::Sink : Engine::ILogSink {
    std::vector<Engine::LogRecord> records;
    void Write(const Engine::LogRecord& record) override { records.push_back(record); }
};

// The guard's current count marks where this capture begins, so errors logged earlier in the test
// cannot be declared through it.
LogCapture::LogCapture() : sink(std::make_shared<Sink>()), firstError(ErrorLogGuard::Count()) {
    Engine::Log::AddSink(sink);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Information);
}

const std::vector<Engine::LogRecord>& LogCapture::Records() const {
    return sink->records;
}

std::vector<std::string> LogCapture::Messages(Engine::LogLevel level) const {
    if (level == Engine::LogLevel::Error) {
        ErrorLogGuard::Declare(firstError, "");
    }
    std::vector<std::string> out;
    for (const auto& r : sink->records) {
        if (r.level == level) {
            out.push_back(r.message);
        }
    }
    return out;
}

bool LogCapture::Contains(Engine::LogLevel level, const std::string& text) const {
    if (level == Engine::LogLevel::Error) {
        // Declares only the errors containing `text`, unlike Messages and Count, which declare
        // each one since `firstError`.
        ErrorLogGuard::Declare(firstError, text);
    }
    return std::any_of(sink->records.begin(), sink->records.end(), [&](const Engine::LogRecord& r) {
        return r.level == level && r.message.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(Engine::LogLevel level) const {
    if (level == Engine::LogLevel::Error) {
        ErrorLogGuard::Declare(firstError, "");
    }
    return static_cast<size_t>(std::count_if(sink->records.begin(), sink->records.end(),
                                             [&](const Engine::LogRecord& r) { return r.level == level; }));
}

void LogCapture::Clear() {
    sink->records.clear();
    // Moves the start past the dropped records, so errors not declared by now can no longer be
    // declared here and still fail the test.
    firstError = ErrorLogGuard::Count();
}

} // namespace Tests
