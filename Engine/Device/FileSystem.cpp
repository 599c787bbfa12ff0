#include "Engine/Device/FileSystem.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fmt/format.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {

namespace {

std::optional<std::uintmax_t> freeSpaceOverride;
FileFaultHook faultHook;

/// What the fault layer says of a call: 0 (run it), an errno, or SkipCall.
int Fault(FileCall call, const std::filesystem::path& path, const std::filesystem::path& to = {}) {
    return faultHook ? faultHook(call, path, to) : 0;
}

/// Runs `syscall` (returning -1 with errno on failure) unless the fault layer fails or skips it; the errno
/// of the failure, or 0.
template <class F>
int Guarded(FileCall call, const std::filesystem::path& path, F syscall, const std::filesystem::path& to = {}) {
    if (int fault = Fault(call, path, to); fault != 0) {
        errno = fault == SkipCall ? 0 : fault;
        return errno;
    }
    return syscall() == 0 ? 0 : errno;
}

/// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    Descriptor(int fd, std::filesystem::path path) : fd(fd), path(std::move(path)) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    /// Closes now and reports the errno of a failed close (0 when it succeeded).
    int Close() {
        int error = Guarded(FileCall::Close, path, [this] { return ::close(fd); });
        if (error != 0 && fd >= 0) {
            ::close(fd); // a refused close still lets the descriptor go
        }
        fd = -1;
        return error;
    }

private:
    int fd;
    std::filesystem::path path;
};

