#pragma once

#include "Ovreline/Core/Exceptions/GameException.h"

#include <exception>
#include <string>

namespace Ovreline::Bt::Exceptions {

/// A behaviour tree that cannot go on; the cause, when there is one, is kept as the nested exception.
class BtException : public Core::Exceptions::GameException {
public:
    explicit BtException(const std::string& message) : GameException(message) {}
    BtException(const std::string& message, std::exception_ptr inner)
        : GameException(message), cause(std::move(inner)) {}
    const std::exception_ptr& Cause() const { return cause; }

private:
    std::exception_ptr cause;
};

/// A node returned a status its parent cannot take.
class IllegalReturnStatusException : public BtException {
public:
    using BtException::BtException;
};

/// Kept for callers that catch it; nothing throws it.
class NodeStateException : public BtException {
public:
    using BtException::BtException;
};

} // namespace Ovreline::Bt::Exceptions
