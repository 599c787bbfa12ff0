#pragma once

#include "Ovreline/Gameplay/Input/IInputHandler.h"

#include <limits>

namespace Ovreline::Gameplay::Input {

/// Turns a button's presses into double presses: a second press within 0.3 s of the first (game clock). A second
/// press more than 0.35 s after the first becomes the first of a new pair; one between 0.3 s and 0.35 s changes
/// nothing, so the next press starts a new pair.
class DoublePressHandler {
public:
    ButtonPress Callbacks;

    /// Resets the pair, then runs the callbacks.
    void ExecuteDoublePress();
    void ResetTiming();
    bool HasDoublePress();
    /// Records a press now: the first of the pair, or the second.
    void RegisterClick();
    /// Game-clock seconds of the first press (-1 when none) and the second (infinity when none).
    double FirstPress() const { return firstPress; }
    double SecondPress() const { return secondPress; }

private:
    double firstPress = -1;
    double secondPress = std::numeric_limits<double>::infinity();
};

} // namespace Ovreline::Gameplay::Input
