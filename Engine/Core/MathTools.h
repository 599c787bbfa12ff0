#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::MathTools {

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// a + (b − a) × t, t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

/// Where `value` lies between a and b, clamped to 0..1; 0 when a = b.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

/// `value` − ⌊value⌋ in [0, 1): a texture offset of −0.2 is 0.8, so a negative speed scrolls the other way.
inline float Modulo1(float value) {
    const float wrapped = value - std::floor(value);
    return wrapped < 1.0f ? wrapped : 0.0f; // a tiny negative value rounds up to 1
}

/// From `current` towards `target` by at most `maxDelta`.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

/// Equal within the larger of a millionth of the larger magnitude and eight float epsilons.
inline bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
}

/// The nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).
inline int RoundHalfToEven(float value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

/// The shortest turn from `current` to `target` in degrees, −180..180.
inline float DeltaAngle(float current, float target) {
    float delta = target - current;
    delta = std::clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

} // namespace Engine::MathTools
