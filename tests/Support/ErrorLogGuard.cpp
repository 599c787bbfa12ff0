/*
 * Collects error-level log lines in one process-wide sink and turns those nobody declared into
 * test failures. Install connects the sink to the log and a listener to the test framework; the
 * listener empties the list when a test starts and checks it when the test ends. In between,
 * Declare marks lines as expected by their index in that list.
 */
#include "tests/Support/ErrorLogGuard.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Tests {
namespace {

struct ErrorLine {
    std::string message;
    std::string where;
    bool declared = false;
};

struct ErrorSink : Engine::ILogSink {
    std::vector<ErrorLine> lines;
    void Write(const Engine::LogRecord& record) override {
        if (record.level == Engine::LogLevel::Error) {
            lines.push_back(
                {record.message, std::string(record.where.file_name()) + ":" + std::to_string(record.where.line())});
        }
    }
};

// Null until Install runs; Check, Count and Declare then do nothing or report none.
std::shared_ptr<ErrorSink>& Sink() {
    static std::shared_ptr<ErrorSink> sink;
    return sink;
}

// End events run in reverse order of appending, so this one reports before the result printer prints the verdict.
class Listener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Sink()->lines.clear(); }
    void OnTestEnd(const testing::TestInfo&) override { ErrorLogGuard::Check(); }
};

} // namespace

void ErrorLogGuard::Install() {
    if (Sink() != nullptr) {
        return;
    }
    Sink() = std::make_shared<ErrorSink>();
    Engine::Log::AddSink(Sink());
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

void ErrorLogGuard::Check() {
    if (Sink() == nullptr) {
        return;
    }
    for (const ErrorLine& line : Sink()->lines) {
        if (!line.declared) {
            ADD_FAILURE() << "undeclared error logged (at " << line.where << "):\n" << line.message;
        }
    }
    // Indexes restart at 0 here, so a position obtained from Count earlier no longer refers to the
    // same lines.
    Sink()->lines.clear();
}

std::size_t ErrorLogGuard::Count() {
    return Sink() == nullptr ? 0 : Sink()->lines.size();
}

bool ErrorLogGuard::Declare(std::size_t first, const std::string& text) {
    bool any = false;
    if (Sink() == nullptr) {
        return any;
    }
    auto& lines = Sink()->lines;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].message.find(text) != std::string::npos) {
            lines[i].declared = true;
            any = true;
        }
    }
    return any;
}

} // namespace Tests
