#pragma once

#include "Engine/Core/EnumNames.h"
#include "Ovreline/Tools/Fsm/StateMachineException.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Ovreline::Tools::Fsm {

/// A state callback; an empty one is skipped wherever it would run.
using StateFunc = std::function<void()>;

/// One state of a state machine, owned by the machine that registered it.
template <typename T>
requires std::is_enum_v<T>
struct FsmState {
    T id;
    StateFunc enter;
    StateFunc tick;
    StateFunc lateTick;
    StateFunc exit;

    FsmState(T id, StateFunc enter, StateFunc tick, StateFunc lateTick, StateFunc exit)
        : id(id), enter(std::move(enter)), tick(std::move(tick)), lateTick(std::move(lateTick)), exit(std::move(exit)) {
    }
};

namespace Detail {

inline void Run(const StateFunc& callback) {
    if (callback) {
        callback();
    }
}

/// Registers a state; a second registration of the same id is refused and the first one stays.
template <typename T>
FsmState<T>& AddStateRecord(std::unordered_map<T, FsmState<T>>& states, FsmState<T> state) {
    T id = state.id;
    auto [entry, added] = states.try_emplace(id, std::move(state));
    if (!added) {
        throw StateMachineException("State machine: the state " + Engine::EnumToString(id) +
                                    " is already added; add each state once");
    }
    return entry->second;
}

} // namespace Detail

} // namespace Ovreline::Tools::Fsm
