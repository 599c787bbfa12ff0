/*
 * Flattens outlines and ellipses into points appended to the caller's list, which is not cleared
 * first. Flatten walks the corners, passing sharp ones straight through and giving the others to
 * AppendCorner, which fits a tangent arc between the neighbouring edges. Arcs and ellipses both
 * take their number of pieces from ArcSegments, so the tolerance is applied in one place.
 */
#include "Engine/Render/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr int MaxArcSegments = 256;

void AppendArc(Vec2 center, float radius, float startAngle, float sweep, float tolerance, std::vector<Vec2>& out) {
    int segments = Path::ArcSegments(radius, std::fabs(sweep), tolerance);
    // Both ends are included, so an arc of n pieces adds n + 1 points.
    for (int i = 0; i <= segments; ++i) {
        float angle = startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
}

// The fillet at `corner` between the edges to `before` and `after`, or just the corner when it
// cannot be rounded (no radius, a straight or folded-back corner, zero-length edges).
void AppendCorner(Vec2 before, Vec2 corner, Vec2 after, float radius, float tolerance, std::vector<Vec2>& out) {
    Vec2 toBefore = before - corner;
    Vec2 toAfter = after - corner;
    float lengthBefore = toBefore.Magnitude();
    float lengthAfter = toAfter.Magnitude();
    if (radius <= 0 || lengthBefore < 1e-6f || lengthAfter < 1e-6f) {
        out.push_back(corner);
        return;
    }
    Vec2 u = toBefore / lengthBefore;
    Vec2 v = toAfter / lengthAfter;
    float angle = std::acos(std::clamp(u.Dot(v), -1.0f, 1.0f));
    // The angle lies between the two edges: near 0 the path folds back on itself, near Pi it runs
    // straight on, and the tangent or sine below would degenerate.
    if (angle < 1e-3f || angle > Pi - 1e-3f) {
        out.push_back(corner);
        return;
    }
    float halfTan = std::tan(angle * 0.5f);
    // Each edge may give half its length to the corner at either end.
    float cut = std::min({radius / halfTan, lengthBefore * 0.5f, lengthAfter * 0.5f});
    // The radius shrinks with the cut to keep the arc tangent. For a right angle with radius 5 and
    // edges of 4 and 20, halfTan is 1, the cut is min(5, 2, 10) = 2 and so is r.
    float r = cut * halfTan;
    Vec2 center = corner + (u + v).Normalized() * (r / std::sin(angle * 0.5f));
    Vec2 start = corner + u * cut;
    Vec2 end = corner + v * cut;
    float a0 = std::atan2(start.y - center.y, start.x - center.x);
    float a1 = std::atan2(end.y - center.y, end.x - center.x);
    float sweep = a1 - a0;
    // Takes the short way round: from 170 to -170 degrees the raw sweep is -340, which becomes 20.
    while (sweep > Pi) {
        sweep -= 2 * Pi;
    }
    while (sweep < -Pi) {
        sweep += 2 * Pi;
    }
    AppendArc(center, r, a0, sweep, tolerance, out);
}

} // namespace

int Path::ArcSegments(float radius, float radians, float tolerance) {
    // Written as negations so that NaN also ends here, with a single piece.
    if (!(radius > 0) || !(radians > 0)) {
        return 1;
    }
    // A chord spanning the angle step strays radius * (1 - cos(step / 2)) from the arc; solving
    // for the tolerance gives step. Radius 10 with tolerance 0.1 gives about 0.283 radians, so 23
    // pieces for a full circle.
    float ratio = std::clamp(1.0f - std::max(tolerance, 1e-6f) / radius, -1.0f, 1.0f);
    float step = 2.0f * std::acos(ratio);
    if (!(step > 1e-4f)) {
        return MaxArcSegments;
    }
    return std::clamp(static_cast<int>(std::ceil(radians / step)), 1, MaxArcSegments);
}

std::vector<PathPoint> Path::Rectangle(const Rect& rect, float cornerRadius) {
    return {{rect.min, cornerRadius},
            {{rect.max.x, rect.min.y}, cornerRadius},
            {rect.max, cornerRadius},
            {{rect.min.x, rect.max.y}, cornerRadius}};
}

void Path::Flatten(std::span<const PathPoint> points, bool closed, float tolerance, std::vector<Vec2>& out) {
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i + 1 == n);
        // Fewer than three points have no corner between two different neighbours.
        if (end || n < 3 || points[i].cornerRadius <= 0) {
            out.push_back(points[i].position);
            continue;
        }
        Vec2 before = points[(i + n - 1) % n].position;
        Vec2 after = points[(i + 1) % n].position;
        AppendCorner(before, points[i].position, after, points[i].cornerRadius, tolerance, out);
    }
}

void Path::Ellipse(Vec2 center, Vec2 radii, float tolerance, std::vector<Vec2>& out) {
    float largest = std::max(std::fabs(radii.x), std::fabs(radii.y));
    int segments = std::max(8, ArcSegments(largest, 2 * Pi, tolerance));
    // Stops short of the full turn, so the first point is not repeated and the outline must be
    // treated as closed.
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y});
    }
}

} // namespace Engine
