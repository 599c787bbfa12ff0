#pragma once

#include "Ovreline/Tools/Fsm/FsmState.h"

#include <functional>
#include <utility>

namespace Ovreline::Tools::Fsm::Transitional {

/// A guarded edge to a state record of the machine that owns both.
template <typename T>
class FsmTransition {
public:
    using Predicate = std::function<bool()>;

    FsmTransition(const FsmState<T>& to, Predicate condition) : to(&to), condition(std::move(condition)) {}

    const Predicate& Condition() const { return condition; }
    const FsmState<T>& To() const { return *to; }

private:
    const FsmState<T>* to;
    Predicate condition;
};

} // namespace Ovreline::Tools::Fsm::Transitional
