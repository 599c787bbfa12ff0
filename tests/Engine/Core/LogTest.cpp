/*
 * Checks where log records go and what they contain: captures in memory, a log file, exception
 * texts with their causes and stack, and a guard that turns unexpected errors into test failures.
 * A capture is created before the logging it is meant to observe. Errors that a test finds through
 * its capture count as expected; the guard reports the rest.
 */
#include "Engine/Core/Log.h"

#include "tests/Support/ErrorLogGuard.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

using Engine::Log;
using Engine::LogLevel;

TEST(Log, SinksReceiveEveryLevelWithItsSourceLine) {
    Tests::LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    // Asserted and not merely expected, because the lines below index into the records.
    ASSERT_EQ(capture.Records().size(), 3u);
    EXPECT_EQ(capture.Records()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{"broken"});
    // Only the end of the path is sure to be the same everywhere, so the test searches for the
    // file name in it.
    EXPECT_NE(std::string(capture.Records()[0].where.file_name()).find("LogTest.cpp"), std::string::npos);
}

TEST(Log, ExceptionIsAnErrorWithMessageLineBreakAndStack) {
    Tests::LogCapture capture;
    Log::Exception(std::runtime_error("boom"), "ticking Plane");
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    const std::string& text = capture.Records()[0].message;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix; the stack that follows varies.
    EXPECT_EQ(text.rfind("ticking Plane: boom\n", 0), 0u) << text;
    EXPECT_NE(text.find("  at "), std::string::npos) << text;
}

TEST(Log, ExceptionNamesTheCausesThatLedToIt) {
    // Carries its cause in a member of its own, so the chain below mixes both ways of linking
    // exceptions: this interface and the standard library's nesting.
    struct Caused : std::runtime_error, Engine::IExceptionWithCause {
        Caused(const char* message, std::exception_ptr inner) : std::runtime_error(message), cause(std::move(inner)) {}
        const std::exception_ptr& Cause() const override { return cause; }
        std::exception_ptr cause;
    };
    Tests::LogCapture capture;
    try {
        try {
            throw std::runtime_error("cannot open \"vorn_save.save\": Permission denied (EACCES)");
        } catch (...) {
            // Stores the exception being handled inside the new one, which makes the permission
            // error the innermost of three.
            std::throw_with_nested(std::runtime_error("reading the file failed"));
        }
    } catch (...) {
        Log::Exception(Caused("the save could not be loaded", std::current_exception()));
    }
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    // Messages run from the outermost exception inwards, one line for each cause.
    EXPECT_EQ(
        capture.Records()[0].message.rfind("the save could not be loaded\nCaused by: reading the file failed\n"
                                           "Caused by: cannot open \"vorn_save.save\": Permission denied (EACCES)\n",
                                           0),
        0u)
        << capture.Records()[0].message;
}

TEST(Log, FileReceivesLinesAfterItIsOpened) {
    Tests::TempDir dir;
    Tests::LogCapture quiet;
    Log::Info("before");
    // The test has not created the folder sub, so opening the file must create it.
    ASSERT_TRUE(Log::OpenFile(dir / "sub" / "skyvora.log"));
    Log::Warning("after");
    // Closed before reading, so that no line is still waiting in a buffer.
    Log::CloseFile();
    std::ifstream in(dir / "sub" / "skyvora.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("before"), std::string::npos);
    EXPECT_NE(text.str().find("[warning] after"), std::string::npos);
}

TEST(Log, StackTracesCanBeSwitchedOff) {
    Engine::SetStackTracesEnabled(false);
    EXPECT_EQ(Engine::CurrentStackTrace(), "");
    // The switch is global, so it is turned on again for the tests that expect a stack in the
    // text.
    Engine::SetStackTracesEnabled(true);
    EXPECT_NE(Engine::CurrentStackTrace().find("  at "), std::string::npos);
}

TEST(ErrorLogGuard, FailsATestForAnErrorItDidNotFindThroughItsCapture) {
    // The macro swallows the failure its statement raises and itself fails unless there is exactly
    // one that contains the given text. No capture exists here, so the error has nobody to claim
    // it.
    EXPECT_NONFATAL_FAILURE(
        {
            Log::Error("a shielded callback threw");
            Tests::ErrorLogGuard::Check();
        },
        "a shielded callback threw");
    // The capture sees both errors, but only the first is asked for; having been recorded is not
    // enough to excuse the second.
    EXPECT_NONFATAL_FAILURE(
        {
            Tests::LogCapture capture;
            Log::Error("the awaited one");
            Log::Error("a stray one");
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "the awaited one"));
            Tests::ErrorLogGuard::Check();
        },
        "a stray one");
    Tests::LogCapture capture;
    Log::Error("declared");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// A FIFO at the log's path would hold an open for writing until a reader came: the log refuses it at once.
TEST(Log, OnlyARegularFileIsOpenedAndARefusalSaysWhy) {
    Tests::TempDir dir;
    // The pipe has no reader, so a plain blocking open for writing would stop the test here for
    // good.
    ASSERT_EQ(::mkfifo((dir / "skyvora.log").c_str(), 0600), 0);
    Tests::LogCapture log;
    EXPECT_FALSE(Log::OpenFile(dir / "skyvora.log"));
    // The caller learns of the refusal from the false result, and the log from a warning that
    // names the path and the reason.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot open the log file \"" + (dir / "skyvora.log").string() +
                                                    "\": it is not a regular file"));
}
