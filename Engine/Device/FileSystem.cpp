#include "Engine/Device/FileSystem.h"

#include "Engine/Core/Log.h"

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

namespace Engine {

namespace {

std::optional<std::uintmax_t> freeSpaceOverride;
std::optional<AtomicWriteFault> atomicWriteFault;

/// The errno a test asked `step` to fail with, or 0.
int InjectedFault(AtomicWriteStep step) {
    return atomicWriteFault && atomicWriteFault->step == step ? atomicWriteFault->errorNumber : 0;
}

/// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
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
        int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

/// Writes everything or reports the errno that stopped it (0 on success).
int WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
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
    int error = InjectedFault(AtomicWriteStep::CreateTemporary);
    for (int attempt = 0; error == 0 && fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryNameFor(target);
        fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            error = errno;
        }
    }
    if (fd < 0) {
        throw FileError("create a temporary file for", target, error != 0 ? error : EEXIST);
    }
    Descriptor file(fd);
    auto fail = [&](std::string_view step, int errorNumber) {
        ::unlink(temporary.c_str());
        throw FileError(step, target, errorNumber);
    };
    if (int injected = InjectedFault(AtomicWriteStep::Write)) {
        fail("write the temporary file for", injected);
    }
    if (int written = WriteFully(file.Get(), bytes)) {
        fail("write the temporary file for", written);
    }
    int synced = InjectedFault(AtomicWriteStep::Sync);
    if (synced == 0 && ::fsync(file.Get()) != 0) {
        synced = errno;
    }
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
    int error = InjectedFault(AtomicWriteStep::SyncFolder);
    if (error == 0) {
        Descriptor handle(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!handle.IsOpen() || ::fsync(handle.Get()) != 0) {
            error = errno;
        }
    }
    if (error != 0) {
        Log::Warning(FileError("flush the folder of", target, error).what());
    }
}

} // namespace

bool FileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<std::uint8_t> FileSystem::ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
    Descriptor file(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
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
        ssize_t got = ::read(file.Get(), bytes.data() + used, Chunk);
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
    return ::unlink(path.c_str()) == 0;
}

void FileSystem::WriteAllAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto temporary = WriteTemporaryBeside(path, bytes);
    int error = InjectedFault(AtomicWriteStep::Rename);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw FileError("replace", path, error);
    }
    SyncFolder(path);
}

bool FileSystem::Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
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
        ::unlink(temporary.c_str());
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

std::size_t FileSystem::RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(target), error);
    std::error_code ignored;
    std::size_t removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        pid_t writer = WriterOf(path.filename().string(), targetName);
        // EPERM: the process runs under another user.
        if (writer <= 0 || ::kill(writer, 0) == 0 || errno != ESRCH || !entries->is_regular_file(ignored)) {
            continue;
        }
        if (::unlink(path.c_str()) == 0) {
            ++removed;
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
    atomicWriteFault = fault;
}

} // namespace Engine
