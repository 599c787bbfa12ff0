#pragma once

#include "Engine/Device/FileSystem.h"

namespace Tests {

/// Clears the file system's test hooks (free-space override, write fault) however the test ends.
struct FileSystemHooksReset {
    FileSystemHooksReset() = default;
    FileSystemHooksReset(const FileSystemHooksReset&) = delete;
    FileSystemHooksReset& operator=(const FileSystemHooksReset&) = delete;
    ~FileSystemHooksReset() {
        Engine::FileSystem::SetAtomicWriteFaultForTests(std::nullopt);
        Engine::FileSystem::SetFreeSpaceOverrideForTests(std::nullopt);
    }
};

} // namespace Tests
