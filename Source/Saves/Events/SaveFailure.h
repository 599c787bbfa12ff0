#pragma once

#include "Source/Saves/SaveGameException.h"

#include <exception>
#include <string>

namespace Source::Saves::Events {

/// What a failed load or save tells its subscribers: the exception that ended it, its message, the stack where it
/// was caught, and its reason (UnexpectedError for an exception that is no SaveGameException, or none).
class SaveFailure {
public:
    explicit SaveFailure(std::exception_ptr exception);

    const std::exception_ptr& Exception() const { return exception; }
    const std::string& Message() const { return message; }
    const std::string& StackTrace() const { return stackTrace; }
    SaveGameException::Reason Reason() const { return reason; }

private:
    std::exception_ptr exception;
    std::string message;
    std::string stackTrace;
    SaveGameException::Reason reason = SaveGameException::Reason::UnexpectedError;
};

} // namespace Source::Saves::Events
