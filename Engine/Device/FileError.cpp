#include "Engine/Device/FileError.h"

#include <cerrno>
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
    case FileErrorKind::Other:
        return "Other";
    }
    return "?";
}

FileError::FileError(std::string_view step, const std::filesystem::path& file, int errorNumber)
    : std::runtime_error(
          fmt::format("cannot {} \"{}\": {}", step, file.string(), std::generic_category().message(errorNumber))),
      kind(KindOf(errorNumber)), errorNumber(errorNumber), file(file) {}

FileErrorKind FileError::KindOf(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        return FileErrorKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileErrorKind::AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return FileErrorKind::DiskFull;
    default:
        return FileErrorKind::Other;
    }
}

} // namespace Engine
