#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"

#include <algorithm>
#include <cmath>

namespace Engine {

/// A 2-D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Composes right to left, like matrices:
/// (A * B)(p) = A(B(p)).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise by `degrees`.
    static Affine2 Rotation(float degrees) {
        float r = degrees * 0.017453292519943295f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// Scale, then rotate, then translate: the placement of an object in its parent.
    static Affine2 TRS(Vec2 translation, float degrees, Vec2 scale) {
        return Translation(translation) * Rotation(degrees) * Scale(scale);
    }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Without the translation: for directions and extents.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    /// The largest factor by which the map stretches a length: how fine a curve must be cut.
    float MaxScale() const {
        // Largest singular value of the 2x2 part.
        float p = a * a + b * b + c * c + d * d;
        float q = Determinant();
        float root = std::sqrt(std::max(0.0f, p * p * 0.25f - q * q));
        return std::sqrt(p * 0.5f + root);
    }
    /// The inverse; the identity when the map is singular (a zero scale), so callers never divide by zero.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) {
            return Identity();
        }
        float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        Vec2 t = r.ApplyVector({tx, ty});
        r.tx = -t.x;
        r.ty = -t.y;
        return r;
    }
};

/// The box around `local` after `map` (its four corners mapped).
inline Rect MappedBounds(const Affine2& map, const Rect& local) {
    Vec2 first = map.Apply(local.min);
    Rect box{first, first};
    for (Vec2 corner : {Vec2{local.max.x, local.min.y}, local.max, Vec2{local.min.x, local.max.y}}) {
        box = box.Encapsulated(map.Apply(corner));
    }
    return box;
}

} // namespace Engine
