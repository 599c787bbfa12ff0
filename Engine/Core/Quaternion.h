#pragma once

#include "Engine/Core/Vec3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

/// A 3-D rotation as a unit quaternion, in the frame x right, y up, z forward. The 2-D scene only turns
/// about z; this serves the few 3-D things (a first-person walker's look).
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    /// `degrees` about `axis` (normalised here; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, Vec3 axis) {
        Vec3 unit = axis.Normalized();
        float half = degrees * std::numbers::pi_v<float> / 360.0f;
        float s = std::sin(half);
        return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
    }

    /// `o` first, then this.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// `v` turned by this rotation.
    constexpr Vec3 operator*(Vec3 v) const {
        // t = 2 (q.xyz x v); v' = v + w t + q.xyz x t
        Vec3 t{2 * (y * v.z - z * v.y), 2 * (z * v.x - x * v.z), 2 * (x * v.y - y * v.x)};
        return {v.x + w * t.x + (y * t.z - z * t.y), v.y + w * t.y + (z * t.x - x * t.z),
                v.z + w * t.z + (x * t.y - y * t.x)};
    }

    /// Euler angles in degrees, each in [0, 360), for the order z first, then x, then y (roll, pitch, yaw).
    Vec3 EulerAngles() const {
        auto degrees = [](float radians) {
            float d = radians * 180.0f / std::numbers::pi_v<float>;
            d -= 360.0f * std::floor(d / 360.0f);
            return d >= 360.0f ? 0.0f : d;
        };
        float sinPitch = std::clamp(2 * (w * x - y * z), -1.0f, 1.0f);
        return {degrees(std::asin(sinPitch)), degrees(std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))),
                degrees(std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)))};
    }
};

} // namespace Engine
