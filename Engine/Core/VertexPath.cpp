/*
 * Measures a polyline once and answers position, direction and nearest-point queries from that
 * measurement. The constructor fills distances and times in step with points, so one index serves
 * all three. Queries by path time scale it by length and use Locate to find the segment;
 * ClosestTime goes the other way, from a point to a time, by trying each segment.
 */
#include "Engine/Core/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

VertexPath::VertexPath(std::vector<Vec2> vertices) : points(std::move(vertices)) {
    // Dropped before anything is measured: one NaN vertex would turn each later distance into NaN.
    std::erase_if(points, [](Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
    distances.reserve(points.size());
    // Summed in double so that rounding does not build up over many short segments; only the
    // stored value is narrowed.
    double along = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            along += Vec2::Distance(points[i - 1], points[i]);
        }
        distances.push_back(static_cast<float>(along));
    }
    length = distances.empty() ? 0 : distances.back();
    times.reserve(points.size());
    for (float d : distances) {
        times.push_back(length > 0 ? d / length : 0);
    }
    if (!times.empty() && length > 0) {
        times.back() = 1; // exact, whatever the rounding
    }
}

// Needs at least two points, since it reads the entries on both sides of a segment; callers return
// early for paths of no length.
void VertexPath::Locate(float along, std::size_t& segment, float& fraction) const {
    const auto after = std::upper_bound(distances.begin(), distances.end(), along) - distances.begin();
    // With distances 0, 3, 7, along 3 gives segment 1 at fraction 0. Along 7 is past the last
    // entry, so the clamp brings it back to segment 1, at fraction 1.
    segment = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after - 1, 0, std::ssize(points) - 2));
    const float span = distances[segment + 1] - distances[segment];
    fraction = span > 0 ? std::clamp((along - distances[segment]) / span, 0.0f, 1.0f) : 0;
}

Vec2 VertexPath::PointAtDistance(float distance) const {
    if (points.empty()) {
        return {};
    }
    if (points.size() == 1 || !(length > 0)) {
        return points.front();
    }
    std::size_t segment = 0;
    float fraction = 0;
    Locate(std::isnan(distance) ? 0 : std::clamp(distance, 0.0f, length), segment, fraction);
    return Vec2::Lerp(points[segment], points[segment + 1], fraction);
}

Vec2 VertexPath::PointAt(float t) const {
    return PointAtDistance((std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f)) * length);
}

Vec2 VertexPath::DirectionAt(float t) const {
    if (!(length > 0)) {
        return {};
    }
    std::size_t segment = 0;
    float fraction = 0;
    Locate((std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f)) * length, segment, fraction);
    // A zero-length segment (repeated vertex) takes the direction of the next one with a length.
    for (std::size_t i = segment; i + 1 < points.size(); ++i) {
        Vec2 d = (points[i + 1] - points[i]).Normalized();
        if (d != Vec2::Zero()) {
            return d;
        }
    }
    return (points.back() - points.front()).Normalized();
}

float VertexPath::ClosestTime(Vec2 point) const {
    if (points.size() < 2 || !(length > 0) || !std::isfinite(point.x) || !std::isfinite(point.y)) {
        return 0;
    }
    float best = std::numeric_limits<float>::infinity();
    float bestAlong = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 ab = points[i + 1] - a;
        const float span = ab.SqrMagnitude();
        // Projects the point onto the segment: from (0, 0) to (10, 0), the point (4, 3) gives 40 /
        // 100 = 0.4. A repeated vertex has span 0 and uses its start, avoiding a division by zero.
        const float f = span > 0 ? std::clamp((point - a).Dot(ab) / span, 0.0f, 1.0f) : 0;
        const float squared = (a + ab * f - point).SqrMagnitude();
        // Strictly less, so on a tie the earliest place along the path wins.
        if (squared < best) {
            best = squared;
            bestAlong = distances[i] + f * (distances[i + 1] - distances[i]);
        }
    }
    return std::clamp(bestAlong / length, 0.0f, 1.0f);
}

} // namespace Engine
