#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Core/VertexPath.h"

#include <vector>

namespace Engine {

/// An open smooth curve through points: a cubic Bezier segment between each two neighbours, its control points
/// placed automatically so the curve passes each point parallel to the line joining that point's neighbours.
/// Non-finite points are left out; a point equal to the one before it is kept once.
class CurvePath {
public:
    CurvePath() = default;
    explicit CurvePath(std::vector<Vec2> anchors);

    const std::vector<Vec2>& Anchors() const { return anchors; }
    int SegmentCount() const { return anchors.size() < 2 ? 0 : static_cast<int>(anchors.size()) - 1; }
    /// The point of segment `segment` at its parameter `u` (both clamped to their ranges).
    Vec2 Evaluate(int segment, float u) const;

    /// The curve as a polyline: a vertex where the direction has turned more than `maxAngleErrorDegrees` since
    /// the last one (and at every anchor), none closer than `minVertexDistance` to the one before, the last
    /// anchor always the last vertex.
    VertexPath Sample(float maxAngleErrorDegrees = 0.3f, float minVertexDistance = 0) const;

private:
    std::vector<Vec2> anchors;
    std::vector<Vec2> controls; // two per segment: leaving its start, arriving at its end
};

} // namespace Engine
