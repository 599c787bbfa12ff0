#pragma once

#include "Engine/Device/FileError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

/// The steps of `FileSystem::WriteAllAtomic`, for the fault-injection hook of tests.
enum class AtomicWriteStep { CreateTemporary, Write, Sync, Rename, SyncFolder };

struct AtomicWriteFault {
    AtomicWriteStep step = AtomicWriteStep::Write;
    int errorNumber = 0; ///< the errno the step reports, e.g. ENOSPC
};

/// Every call the file system makes to the device, for the fault layer of tests: opening a file to read,
/// creating a temporary, reading, writing, flushing a file, closing it, renaming, flushing a folder, removing.
enum class FileCall { Open, Create, Read, Write, Sync, Close, Rename, SyncFolder, Unlink };

std::string_view ToString(FileCall call);

/// What the fault layer tells a call on `path` (`to`: a rename's new name, else empty): 0 lets it run; an
/// errno makes it fail with that error, unmade; `SkipCall` makes it report success without running (a
/// device that drops flushes).
using FileFaultHook =
    std::function<int(FileCall call, const std::filesystem::path& path, const std::filesystem::path& to)>;
constexpr int SkipCall = -1;

/// Whole-file operations on the device's files. Main thread only.
class FileSystem {
public:
    /// Largest file `ReadAll` reads unless told otherwise; anything bigger is not a file of ours.
    static constexpr std::size_t DefaultMaxReadBytes = std::size_t{256} << 20;

    /// True when something other than a folder is at `path` (a link counts as what it points to).
    static bool Exists(const std::filesystem::path& path);

    /// The whole content. Throws FileError when the file cannot be opened or read, or holds more than
    /// `maxBytes` (errno EFBIG, kind Other). Only a regular file is read: anything else (a folder, a FIFO, a
    /// device) throws FileError kind NotAFile naming its type, without waiting on it.
    static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path,
                                             std::size_t maxBytes = DefaultMaxReadBytes);

    /// Length in bytes of the file at `path`; none when there is no file or it cannot be queried.
    static std::optional<std::uintmax_t> Length(const std::filesystem::path& path);

    /// Removes the file; false when there was none or it could not be removed. Never removes a folder.
    static bool Delete(const std::filesystem::path& path);

    /// Replaces the file's whole content, or creates it, so that a reader (or a crash) sees either the old
    /// file or the new one: a temporary beside it is written, flushed to the device and renamed over it,
    /// then the folder is flushed. A `path` that is a symbolic link is written through: the temporary goes
    /// beside the link's target and replaces the target. On failure the old file is untouched, the temporary
    /// is removed, and a
    /// FileError (the target's name, the step) is thrown. A failing folder flush after the rename only logs
    /// a warning: the new content is then in place, and saying the write failed would be false.
    static void WriteAllAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// `WriteAllAtomic`, unless the file already holds exactly `bytes`: then it is left as it is and false is
    /// returned. A file that cannot be read back to compare is written (a warning names why).
    static bool WriteAllAtomicUnlessSame(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    /// Renames `from` to `to` (file or folder), never replacing: false when `to` exists, `from` is missing,
    /// or the rename fails (for example across volumes).
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);

    /// Copies the file `from` to `to` completely or not at all; false when `to` exists or anything fails.
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);

    /// Free bytes for this user on the volume that holds `path` (or its nearest existing ancestor). When
    /// the volume cannot be queried, a warning is logged and the largest value returned: a write then
    /// meets the real limit, which leaves the old file intact.
    static std::uintmax_t FreeSpaceBytes(const std::filesystem::path& path);

    /// `FreeSpaceBytes` in whole megabytes of 1,000,000 bytes, rounded down.
    static std::uintmax_t FreeSpaceMegabytes(const std::filesystem::path& path);

    /// Removes the temporaries that atomic writes of `target` left behind (`target`'s name + ".<pid>-<n>.tmp")
    /// when the process that made them no longer runs: a write killed halfway leaves one. A temporary of a
    /// running process is kept, as it may be that process's write in flight. Returns how many were removed.
    /// A folder that exists but cannot be listed is logged as a warning with its cause.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& target);

    /// Tests: every `FreeSpaceBytes` answer is `bytes` until reset with none.
    static void SetFreeSpaceOverrideForTests(std::optional<std::uintmax_t> bytes);

    /// Tests: every atomic write (and copy) fails at `fault.step` with its errno until reset with none.
    /// A form of `SetFaultHook`, and replaces its hook.
    static void SetAtomicWriteFaultForTests(std::optional<AtomicWriteFault> fault);

    /// `hook` is asked before every device call the file system makes, until reset with none: the fault layer of
    /// tests, and of the debug console's forced save and load failures. Returns the hook it replaces.
    static FileFaultHook SetFaultHook(FileFaultHook hook);
};

} // namespace Engine
