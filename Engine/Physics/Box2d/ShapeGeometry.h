#pragma once

#include "Engine/Physics/Box2d/PhysicsShape.h"

#include <vector>

// Geometry behind colliders, free of Box2D so it can be tested on its own. All points in body space.
namespace Engine::ShapeGeometry {

/// Box2D welds polygon points closer than half its linear slop (5 mm) and refuses chain points
/// closer than the slop; pieces are cleaned to these distances before they reach it.
inline constexpr float PolygonWeldDistance = 0.003f;
inline constexpr float ChainWeldDistance = 0.006f;
inline constexpr int MaxPolygonVertices = 8;

/// One Box2D shape's worth of a collider.
struct Piece {
    enum class Kind { Circle, Polygon, Loop, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points; ///< polygon: convex, counter-clockwise, 3 to 8; loop: closed; chain: open
    Vec2 centre;              ///< circle only
    float radius = 0;         ///< circle only
};

/// The Box2D-ready pieces of `shape` placed by `pose`. Degenerate parts (zero size, a scale of 0)
/// yield no pieces, so a collider mid-way through a mirroring animation simply has none for a moment.
std::vector<Piece> BuildPieces(const PhysicsShape& shape, const ShapePose& pose);

float SignedArea(const Outline& outline);
/// Drops points closer than `weld` to the previous one and points on a straight line; counter-clockwise.
Outline Clean(const Outline& outline, float weld);
/// Convex pieces of a simple polygon, each at most `MaxPolygonVertices` points, counter-clockwise.
std::vector<Outline> ConvexPieces(const Outline& outline);
/// Union of `outlines` as closed loops: outer boundaries counter-clockwise, holes clockwise. Gaps
/// and slits narrower than `sealGap` close.
std::vector<Outline> Merge(const std::vector<Outline>& outlines, float sealGap);
/// Even-odd test against a set of loops (outer boundaries and their holes).
bool InsideLoops(const std::vector<Outline>& loops, Vec2 point);

} // namespace Engine::ShapeGeometry
