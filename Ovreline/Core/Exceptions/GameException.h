#pragma once

#include <stdexcept>
#include <string>

namespace Ovreline::Core::Exceptions {

/// Misuse of the framework (no game mode for a scene, a game mode of the wrong type). The message names the
/// object and the fix.
class GameException : public std::runtime_error {
public:
    GameException() : std::runtime_error("GameException") {}
    explicit GameException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Ovreline::Core::Exceptions
