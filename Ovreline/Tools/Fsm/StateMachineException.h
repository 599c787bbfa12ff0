#pragma once

#include <stdexcept>
#include <string>

namespace Ovreline::Tools::Fsm {

/// Misuse of a state machine: switching to or looking up a state that was never added.
class StateMachineException : public std::runtime_error {
public:
    explicit StateMachineException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Ovreline::Tools::Fsm
