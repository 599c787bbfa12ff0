#pragma once

#include "Ovreline/Tools/Interpolator.h"

namespace Source::Aircrafts::Camera {

/// The fade of a look-ahead along one axis: it starts again, from where it stands, whenever the motion along the
/// axis changes sign, and leads the view that way by up to the full distance.
struct LookAheadTimer {
    bool isPositive = true;
    Ovreline::Tools::Interpolator interpolator;

    explicit LookAheadTimer(float duration) : interpolator(duration) {}

    /// The fade's ease-in sample.
    float Alpha() { return interpolator.SampleEaseIn(); }
    /// How far to lead for motion `along` the axis: `distance` × the fade, toward the motion.
    float LookAhead(float along, float distance);
};

} // namespace Source::Aircrafts::Camera
