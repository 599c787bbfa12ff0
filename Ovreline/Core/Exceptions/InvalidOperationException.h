#pragma once

#include "Ovreline/Core/Exceptions/GameException.h"

namespace Ovreline::Core::Exceptions {

/// A call that the object's present state or kind does not allow (a value node run as a task).
class InvalidOperationException : public GameException {
public:
    using GameException::GameException;
};

/// A value of one kind used as another (an int variable set to a float).
class InvalidCastException : public GameException {
public:
    using GameException::GameException;
};

} // namespace Ovreline::Core::Exceptions