/// Opens `path`, retrying when a signal interrupts; -1 with errno set on failure.
int OpenRetrying(FileCall call, const std::filesystem::path& path, int flags, mode_t mode = 0) {
    if (int fault = Fault(call, path); fault > 0) {
        errno = fault;
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

/// Writes everything or reports the errno that stopped it (0 on success).
int WriteFully(int fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        if (int fault = Fault(FileCall::Write, path); fault != 0) {
            return fault == SkipCall ? 0 : fault;
        }
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

/// "a FIFO", "a folder"... for a file type of stat's st_mode.
std::string_view TypeName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

/// The file a write of `path` replaces: `path` itself, or the end of its chain of symbolic links (relative
/// links resolve from the link's folder). A chain too long for the system is left as it is, and the rename
/// then replaces the link.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error))) {
            return at;
        }
        std::filesystem::path next = std::filesystem::read_symlink(at, error);
        if (error) {
            return at;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return path;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

/// A name beside `target` that no other writer (another process, an earlier crash) is using now;
/// O_EXCL at creation settles any race.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return FolderOf(target) / fmt::format("{}.{}-{}.tmp", target.filename().string(), ::getpid(), ++counter);
}

/// Writes `bytes` into a new temporary file beside `target` and flushes it to the device. Returns the
/// temporary's path; on failure nothing is left behind and FileError (naming `target`) is thrown.
std::filesystem::path WriteTemporaryBeside(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary;
    int fd = -1;
    int error = 0;
    for (int attempt = 0; error == 0 && fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryNameFor(target);
        fd = OpenRetrying(FileCall::Create, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            error = errno;
        }
    }
    if (fd < 0) {
        throw FileError("create a temporary file for", target, error != 0 ? error : EEXIST);
    }
    Descriptor file(fd, temporary);
    auto fail = [&](std::string_view step, int errorNumber) {
        Guarded(FileCall::Unlink, temporary, [&] { return ::unlink(temporary.c_str()); });
        throw FileError(step, target, errorNumber);
    };
    if (int written = WriteFully(file.Get(), temporary, bytes)) {
        fail("write the temporary file for", written);
    }
    int synced = Guarded(FileCall::Sync, temporary, [&] { return ::fsync(file.Get()); });
    if (synced == 0) {
        synced = file.Close(); // a network volume may report a lost write only here
    }
    if (synced != 0) {
        fail("flush the temporary file for", synced);
    }
    return temporary;
}

/// Makes a rename in `folder` survive a power loss; a failure only warns (see WriteAllAtomic).
void SyncFolder(const std::filesystem::path& target) {
    auto folder = FolderOf(target);
    int error = 0;
    Descriptor handle(OpenRetrying(FileCall::Open, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder);
    if (!handle.IsOpen()) {
        error = errno;
    } else {
        error = Guarded(FileCall::SyncFolder, folder, [&] { return ::fsync(handle.Get()); });
    }
    if (error == 0) {
        error = handle.Close();
    }
    if (error != 0) {
        Log::Warning(FileError("flush the folder of", target, error).what());
    }
}

/// The mapping of the atomic-write fault onto the fault layer's calls.
FileFaultHook AtomicWriteFaultHook(AtomicWriteFault fault) {
    return [fault](FileCall call, const std::filesystem::path&, const std::filesystem::path&) {
        switch (fault.step) {
        case AtomicWriteStep::CreateTemporary:
            return call == FileCall::Create ? fault.errorNumber : 0;
        case AtomicWriteStep::Write:
            return call == FileCall::Write ? fault.errorNumber : 0;
        case AtomicWriteStep::Sync:
            return call == FileCall::Sync ? fault.errorNumber : 0;
        case AtomicWriteStep::Rename:
            return call == FileCall::Rename ? fault.errorNumber : 0;
        case AtomicWriteStep::SyncFolder:
            return call == FileCall::SyncFolder ? fault.errorNumber : 0;
        }
        return 0;
    };
}

} // namespace

bool FileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<std::uint8_t> FileSystem::ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
    // Not blocking at the open: a FIFO with no writer would hold the caller (and the start of the game) for ever.
    Descriptor file(OpenRetrying(FileCall::Open, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY), path);
    if (!file.IsOpen()) {
        throw FileError("open", path, errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        throw FileError("read", path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        throw FileError("read", path, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        throw FileError::NotARegularFile("read", path, TypeName(info.st_mode));
    }
    std::vector<std::uint8_t> bytes;
    if (info.st_size > 0) {
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            throw FileError("read", path, EFBIG);
        }
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    // Read to the end rather than trusting the size: the file may be growing, or report no size at all.
    constexpr std::size_t Chunk = 64 * 1024;
    for (;;) {
        std::size_t used = bytes.size();
        bytes.resize(used + Chunk);
        ssize_t got = 0;
        if (int fault = Fault(FileCall::Read, path); fault > 0) {
            throw FileError("read", path, fault);
        }
        got = ::read(file.Get(), bytes.data() + used, Chunk);
        if (got < 0 && errno == EINTR) {
            bytes.resize(used);
            continue;
        }
        if (got < 0) {
            throw FileError("read", path, errno);
        }
        bytes.resize(used + static_cast<std::size_t>(got));
        if (got == 0) {
            return bytes;
        }
        if (bytes.size() > maxBytes) {
            throw FileError("read", path, EFBIG);
        }
    }
}

std::optional<std::uintmax_t> FileSystem::Length(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

bool FileSystem::Delete(const std::filesystem::path& path) {
    return Guarded(FileCall::Unlink, path, [&] { return ::unlink(path.c_str()); }) == 0;
}

void FileSystem::WriteAllAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = WriteTarget(path);
    auto temporary = WriteTemporaryBeside(target, bytes);
    int error = Guarded(
        FileCall::Rename, temporary, [&] { return std::rename(temporary.c_str(), target.c_str()); }, target);
    if (error != 0) {
        Guarded(FileCall::Unlink, temporary, [&] { return ::unlink(temporary.c_str()); });
        throw FileError("replace", target, error);
    }
    SyncFolder(target);
    if (target != path) {
        Log::Info(fmt::format("{} is a link: written to {}", path.string(), target.string()));
    }
}

bool FileSystem::WriteAllAtomicUnlessSame(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Two flushes cost milliseconds; reading a file of the same length back costs microseconds.
    if (Length(path) == bytes.size()) {
        try {
            if (std::ranges::equal(ReadAll(path), bytes)) {
                return false;
            }
        } catch (const FileError& error) {
            Log::Warning(fmt::format("{}; writing it whole", error.what()));
        }
    }
    WriteAllAtomic(path, bytes);
    return true;
}

bool FileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    int error = Guarded(
        FileCall::Rename, from,
        [&] { return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE); }, to);
    if (error == 0) {
        return true;
    }
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
        errno = error;
        return false;
    }
    // A volume without the no-replace rename: a hard link, too, is only made where nothing is.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

bool FileSystem::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (Exists(to)) {
        return false; // early out only; the no-replace move below is what decides
    }
    std::filesystem::path temporary;
    try {
        temporary = WriteTemporaryBeside(to, ReadAll(from));
    } catch (const FileError&) {
        return false;
    }
    if (!Move(temporary, to)) {
        Guarded(FileCall::Unlink, temporary, [&] { return ::unlink(temporary.c_str()); });
        return false;
    }
    SyncFolder(to);
    return true;
}

std::uintmax_t FileSystem::FreeSpaceBytes(const std::filesystem::path& path) {
    if (freeSpaceOverride) {
        return *freeSpaceOverride;
    }
    std::error_code ignored;
    auto at = std::filesystem::absolute(path.empty() ? std::filesystem::path(".") : path, ignored);
    int error = 0;
    for (;;) {
        struct statvfs volume {};
        if (::statvfs(at.c_str(), &volume) == 0) {
            return static_cast<std::uintmax_t>(volume.f_bavail) * volume.f_frsize;
        }
        error = errno;
        if ((error != ENOENT && error != ENOTDIR) || !at.has_relative_path()) {
            break;
        }
        at = at.parent_path();
    }
    Log::Warning(FileError("query the free space for", path, error).what());
    return std::numeric_limits<std::uintmax_t>::max();
}

std::uintmax_t FileSystem::FreeSpaceMegabytes(const std::filesystem::path& path) {
    return FreeSpaceBytes(path) / 1'000'000;
}

namespace {

/// The process id in a temporary's name ("<pid>-<n>.tmp" after the target's name and a dot), or 0.
pid_t WriterOf(std::string_view name, std::string_view targetName) {
    if (name.size() <= targetName.size() + 1 || !name.starts_with(targetName) || name[targetName.size()] != '.' ||
        !name.ends_with(".tmp")) {
        return 0;
    }
    std::string_view rest = name.substr(targetName.size() + 1, name.size() - targetName.size() - 5);
    auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string_view::npos || rest.find('-', dash + 1) != rest.npos) {
        return 0;
    }
    pid_t pid = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return error == std::errc() && end == rest.data() + dash ? pid : 0;
}

} // namespace

