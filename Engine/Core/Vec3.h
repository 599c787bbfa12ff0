#pragma once

#include "Engine/Core/Vec2.h"

#include <cmath>

namespace Engine {

/// A 3-D vector; the game is 2-D and uses z only where a direction is tested in three dimensions.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    float Magnitude() const { return std::sqrt(Dot(*this)); }
    /// The unit vector, or zero when the length is 1e-5 or less.
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec3();
    }
};

} // namespace Engine
