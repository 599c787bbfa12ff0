#pragma once

#include <cmath>

namespace Engine {

/// A 2-D vector in world units (metres, y up) or pixels, as the user says.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    /// z of the 3-D cross product: positive when `o` lies counter-clockwise of this.
    constexpr float Cross(Vec2 o) const { return x * o.y - y * o.x; }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// The unit vector, or zero for a (near) zero vector.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Zero();
    }
    /// Rotated counter-clockwise by `degrees`.
    Vec2 Rotated(float degrees) const {
        float r = degrees * 0.017453292519943295f;
        float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Signed angle from `from` to `to` in degrees, -180..180, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to) {
        return std::atan2(from.Cross(to), from.Dot(to)) * 57.29577951308232f;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

} // namespace Engine
