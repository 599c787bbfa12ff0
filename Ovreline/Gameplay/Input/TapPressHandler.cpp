/*
 * Times a button from press to release, with infinity standing for no pending press.
 */
#include "Ovreline/Gameplay/Input/TapPressHandler.h"

#include "Engine/Core/Time.h"

#include <cmath>

namespace Ovreline::Gameplay::Input {

void TapPressHandler::ExecuteTap() {
    ResetTiming();
    Callbacks.Invoke();
}

bool TapPressHandler::HasTapped() {
    const double now = Engine::Time::GameTime();
    // Without a pending press this is infinite and fails both tests; pressed at 5.0 and released
    // at 5.1, it is 0.1, a tap.
    const double held = std::abs(now - timeButtonDown);
    if (held > 0.175 && std::isfinite(held)) {
        timeButtonDown = now;
        return false;
    }
    return held <= 0.15;
}

void TapPressHandler::RegisterClick() {
    timeButtonDown = Engine::Time::GameTime();
}

} // namespace Ovreline::Gameplay::Input
