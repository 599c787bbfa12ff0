#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"

#include <span>
#include <vector>

namespace Engine {

/// A corner of an outline. A positive `cornerRadius` rounds the corner with an arc tangent to
/// both edges (shrunk where the edges are too short for it).
struct PathPoint {
    Vec2 position;
    float cornerRadius = 0;
};

/// Turns outlines with rounded corners, circles and ellipses into points, cut finely enough that
/// no piece strays more than `tolerance` (in the outline's own units) from the true curve.
class Path {
public:
    static std::vector<PathPoint> Rectangle(const Rect& rect, float cornerRadius = 0);
    /// Appends the outline to `out`; the first and last point of an open path are never rounded.
    static void Flatten(std::span<const PathPoint> points, bool closed, float tolerance, std::vector<Vec2>& out);
    static void Ellipse(Vec2 center, Vec2 radii, float tolerance, std::vector<Vec2>& out);
    /// Pieces needed for an arc of `radius` turning `radians` within `tolerance`.
    static int ArcSegments(float radius, float radians, float tolerance);
};

} // namespace Engine
