#pragma once

#include "Ovreline/Gameplay/Input/IInputHandler.h"

namespace Ovreline::Gameplay::Input {

/// One bound axis: its callbacks and the value last read.
template <class T>
class AxisInputData {
public:
    AxisInput<T> InputCallbacks;

    /// Runs the callbacks with the last value.
    void Invoke() const { InputCallbacks.Invoke(lastInput); }
    void UpdateInput(T newInput) { lastInput = newInput; }
    T LastInput() const { return lastInput; }

private:
    T lastInput{};
};

} // namespace Ovreline::Gameplay::Input
