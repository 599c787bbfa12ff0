/*
 * Turns a failure into one message with its reason, and sorts the device's error numbers into the
 * reasons that loading and saving branch on.
 */
#include "Source/Saves/SaveGameException.h"

#include <cerrno>
#include <fmt/format.h>

namespace Source::Saves {

SaveGameException::SaveGameException(std::string_view message, Reason why) : SaveGameException(message, why, nullptr) {}

// The base class is built before the members, so the text uses the parameter `why`; the member
// `reason` is not set yet at that point.
SaveGameException::SaveGameException(std::string_view message, Reason why, std::exception_ptr inner)
    : std::runtime_error(fmt::format("{}\nReason: {}", message, ToString(why))), reason(why), cause(std::move(inner)) {}

SaveGameException::Reason SaveGameException::ReasonOf(const Engine::FileError& error) {
    switch (error.ErrorNumber()) {
    case EROFS:
        return Reason::ReadOnly;
    case EACCES:
    case EPERM:
        return Reason::AccessViolation;
    case ENOSPC:
    case EDQUOT:
        return Reason::DiskFull;
    case ENOTDIR:
    case EISDIR:
        return Reason::NotAFile;
    default:
        // The error number has decided nothing here, so the kind separates a path that is no
        // regular file from a plain input/output error.
        return error.Kind() == Engine::FileErrorKind::NotAFile ? Reason::NotAFile : Reason::IoError;
    }
}

std::string_view ToString(SaveGameException::Reason reason) {
    switch (reason) {
    case SaveGameException::Reason::SaveSystem:
        return "SaveSystem";
    case SaveGameException::Reason::FileCorrupt:
        return "FileCorrupt";
    case SaveGameException::Reason::AccessViolation:
        return "AccessViolation";
    case SaveGameException::Reason::DiskFull:
        return "DiskFull";
    case SaveGameException::Reason::FileEmpty:
        return "FileEmpty";
    case SaveGameException::Reason::UnexpectedError:
        return "UnexpectedError";
    case SaveGameException::Reason::IoError:
        return "IoError";
    case SaveGameException::Reason::ReadOnly:
        return "ReadOnly";
    case SaveGameException::Reason::NotAFile:
        return "NotAFile";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; without a
    // default, compilers can warn of an enumerator left out above.
    return "Unknown";
}

} // namespace Source::Saves
