#pragma once

#include "Engine/Core/Vec2.h"

namespace Engine {

/// An axis-aligned rectangle by its corners (min has the smaller x and y).
struct Rect {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr bool Overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// Grown to hold `p`.
    constexpr Rect Encapsulated(Vec2 p) const {
        return {{p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y},
                {p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y}};
    }
    /// The rectangle around `p` with the given half size.
    static constexpr Rect Around(Vec2 p, Vec2 halfSize) { return {p - halfSize, p + halfSize}; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
