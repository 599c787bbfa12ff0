/*
 * Turns motion along one axis into a signed lead; standing still counts as positive, so stopping
 * after backward motion restarts the fade.
 */
#include "Source/Aircrafts/Camera/LookAheadTimer.h"

#include <algorithm>

namespace Source::Aircrafts::Camera {

float LookAheadTimer::LookAhead(float along, float distance) {
    const bool positive = along >= 0;
    if (positive != isPositive) {
        isPositive = positive;
        interpolator.StartFade01(false);
    }
    return (isPositive ? 1.0f : -1.0f) * distance * std::clamp(Alpha(), 0.0f, 1.0f);
}

} // namespace Source::Aircrafts::Camera
