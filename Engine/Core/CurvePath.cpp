#include "Engine/Core/CurvePath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A third of each neighbouring span: the curve bends no further out than the spans it joins.
constexpr float ControlReach = 1.0f / 3.0f;
// Steps per segment when walking the curve for its vertices, per metre of control polygon; the angle test
// then picks which of them stay.
constexpr float StepsPerUnit = 8;
constexpr int MinSteps = 16;
constexpr int MaxSteps = 20000;

Vec2 Cubic(Vec2 p0, Vec2 c0, Vec2 c1, Vec2 p1, float u) {
    const float v = 1 - u;
    return p0 * (v * v * v) + c0 * (3 * v * v * u) + c1 * (3 * v * u * u) + p1 * (u * u * u);
}

} // namespace

CurvePath::CurvePath(std::vector<Vec2> points) {
    for (Vec2 p : points) {
        if (std::isfinite(p.x) && std::isfinite(p.y) && (anchors.empty() || anchors.back() != p)) {
            anchors.push_back(p);
        }
    }
    const std::size_t n = anchors.size();
    if (n < 2) {
        return;
    }
    // The direction through each anchor: along its neighbours' chord inside, toward the inner control at the ends.
    std::vector<Vec2> tangents(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        tangents[i] = (anchors[i + 1] - anchors[i - 1]).Normalized();
    }
    controls.resize(2 * (n - 1));
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float span = Vec2::Distance(anchors[i], anchors[i + 1]);
        controls[2 * i] = anchors[i] + tangents[i] * (span * ControlReach);
        controls[2 * i + 1] = anchors[i + 1] - tangents[i + 1] * (span * ControlReach);
    }
    // Open ends: aim at the neighbouring control point, so the first and last segments curve gently.
    const float firstSpan = Vec2::Distance(anchors[0], anchors[1]);
    const Vec2 towardFirst = n > 2 ? controls[1] : anchors[1];
    controls[0] = anchors[0] + (towardFirst - anchors[0]).Normalized() * (firstSpan * ControlReach);
    const float lastSpan = Vec2::Distance(anchors[n - 2], anchors[n - 1]);
    const Vec2 towardLast = n > 2 ? controls[2 * (n - 2)] : anchors[n - 2];
    controls[2 * (n - 2) + 1] = anchors[n - 1] + (towardLast - anchors[n - 1]).Normalized() * (lastSpan * ControlReach);
}

Vec2 CurvePath::Evaluate(int segment, float u) const {
    if (anchors.size() < 2) {
        return anchors.empty() ? Vec2{} : anchors.front();
    }
    const auto i = static_cast<std::size_t>(std::clamp(segment, 0, SegmentCount() - 1));
    u = std::isnan(u) ? 0 : std::clamp(u, 0.0f, 1.0f);
    return Cubic(anchors[i], controls[2 * i], controls[2 * i + 1], anchors[i + 1], u);
}

VertexPath CurvePath::Sample(float maxAngleErrorDegrees, float minVertexDistance) const {
    if (anchors.size() < 2) {
        return VertexPath(anchors);
    }
    const float maxAngle = std::isfinite(maxAngleErrorDegrees) ? std::max(maxAngleErrorDegrees, 0.0f) : 0.3f;
    const float minDistance = std::isfinite(minVertexDistance) ? std::max(minVertexDistance, 0.0f) : 0.0f;
    std::vector<Vec2> vertices{anchors.front()};
    Vec2 previous = anchors.front();
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        const auto i = static_cast<std::size_t>(segment);
        const float polygon = Vec2::Distance(anchors[i], controls[2 * i]) +
                              Vec2::Distance(controls[2 * i], controls[2 * i + 1]) +
                              Vec2::Distance(controls[2 * i + 1], anchors[i + 1]);
        const int steps = std::clamp(static_cast<int>(std::ceil(polygon * StepsPerUnit)), MinSteps, MaxSteps);
        for (int step = 1; step <= steps; ++step) {
            const Vec2 point = Evaluate(segment, static_cast<float>(step) / static_cast<float>(steps));
            const bool anchor = step == steps;
            // The previous sample becomes a vertex once going on to this one would turn too far from the
            // direction the last vertex set out in.
            const Vec2 from = previous - vertices.back();
            const Vec2 onward = point - previous;
            if (from != Vec2::Zero() && onward != Vec2::Zero() &&
                std::fabs(Vec2::SignedAngle(from, onward)) > maxAngle &&
                Vec2::Distance(vertices.back(), previous) >= minDistance) {
                vertices.push_back(previous);
            }
            if (anchor && Vec2::Distance(vertices.back(), point) >= minDistance && vertices.back() != point) {
                vertices.push_back(point);
            }
            previous = point;
        }
    }
    if (vertices.back() != anchors.back()) {
        if (vertices.size() > 1 && Vec2::Distance(vertices.back(), anchors.back()) < minDistance) {
            vertices.back() = anchors.back();
        } else {
            vertices.push_back(anchors.back());
        }
    }
    return VertexPath(std::move(vertices));
}

} // namespace Engine
