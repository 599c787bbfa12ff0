#pragma once

#include "Engine/Core/EnumNames.h"
#include "Ovreline/Tools/Fsm/FsmState.h"
#include "Ovreline/Tools/Fsm/StateMachineException.h"
#include "Ovreline/Tools/Fsm/Transitional/FsmTransition.h"

#include <unordered_map>
#include <vector>

namespace Ovreline::Tools::Fsm::Transitional {

/// A condition-driven state machine: each `Tick` takes the first transition whose condition holds
/// (any-state transitions first, then the current state's, each in the order added), then runs the
/// current state's tick. Unlike StateMachine, a state is current already while its `enter` runs.
/// The current state's outgoing list is fixed when it is entered: transitions added later from it
/// count from the next tick if it had a list then, else only once it is entered again. A transition
/// added by a condition while the conditions are checked joins its list once the check is over. Tick
/// allocates nothing. Not copyable: the machine points into its own tables. Main thread only.
template <typename T>
requires std::is_enum_v<T>
class TransitionalFsm {
public:
    using Predicate = typename FsmTransition<T>::Predicate;

    TransitionalFsm() = default;
    TransitionalFsm(const TransitionalFsm&) = delete;
    TransitionalFsm& operator=(const TransitionalFsm&) = delete;

    /// Throws StateMachineException when `state` was already added.
    void AddState(T state, StateFunc enter, StateFunc tick, StateFunc exit) {
        AddState(state, std::move(enter), std::move(tick), {}, std::move(exit));
    }
    void AddState(T state, StateFunc enter, StateFunc tick, StateFunc lateTick, StateFunc exit) {
        Detail::AddStateRecord(
            stateList, FsmState<T>(state, std::move(enter), std::move(tick), std::move(lateTick), std::move(exit)));
    }

    /// `to` must be added already (else StateMachineException); `from` need not be.
    void AddTransition(T from, T to, Predicate predicate) {
        const FsmState<T>& target = GetState(to);
        RequireCondition(predicate, to);
        Append(transitions[from], FsmTransition<T>(target, std::move(predicate)));
    }

    void AddAnyTransition(T to, Predicate predicate) {
        const FsmState<T>& target = GetState(to);
        RequireCondition(predicate, to);
        Append(transitionsFromAnyState, FsmTransition<T>(target, std::move(predicate)));
    }

    /// Looked up only by `Prepare`.
    void SetDefaultState(T defaultStateId) { defaultState = defaultStateId; }

    /// Enters the default state (the zero value unless set), leaving the current one if another.
    void Prepare() { SetState(GetState(defaultState)); }

    void Tick() {
        if (const FsmState<T>* target = CheckTransitions()) {
            SetState(*target);
        }
        if (currentState) {
            Detail::Run(currentState->tick);
        }
    }

    void LateTick() {
        if (currentState) {
            Detail::Run(currentState->lateTick);
        }
    }

    /// The current state's id, or the zero value when none is current.
    T CurrentState() const { return currentState ? currentState->id : T{}; }

private:
    using TransitionList = std::vector<FsmTransition<T>>;

    const FsmState<T>& GetState(T stateId) const {
        auto found = stateList.find(stateId);
        if (found == stateList.end()) {
            throw StateMachineException("Tried accessing unknown state: " + Engine::EnumToString(stateId));
        }
        return found->second;
    }

    static void RequireCondition(const Predicate& predicate, T to) {
        if (!predicate) {
            throw StateMachineException("A transition to " + Engine::EnumToString(to) +
                                        " has no condition; pass one that says when to take it");
        }
    }

    // A list is never grown while it is walked: that would move the condition that is running.
    void Append(TransitionList& list, FsmTransition<T> transition) {
        if (checking) {
            deferred.push_back({&list, std::move(transition)});
        } else {
            list.push_back(std::move(transition));
        }
    }

    const FsmState<T>* CheckTransitions() {
        checking = true;
        struct Finish {
            TransitionalFsm& fsm;
            ~Finish() {
                fsm.checking = false;
                for (auto& [list, transition] : fsm.deferred) {
                    list->push_back(std::move(transition));
                }
                fsm.deferred.clear();
            }
        } finish{*this};
        return GetTransition();
    }

    static const FsmState<T>* FirstTrue(const TransitionList& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].Condition()()) {
                return &list[i].To();
            }
        }
        return nullptr;
    }

    const FsmState<T>* GetTransition() const {
        if (const FsmState<T>* target = FirstTrue(transitionsFromAnyState)) {
            return target;
        }
        return FirstTrue(*currentTransitions);
    }

    void SetState(const FsmState<T>& state) {
        if (&state == currentState) {
            return;
        }
        if (currentState) {
            Detail::Run(currentState->exit);
        }
        currentState = &state;
        auto outgoing = transitions.find(state.id);
        currentTransitions = outgoing != transitions.end() ? &outgoing->second : &EmptyTransitionList;
        Detail::Run(state.enter);
    }

    // Map nodes never move and nothing is removed, so these pointers stay valid.
    std::unordered_map<T, TransitionList> transitions;
    std::unordered_map<T, FsmState<T>> stateList;
    const TransitionList* currentTransitions = &EmptyTransitionList;
    TransitionList transitionsFromAnyState;
    static inline const TransitionList EmptyTransitionList{};
    const FsmState<T>* currentState = nullptr;
    T defaultState{};
    bool checking = false;
    std::vector<std::pair<TransitionList*, FsmTransition<T>>> deferred; // added during a check
};

} // namespace Ovreline::Tools::Fsm::Transitional
