#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Device/FileError.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Source::Saves {

/// The save system's failure: a message and why. The message ends with a line "Reason: " + the reason's name.
/// The log names the cause after the message.
class SaveGameException : public std::runtime_error, public Engine::IExceptionWithCause {
public:
    enum class Reason {
        SaveSystem = 0,
        FileCorrupt = 1,
        AccessViolation = 2,
        DiskFull = 3,
        FileEmpty = 4,
        UnexpectedError = 5,
        IoError = 6,  ///< the device reported an input/output error
        ReadOnly = 7, ///< the volume is mounted read-only
        NotAFile = 8  ///< no regular file at the path (a FIFO, a device), or a file where a folder should be
    };

    SaveGameException(std::string_view message, Reason reason);
    /// `cause` is the failure that led to this one (the inner exception).
    SaveGameException(std::string_view message, Reason reason, std::exception_ptr cause);

    /// The reason of a file the device refused: access denied (AccessViolation), read-only, no space (DiskFull),
    /// no regular file, else an input/output error.
    static Reason ReasonOf(const Engine::FileError& error);

    Reason ExceptionReason() const { return reason; }
    /// The failure that led to this one, or null.
    const std::exception_ptr& Cause() const override { return cause; }

private:
    Reason reason;
    std::exception_ptr cause;
};

/// "SaveSystem", "FileCorrupt", "AccessViolation", "DiskFull", "FileEmpty", "UnexpectedError", "IoError", "ReadOnly",
/// "NotAFile".
std::string_view ToString(SaveGameException::Reason reason);

} // namespace Source::Saves
