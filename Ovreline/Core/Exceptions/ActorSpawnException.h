#pragma once

#include <stdexcept>
#include <string>

namespace Ovreline::Core::Exceptions {

/// A typed spawn whose copy does not carry the actor type asked for.
class ActorSpawnException : public std::runtime_error {
public:
    explicit ActorSpawnException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Ovreline::Core::Exceptions
