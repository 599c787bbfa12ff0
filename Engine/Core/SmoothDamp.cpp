#include "Engine/Core/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float MinSmoothSeconds = 0.0001f;

float Dot(float a, float b) {
    return a * b;
}
float Dot(Vec2 a, Vec2 b) {
    return a.Dot(b);
}
float Dot(Vec3 a, Vec3 b) {
    return a.Dot(b);
}

// One form for values and vectors: the spring's exact solution over the step, approximated by a polynomial
// of exp(-omega dt) that is good to well under a percent for any step.
template <class V>
V Damp(V current, V target, V& velocity, float smoothSeconds, float deltaSeconds, float maxSpeed) {
    smoothSeconds = std::isfinite(smoothSeconds) ? std::max(MinSmoothSeconds, smoothSeconds) : MinSmoothSeconds;
    deltaSeconds = std::isfinite(deltaSeconds) ? std::max(0.0f, deltaSeconds) : 0.0f;
    const float omega = 2 / smoothSeconds;
    const float x = omega * deltaSeconds;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);

    V change = current - target;
    if (!std::isnan(maxSpeed)) {
        const float maxChange = maxSpeed * smoothSeconds;
        const float length = std::sqrt(Dot(change, change));
        if (length > maxChange) {
            change = change * (maxChange / length);
        }
    }
    const V limitedTarget = current - change;
    const V temp = (velocity + change * omega) * deltaSeconds;
    velocity = (velocity - temp * omega) * decay;
    V result = limitedTarget + (change + temp) * decay;

    // Passing the target means the step overshot it: land there.
    if (Dot(target - current, result - target) > 0) {
        result = target;
        velocity = V{};
    }
    return result;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds,
                 float maxSpeed) {
    return Damp(current, target, velocity, smoothSeconds, deltaSeconds, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothSeconds, float deltaSeconds, float maxSpeed) {
    return Damp(current, target, velocity, smoothSeconds, deltaSeconds, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float deltaSeconds, float maxSpeed) {
    return Damp(current, target, velocity, smoothSeconds, deltaSeconds, maxSpeed);
}

} // namespace Engine
