#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

TimeState& Time::State() {
    static TimeState state;
    return state;
}

void Time::SetTimeScale(float scale) {
    // A negative or non-finite scale would run time backwards or poison every clock.
    State().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void Time::Reset() {
    State() = TimeState{};
}

} // namespace Engine
