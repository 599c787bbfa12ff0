/*
 * Pairs presses by their game-clock times, with infinity standing for a missing second press.
 */
#include "Ovreline/Gameplay/Input/DoublePressHandler.h"

#include "Engine/Core/Time.h"

#include <cmath>

namespace Ovreline::Gameplay::Input {

void DoublePressHandler::ExecuteDoublePress() {
    // Reset comes first, so a press registered from a callback opens a new pair.
    ResetTiming();
    Callbacks.Invoke();
}

void DoublePressHandler::ResetTiming() {
    firstPress = -1;
    secondPress = std::numeric_limits<double>::infinity();
}

bool DoublePressHandler::HasDoublePress() {
    // Presses at 10.0 and 10.2 give 0.2, a double press; 10.0 and 10.5 give 0.5 and restart the
    // pair.
    const double apart = secondPress - firstPress;
    if (apart > 0.35 && std::isfinite(apart)) {
        firstPress = Engine::Time::GameTime();
        secondPress = std::numeric_limits<double>::infinity();
        return false;
    }
    return apart <= 0.3;
}

void DoublePressHandler::RegisterClick() {
    if (firstPress < 0) {
        firstPress = Engine::Time::GameTime();
    } else {
        secondPress = Engine::Time::GameTime();
    }
}

} // namespace Ovreline::Gameplay::Input
