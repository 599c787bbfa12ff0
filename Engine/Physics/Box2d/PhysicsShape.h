#pragma once

#include "Engine/Core/Vec2.h"

#include <variant>
#include <vector>

namespace Engine {

/// A closed polygon outline, in metres. Either winding; the physics layer normalises it.
using Outline = std::vector<Vec2>;

/// Where a collider's own space sits in its body's space: scale first (a negative component mirrors),
/// then rotation (degrees, counter-clockwise), then position. A collider on a child object uses the
/// child's pose relative to the body's object.
struct ShapePose {
    Vec2 position{};
    float rotationDegrees = 0;
    Vec2 scale{1, 1};

    Vec2 Apply(Vec2 point) const { return position + Vec2::Scale(point, scale).Rotated(rotationDegrees); }
};

struct BoxShape {
    Vec2 size{1, 1};
    Vec2 offset;

    BoxShape(Vec2 boxSize = {1, 1}, Vec2 boxOffset = {}) : size(boxSize), offset(boxOffset) {}
};

struct CircleShape {
    float radius = 0.5f; ///< scaled by the larger of the pose's absolute scale components
    Vec2 offset;

    CircleShape(float circleRadius = 0.5f, Vec2 circleOffset = {}) : radius(circleRadius), offset(circleOffset) {}
};

enum class CapsuleDirection { Vertical, Horizontal };

/// A box with round ends: `size` is the whole extent, the ends' diameter the smaller side.
struct CapsuleShape {
    Vec2 size{0.5f, 1};
    CapsuleDirection direction = CapsuleDirection::Vertical;
    Vec2 offset;

    CapsuleShape(Vec2 capsuleSize = {0.5f, 1}, CapsuleDirection capsuleDirection = CapsuleDirection::Vertical,
                 Vec2 capsuleOffset = {})
        : size(capsuleSize), direction(capsuleDirection), offset(capsuleOffset) {}
};

/// Solid polygons, convex or not; each path is one simple outline (no holes).
struct PolygonShape {
    std::vector<Outline> paths;
    Vec2 offset;

    PolygonShape(std::vector<Outline> polygonPaths = {}, Vec2 polygonOffset = {})
        : paths(std::move(polygonPaths)), offset(polygonOffset) {}
};

/// An open line of segments that collides on both sides, joined smoothly at its inner points.
struct EdgeChainShape {
    std::vector<Vec2> points;
    Vec2 offset;

    EdgeChainShape(std::vector<Vec2> chainPoints = {}, Vec2 chainOffset = {})
        : points(std::move(chainPoints)), offset(chainOffset) {}
};

/// Child outlines merged into one seamless surface: shared and touching edges vanish, so a body
/// sliding across the seams of tiles laid side by side never catches. Gaps below a centimetre close.
struct CompositeShape {
    std::vector<Outline> outlines;

    CompositeShape(std::vector<Outline> childOutlines = {}) : outlines(std::move(childOutlines)) {}
};

using PhysicsShape = std::variant<BoxShape, CircleShape, CapsuleShape, PolygonShape, EdgeChainShape, CompositeShape>;

/// The outlines `shape` covers once placed by `pose` (circles and round ends as 16-sided polygons;
/// edge chains cover nothing). A composite gathers its children with this.
std::vector<Outline> ShapeOutlines(const PhysicsShape& shape, const ShapePose& pose);

} // namespace Engine
