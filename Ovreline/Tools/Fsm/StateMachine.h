#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Ovreline/Tools/Fsm/FsmState.h"
#include "Ovreline/Tools/Fsm/StateMachineException.h"

#include <unordered_map>

namespace Ovreline::Tools::Fsm {

/// An explicitly switched state machine: it changes state only through `SwitchTo`, and its owner
/// calls `Tick` from its own tick. One switch runs the old state's `exit`, records it as
/// `PreviousState`, runs the new state's `enter` (while `CurrentState` still reports the old one),
/// then makes the new state current. A callback may switch again: the nested switch runs at once
/// and the outer one then finishes, so the outer target is current in the end. Callbacks' exceptions
/// pass to the caller and stop the switch where they arise. Not copyable: the machine points into its own
/// table. Main thread only.
template <typename T>
requires std::is_enum_v<T>
class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// Throws StateMachineException when `state` was already added.
    void Add(T state, StateFunc onEnter, StateFunc update, StateFunc onExit) {
        Add(state, std::move(onEnter), std::move(update), {}, std::move(onExit));
    }
    /// The late callback is kept with the state; this machine has no late tick that runs it.
    void Add(T state, StateFunc onEnter, StateFunc update, StateFunc lateUpdate, StateFunc onExit) {
        Detail::AddStateRecord(states, FsmState<T>(state, std::move(onEnter), std::move(update), std::move(lateUpdate),
                                                   std::move(onExit)));
    }

    /// The current state's id, or the zero value when none is current.
    T CurrentState() const { return currentState ? currentState->id : T{}; }
    /// The state most recently left by a switch; the zero value before any.
    T PreviousState() const { return previousState; }

    void Tick() {
        if (currentState) {
            Detail::Run(currentState->tick);
        }
    }

    /// Runs the current state's exit and leaves no state current; `PreviousState` stays.
    void Terminate() {
        if (currentState) {
            Detail::Run(currentState->exit);
        }
        currentState = nullptr;
    }

    /// Throws StateMachineException for a state that was never added. Switching to
    /// the current state logs a warning and does nothing, unless `reEnter` runs its exit and enter.
    void SwitchTo(T state, bool reEnter = false) {
        auto found = states.find(state);
        if (found == states.end()) {
            throw StateMachineException("Trying to switch to unknown state " + Engine::EnumToString(state));
        }
        if (currentState && currentState->id == state) {
            if (reEnter) {
                ReEnterState();
            } else {
                Engine::Log::Warning(
                    Engine::Format("Trying to switch to {0} but that is already current state", state));
            }
            return;
        }
        const FsmState<T>& next = found->second;
        if (currentState) {
            Detail::Run(currentState->exit);
            // The exit callback may have terminated the machine or switched elsewhere.
            if (currentState) {
                previousState = currentState->id;
            }
        }
        Detail::Run(next.enter);
        currentState = &next;
    }

    void SwitchToPreviousState() { SwitchTo(previousState, false); }

protected:
    T previousState{};

private:
    void ReEnterState() {
        if (currentState) {
            Detail::Run(currentState->exit);
        }
        if (currentState) {
            Detail::Run(currentState->enter);
        }
    }

    // Map nodes never move and states are never removed, so the pointer stays valid.
    const FsmState<T>* currentState = nullptr;
    std::unordered_map<T, FsmState<T>> states;
};

} // namespace Ovreline::Tools::Fsm
