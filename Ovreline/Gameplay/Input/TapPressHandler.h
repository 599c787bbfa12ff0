#pragma once

#include "Ovreline/Gameplay/Input/IInputHandler.h"

#include <limits>

namespace Ovreline::Gameplay::Input {

/// Turns a button's press and release into a tap: a release within 0.15 s of the press (game clock). A release
/// more than 0.175 s after the press starts the pending press over at the release.
class TapPressHandler {
public:
    ButtonPress Callbacks;

    /// Clears the pending press, then runs the callbacks.
    void ExecuteTap();
    void ResetTiming() { timeButtonDown = std::numeric_limits<double>::infinity(); }
    /// Whether a release now completes a tap; false without a pending press.
    bool HasTapped();
    /// The press is pending from now.
    void RegisterClick();
    /// Game-clock seconds of the pending press; infinity when none.
    double TimeButtonDown() const { return timeButtonDown; }

private:
    double timeButtonDown = std::numeric_limits<double>::infinity();
};

} // namespace Ovreline::Gameplay::Input
