#pragma once

#include <cstddef>
#include <string>

namespace Tests {

/// Watches every error-level log line of the test binary. A test fails at its end when it logged an error that
/// it did not declare: by finding it through a LogCapture (Contains, Messages or Count at the error level).
/// Installed once by the test binary's main.
class ErrorLogGuard {
public:
    static void Install();

    /// Error lines recorded so far in this test.
    static std::size_t Count();
    /// Fails the running test for each undeclared error line so far, then forgets them; the end of every test
    /// calls it.
    static void Check();
    /// Declares every error line from `first` on that contains `text` ("" for all); returns whether one did.
    static bool Declare(std::size_t first, const std::string& text);
};

} // namespace Tests
