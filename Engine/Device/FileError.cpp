/*
 * Turns a failed file step into an exception with a readable message and a coarse kind for callers
 * to branch on. The errno constructor derives both from the number: step "open" with EACCES gives
 * AccessDenied and a message ending in "Permission denied (EACCES)". The other constructor takes
 * them ready-made.
 */
#include "Engine/Device/FileError.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <system_error>

namespace Engine {

std::string_view ToString(FileErrorKind kind) {
    switch (kind) {
    case FileErrorKind::NotFound:
        return "NotFound";
    case FileErrorKind::AccessDenied:
        return "AccessDenied";
    case FileErrorKind::DiskFull:
        return "DiskFull";
    case FileErrorKind::NotAFile:
        return "NotAFile";
    case FileErrorKind::Other:
        return "Other";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

namespace {

/// "Permission denied (EACCES)": the text a player reads and the name a support reply searches for.
std::string Describe(int errorNumber) {
    // Null for a number without a known name; the message then stands alone.
    const char* name = ::strerrorname_np(errorNumber);
    std::string text = std::generic_category().message(errorNumber);
    return name != nullptr ? fmt::format("{} ({})", text, name) : text;
}

} // namespace

FileError::FileError(std::string_view step, const std::filesystem::path& file, int errorNumber)
    : std::runtime_error(fmt::format("cannot {} \"{}\": {}", step, file.string(), Describe(errorNumber))),
      kind(KindOf(errorNumber)), errorNumber(errorNumber), file(file) {}

FileError::FileError(std::string message, FileErrorKind kind, int errorNumber, const std::filesystem::path& file)
    : std::runtime_error(std::move(message)), kind(kind), errorNumber(errorNumber), file(file) {}

FileError FileError::NotARegularFile(std::string_view step, const std::filesystem::path& file, std::string_view type) {
    // No system call failed here, so the error number is 0 and the kind is given directly; KindOf
    // never returns NotAFile.
    return FileError(fmt::format("cannot {} \"{}\": it is {}, not a regular file", step, file.string(), type),
                     FileErrorKind::NotAFile, 0, file);
}

FileErrorKind FileError::KindOf(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    // A path that runs through something other than a folder cannot lead to a file, so it counts
    // as not found.
    case ENOTDIR:
        return FileErrorKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileErrorKind::AccessDenied;
    case ENOSPC:
    // A used-up quota stops writes just as a full disk does.
    case EDQUOT:
        return FileErrorKind::DiskFull;
    default:
        return FileErrorKind::Other;
    }
}

} // namespace Engine
