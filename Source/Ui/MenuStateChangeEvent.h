#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Ui {

/// A screen root finished a switch (also one to the state that was already current). T is the root's state ids.
template <class T>
class MenuStateChangeEvent : public Ovreline::Tools::Events::Event<MenuStateChangeEvent<T>> {
public:
    explicit MenuStateChangeEvent(T target) : targetState(target) {}
    /// The state current once the switch is over.
    T TargetState() const { return targetState; }

private:
    T targetState;
};

} // namespace Source::Ui
