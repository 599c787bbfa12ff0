#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Core/Vec3.h"

#include <limits>

namespace Engine {

/// Critically damped smoothing: moves `current` toward `target` like a spring that neither overshoots nor
/// oscillates, reaching it in about `smoothSeconds`. `velocity` is the caller's state between calls (start at
/// zero); `maxSpeed` limits the speed in units per second; `deltaSeconds` is the frame's time. A call that would
/// pass the target lands on it and stops. Non-finite or negative times are taken as the smallest smooth time and
/// no time passing.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothSeconds, float deltaSeconds,
                float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothSeconds, float deltaSeconds,
                float maxSpeed = std::numeric_limits<float>::infinity());

} // namespace Engine
