#pragma once

#include "Engine/Core/Vec2.h"

#include <vector>

namespace Engine {

/// A polyline with a path time at each vertex: 0 at the first, 1 at the last, growing with the distance along
/// it. Made by CurvePath::Sample, or from any points. Fewer than two distinct points make a path of no length
/// whose every time is 0 and whose every point is the first (the origin when empty).
class VertexPath {
public:
    VertexPath() = default;
    explicit VertexPath(std::vector<Vec2> vertices);

    const std::vector<Vec2>& Vertices() const { return points; }
    /// The path time of each vertex, 0..1.
    const std::vector<float>& Times() const { return times; }
    /// Metres (or whatever unit the points are in) from the first vertex to the last.
    float Length() const { return length; }

    /// The point at path time `t`, clamped to the ends.
    Vec2 PointAt(float t) const;
    /// The point `distance` along the path from its start, clamped to the ends.
    Vec2 PointAtDistance(float distance) const;
    /// The unit direction of travel at path time `t` (clamped); zero for a path of no length.
    Vec2 DirectionAt(float t) const;
    /// The path time of the path point nearest to `point`: 0..1, an end when the point lies beyond it.
    float ClosestTime(Vec2 point) const;
    Vec2 ClosestPoint(Vec2 point) const { return PointAt(ClosestTime(point)); }

private:
    // The vertex segment [i, i + 1] holding distance `along` and the fraction within it.
    void Locate(float along, std::size_t& segment, float& fraction) const;

    std::vector<Vec2> points;
    std::vector<float> times;
    std::vector<float> distances;
    float length = 0;
};

} // namespace Engine
