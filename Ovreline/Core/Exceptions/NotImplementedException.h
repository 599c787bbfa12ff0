#pragma once

#include <stdexcept>
#include <string>

namespace Ovreline::Core::Exceptions {

/// A framework call that this implementation does not offer; the message says what to use instead.
class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

} // namespace Ovreline::Core::Exceptions
