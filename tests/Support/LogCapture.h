#pragma once

#include "Engine/Core/Log.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

/// Records every log line while alive; console output below errors is silenced meanwhile. Finding an error line
/// (Contains, Messages or Count at the error level) declares it expected, so the test does not fail for it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Engine::LogRecord>& Records() const;
    std::vector<std::string> Messages(Engine::LogLevel level) const;
    /// True when a record of `level` contains `text`.
    bool Contains(Engine::LogLevel level, const std::string& text) const;
    size_t Count(Engine::LogLevel level) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink;
    std::size_t firstError = 0;
};

} // namespace Tests
