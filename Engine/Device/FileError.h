#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace Engine {

/// What went wrong with a file, as far as a caller needs to tell cases apart.
enum class FileErrorKind { NotFound, AccessDenied, DiskFull, NotAFile, Other };

std::string_view ToString(FileErrorKind kind);

/// A failed file operation. The message names the step and the file, then the system's reason.
class FileError : public std::runtime_error {
public:
    /// `step` reads after "cannot", e.g. "write the temporary file for"; `errorNumber` is an errno value.
    FileError(std::string_view step, const std::filesystem::path& file, int errorNumber);
    /// Something other than a regular file is at `file`: `type` names it ("a FIFO"). Kind NotAFile, errno 0.
    static FileError NotARegularFile(std::string_view step, const std::filesystem::path& file, std::string_view type);

    FileErrorKind Kind() const { return kind; }
    int ErrorNumber() const { return errorNumber; }
    const std::filesystem::path& File() const { return file; }

    /// ENOSPC and EDQUOT are DiskFull; EACCES, EPERM and EROFS AccessDenied; ENOENT and ENOTDIR NotFound.
    static FileErrorKind KindOf(int errorNumber);

private:
    FileError(std::string message, FileErrorKind kind, int errorNumber, const std::filesystem::path& file);

    FileErrorKind kind;
    int errorNumber;
    std::filesystem::path file;
};

} // namespace Engine