std::size_t FileSystem::RemoveStaleTemporaries(const std::filesystem::path& written) {
    const std::filesystem::path target = WriteTarget(written); // where the writes put their temporaries
    const std::string targetName = target.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(target), error);
    std::error_code ignored;
    std::size_t removed = 0;
    if (error && error != std::errc::no_such_file_or_directory) {
        // Stale temporaries then stay; the folder's trouble shows again at the write.
        Log::Warning(fmt::format("cannot look for temporary files of unfinished writes in \"{}\": {}",
                                 FolderOf(target).string(), error.message()));
    }
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        pid_t writer = WriterOf(path.filename().string(), targetName);
        // EPERM: the process runs under another user.
        if (writer <= 0 || ::kill(writer, 0) == 0 || errno != ESRCH || !entries->is_regular_file(ignored)) {
            continue;
        }
        if (Delete(path)) {
            ++removed;
        } else if (errno != ENOENT) {
            Log::Warning(FileError("remove the temporary file", path, errno).what());
        }
    }
    if (removed > 0) {
        Log::Info(fmt::format("Removed {} temporary files that unfinished writes of {} left behind", removed,
                              target.string()));
    }
    return removed;
}

void FileSystem::SetFreeSpaceOverrideForTests(std::optional<std::uintmax_t> bytes) {
    freeSpaceOverride = bytes;
}

void FileSystem::SetAtomicWriteFaultForTests(std::optional<AtomicWriteFault> fault) {
    faultHook = fault ? AtomicWriteFaultHook(*fault) : FileFaultHook();
}

FileFaultHook FileSystem::SetFaultHook(FileFaultHook hook) {
    return std::exchange(faultHook, std::move(hook));
}

std::string_view ToString(FileCall call) {
    switch (call) {
    case FileCall::Open:
        return "open";
    case FileCall::Create:
        return "create";
    case FileCall::Read:
        return "read";
    case FileCall::Write:
        return "write";
    case FileCall::Sync:
        return "fsync";
    case FileCall::Close:
        return "close";
    case FileCall::Rename:
        return "rename";
    case FileCall::SyncFolder:
        return "folder fsync";
    case FileCall::Unlink:
        return "unlink";
    }
    return "?";
}

} // namespace Engine
