#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Vec2.h"

#include <algorithm>

namespace Engine {

/// How a shape is filled: one colour, or a two-stop linear gradient from `from` (colour `color`)
/// to `to` (colour `endColor`), given in the shape's own coordinates and clamped beyond its ends.
struct Paint {
    Color color = Color::White();
    Color endColor = Color::White();
    Vec2 from;
    Vec2 to;
    bool gradient = false;

    static constexpr Paint Solid(Color c) { return {c, c, {}, {}, false}; }
    static constexpr Paint Linear(Vec2 start, Color startColor, Vec2 end, Color stopColor) {
        return {startColor, stopColor, start, end, true};
    }

    /// 0 at `from`, 1 at `to`, clamped; 0 for a solid paint or a gradient of zero length.
    float GradientParameter(Vec2 p) const {
        Vec2 axis = to - from;
        float length2 = axis.SqrMagnitude();
        if (!gradient || length2 <= 0) {
            return 0;
        }
        return std::clamp((p - from).Dot(axis) / length2, 0.0f, 1.0f);
    }
    Color At(Vec2 p) const { return gradient ? Color::Lerp(color, endColor, GradientParameter(p)) : color; }
    /// The same paint on the shape after `map` moved it.
    Paint Transformed(const Affine2& map) const { return {color, endColor, map.Apply(from), map.Apply(to), gradient}; }
    /// Both stops multiplied by `tint`.
    constexpr Paint Tinted(Color tint) const { return {color * tint, endColor * tint, from, to, gradient}; }
};

} // namespace Engine
