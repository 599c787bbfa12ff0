#pragma once

#include "Engine/Core/Vec3.h"

#include <algorithm>

namespace Engine {

/// An axis-aligned box as centre and half-extents; the world's boxes are flat (z extent 0) in this 2-D game.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }

    static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    /// Grows the box to hold the other one as well.
    constexpr void Encapsulate(const Bounds& other) {
        const Vec3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
        *this = FromMinMax({std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)},
                           {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace Engine
