#pragma once

#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace Tests {

/// The game built beside the running test, run headless for 120 frames (two seconds) on `dataFolder`, as the
/// user `asUser` when given (the test must then run as root); its exit code, or -1 when it did not exit.
int RunSkyvora(const std::filesystem::path& dataFolder, std::optional<uid_t> asUser = std::nullopt);

} // namespace Tests
