/*
 * Turns shape descriptions and a pose into geometry for a physics engine: convex polygons,
 * circles, one-sided chains and closed loops, and separately into plain outlines. Solid outlines
 * are placed, welded, wound counter-clockwise, cut into triangles and joined back into larger
 * convex polygons. Composite outlines are instead united on an integer grid and come out as
 * boundary loops whose winding tells outer edges from holes. The helpers rely on counter-clockwise
 * input, so cleaning has to come before decomposition. Degenerate input gives fewer pieces or none
 * rather than an error, and no state is kept between calls.
 */
#include "Engine/Physics/Box2d/ShapeGeometry.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <type_traits>

namespace Engine::ShapeGeometry {

namespace {

// In square metres, so 1 mm². AddPolygon compares the signed area, Merge the absolute one because
// its loops may still wind either way.
constexpr float MinPieceArea = 1e-6f;
// Segments in a full circle, 22.5 degrees each. Keep it even: RoundOutline draws two arcs of half
// this count, and an odd number would leave both short of 180 degrees.
constexpr int RoundSegments = 16;

// Twice the signed area of triangle o-a-b, positive when the path turns left. The convexity, ear
// and containment tests all depend on this sign.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a - o).Cross(b - o);
}

// Removes near-duplicate and collinear points, keeping the winding.
Outline Weld(const Outline& outline, float weld, bool closed) {
    Outline points;
    for (Vec2 p : outline) {
        // One NaN or infinite coordinate discards the whole outline; callers then drop it through
        // their minimum point counts.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return {};
        }
        // Measured from the last point kept, not the last one read, so a run of tiny steps still
        // advances: points at 0, 0.6 and 1.2 welds keep 0 and 1.2.
        if (points.empty() || Vec2::Distance(points.back(), p) >= weld) {
            points.push_back(p);
        }
    }
    // A closed outline also has an edge from back to front, so a repeated start point is dropped
    // here. An open chain may end where it began and keeps both ends.
    if (closed) {
        while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) < weld) {
            points.pop_back();
        }
    }
    // Each removal gives two points new neighbours, so the scan starts again until nothing
    // changes. A fully collinear outline can shrink to two points, which callers needing an area
    // reject.
    for (bool changed = true; changed && points.size() >= 3;) {
        changed = false;
        size_t n = points.size();
        // The ends of an open chain have only one real neighbour and are not candidates for
        // removal.
        size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
        for (size_t i = first; i < last; ++i) {
            Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
            // The cross product equals this length times the distance of `cur` from the line, so
            // the test below needs no division. With a weld of 0.01 and a span of 2 the limit is
            // 0.002, a distance of 1 mm.
            float span = Vec2::Distance(prev, next);
            // Distance of `cur` from the line prev-next below a tenth of the weld: a straight line.
            if (span > 0 && std::abs(Cross(prev, cur, next)) <= 0.1f * weld * span) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return points;
}

// Expects counter-clockwise points; a clockwise polygon fails. The small negative tolerance lets
// rounding noise on nearly straight corners pass.
bool IsConvex(const Outline& points) {
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < -1e-7f) {
            return false;
        }
    }
    return true;
}

// For a counter-clockwise triangle. The border counts as inside, so a vertex lying on an ear's cut
// edge blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

using IndexPolygon = std::vector<int>;

// Ear clipping: cuts off one corner at a time that holds no other vertex, giving n - 2 triangles
// for n points. Triangles hold indices rather than coordinates so that TryJoin can recognise a
// shared edge by equal indices.
std::vector<IndexPolygon> Triangulate(const Outline& points) {
    std::vector<int> remaining(points.size());
    for (size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = static_cast<int>(i);
    }
    std::vector<IndexPolygon> triangles;
    while (remaining.size() > 3) {
        size_t m = remaining.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            int a = remaining[(i + m - 1) % m], b = remaining[i], c = remaining[(i + 1) % m];
            if (Cross(points[a], points[b], points[c]) <= 0) {
                continue; // reflex or straight: no ear
            }
            bool empty = true;
            for (int other : remaining) {
                // Vertices at the same position as a corner are ignored. Where an outline touches
                // itself they would count as inside, border included, and could block every ear.
                if (other != a && other != b && other != c && points[other] != points[a] &&
                    points[other] != points[b] && points[other] != points[c] &&
                    InTriangle(points[other], points[a], points[b], points[c])) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            return {}; // self-intersecting outline: no decomposition
        }
    }
    triangles.push_back(remaining);
    return triangles;
}

// Joins two polygons over their shared edge when the result stays convex and small enough
// (the Hertel-Mehlhorn step).
bool TryJoin(const Outline& points, const IndexPolygon& p, const IndexPolygon& q, IndexPolygon& joined) {
    size_t np = p.size(), nq = q.size();
    // The two ends of the shared edge appear in both polygons but once in the result: two
    // triangles make 3 + 3 - 2 = 4 vertices.
    if (np + nq - 2 > static_cast<size_t>(MaxPolygonVertices)) {
        return false;
    }
    for (size_t i = 0; i < np; ++i) {
        int a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            // Both polygons wind the same way, so the shared edge runs a to b in one and b to a in
            // the other.
            if (q[j] != b || q[(j + 1) % nq] != a) {
                continue;
            }
            // For p = {0, 1, 2} and q = {0, 2, 3} the shared edge is 2-0: all of p from 0 gives 0,
            // 1, 2, then q adds 3.
            joined.clear();
            for (size_t k = 0; k < np; ++k) {
                joined.push_back(p[(i + 1 + k) % np]); // b ... a
            }
            for (size_t k = 2; k < nq; ++k) {
                joined.push_back(q[(j + k) % nq]); // after a, before b
            }
            Outline candidate;
            for (int index : joined) {
                candidate.push_back(points[index]);
            }
            // `joined` is filled even when the result is false, so callers may use it only on
            // true.
            return IsConvex(candidate);
        }
    }
    return false;
}

Piece PolygonPiece(Outline points) {
    Piece piece;
    piece.kind = Piece::Kind::Polygon;
    piece.points = std::move(points);
    return piece;
}

Piece CirclePiece(Vec2 centre, float radius) {
    Piece piece;
    piece.kind = Piece::Kind::Circle;
    piece.centre = centre;
    piece.radius = radius;
    return piece;
}

// Adds an outline of either winding as convex polygons, or nothing when it is too small or cannot
// be triangulated.
void AddPolygon(std::vector<Piece>& pieces, const Outline& outline) {
    Outline cleaned = Clean(outline, PolygonWeldDistance);
    if (cleaned.size() < 3 || SignedArea(cleaned) < MinPieceArea) {
        return;
    }
    for (Outline& convex : ConvexPieces(cleaned)) {
        // Decomposition can leave slivers that no neighbour could absorb; these are checked again
        // one by one.
        if (convex.size() >= 3 && SignedArea(convex) >= MinPieceArea) {
            pieces.push_back(PolygonPiece(std::move(convex)));
        }
    }
}

// The offset is added before the pose, so the pose acts on it too.
Outline Placed(const Outline& outline, const ShapePose& pose, Vec2 offset = {}) {
    Outline placed;
    placed.reserve(outline.size());
    for (Vec2 p : outline) {
        placed.push_back(pose.Apply(p + offset));
    }
    return placed;
}

// A circle stays a circle under uneven scale by taking the larger factor: scale (2, -3) turns
// radius 0.5 into 1.5.
float MaxAbsScale(const ShapePose& pose) {
    return std::max(std::abs(pose.scale.x), std::abs(pose.scale.y));
}

Outline BoxOutline(const BoxShape& box, const ShapePose& pose) {
    Vec2 h = box.size * 0.5f;
    return {pose.Apply(box.offset + Vec2(-h.x, -h.y)), pose.Apply(box.offset + Vec2(h.x, -h.y)),
            pose.Apply(box.offset + Vec2(h.x, h.y)), pose.Apply(box.offset + Vec2(-h.x, h.y))};
}

// A capsule in body space: the centres of its two end circles and their radius.
struct Capsule {
    Vec2 a, b;
    float radius = 0;
};

// Size is scaled before rotation, and by magnitude, so a negative scale cannot give a negative
// radius. A vertical 1 by 3 capsule has radius 0.5 and centres 1 either side of the middle, 3 in
// total.
Capsule PlaceCapsule(const CapsuleShape& capsule, const ShapePose& pose) {
    Vec2 size{std::abs(capsule.size.x * pose.scale.x), std::abs(capsule.size.y * pose.scale.y)};
    bool vertical = capsule.direction == CapsuleDirection::Vertical;
    float radius = 0.5f * (vertical ? size.x : size.y);
    // Clamped for a capsule wider than it is long, which becomes a circle with both centres in one
    // place.
    float half = std::max(0.0f, 0.5f * (vertical ? size.y : size.x) - radius);
    Vec2 axis = (vertical ? Vec2::Up() : Vec2::Right()).Rotated(pose.rotationDegrees);
    Vec2 centre = pose.Apply(capsule.offset);
    return {centre - axis * half, centre + axis * half, radius};
}

// Half a circle around `b`, then half around `a`; the straight sides are the gaps between the
// arcs. For an axis pointing right the arcs run from -90 to 90 and from 90 to 270 degrees. Equal
// centres give a full circle in which the two seam points appear twice.
Outline RoundOutline(Vec2 a, Vec2 b, float radius) {
    Vec2 axis = (b - a).Normalized();
    if (axis == Vec2::Zero()) {
        axis = Vec2::Right();
    }
    float start = Vec2::SignedAngle(Vec2::Right(), axis) - 90;
    Outline outline;
    for (int i = 0; i <= RoundSegments / 2; ++i) {
        outline.push_back(b + Vec2::Right().Rotated(start + 360.0f * i / RoundSegments) * radius);
    }
    for (int i = 0; i <= RoundSegments / 2; ++i) {
        outline.push_back(a + Vec2::Right().Rotated(start + 180 + 360.0f * i / RoundSegments) * radius);
    }
    return outline;
}

const double ClipperScale = 10000.0; // 0.1 mm grid

// Rounds to the nearest grid point, so a coordinate moves by at most half a grid step.
ClipperLib::Path ToClipper(const Outline& outline) {
    ClipperLib::Path path;
    for (Vec2 p : outline) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * ClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * ClipperScale)));
    }
    return path;
}

Outline FromClipper(const ClipperLib::Path& path) {
    Outline outline;
    for (const ClipperLib::IntPoint& p : path) {
        outline.emplace_back(static_cast<float>(static_cast<double>(p.X) / ClipperScale),
                             static_cast<float>(static_cast<double>(p.Y) / ClipperScale));
    }
    return outline;
}

// `delta` is in metres while the paths are in grid units; a negative value shrinks. The miter
// limit of 4 squares off corners whose tip would reach beyond four times the offset, those sharper
// than about 29 degrees.
ClipperLib::Paths Offset(const ClipperLib::Paths& paths, double delta) {
    ClipperLib::ClipperOffset offset(4.0);
    offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offset.Execute(result, delta * ClipperScale);
    return result;
}

} // namespace

// Shoelace formula, positive for counter-clockwise and 0 for an empty outline. Sums in double
// because large products nearly cancel when a small outline lies far from zero.
float SignedArea(const Outline& outline) {
    double area = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

// Whatever the input winding, the result is counter-clockwise, as Triangulate and IsConvex need.
// It can have fewer than three points, so check the size before use.
Outline Clean(const Outline& outline, float weld) {
    Outline points = Weld(outline, weld, true);
    if (SignedArea(points) < 0) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

// Expects an outline that has been through Clean. Returns nothing when no triangulation is found.
std::vector<Outline> ConvexPieces(const Outline& outline) {
    if (outline.size() <= static_cast<size_t>(MaxPolygonVertices) && IsConvex(outline)) {
        return {outline};
    }
    std::vector<IndexPolygon> polygons = Triangulate(outline);
    // Greedy joining: after each success the search restarts, since the grown polygon may now fit
    // others it did not before. As j is greater than i, erasing j leaves slot i in place.
    for (bool joined = true; joined;) {
        joined = false;
        IndexPolygon merged;
        for (size_t i = 0; i < polygons.size() && !joined; ++i) {
            for (size_t j = i + 1; j < polygons.size() && !joined; ++j) {
                if (TryJoin(outline, polygons[i], polygons[j], merged)) {
                    polygons[i] = merged;
                    polygons.erase(polygons.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    std::vector<Outline> pieces;
    for (const IndexPolygon& polygon : polygons) {
        Outline piece;
        for (int index : polygon) {
            piece.push_back(outline[index]);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<Outline> Merge(const std::vector<Outline>& outlines, float sealGap) {
    ClipperLib::Paths paths;
    for (const Outline& outline : outlines) {
        Outline cleaned = Clean(outline, PolygonWeldDistance);
        if (cleaned.size() >= 3) {
            paths.push_back(ToClipper(cleaned));
        }
    }
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths merged;
    // Clean made all subjects counter-clockwise, so overlaps add up to a winding of two and stay
    // filled; an even-odd rule would cut them out as holes.
    clipper.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Grow then shrink by half the gap: slits between tiles close, corners stay sharp (mitred).
    if (sealGap > 0) {
        // With a gap of 0.01 each edge moves 5 mm, so an 8 mm slit closes and stays closed, its
        // two sides no longer being edges when the shrink runs. Holes narrower than the gap fill
        // up as well.
        merged = Offset(Offset(merged, 0.5 * sealGap), -0.5 * sealGap);
    }
    std::vector<Outline> loops;
    for (const ClipperLib::Path& path : merged) {
        // Weld rather than Clean, which would turn every hole counter-clockwise.
        Outline loop = Weld(FromClipper(path), ChainWeldDistance, true);
        if (loop.size() >= 3 && std::abs(SignedArea(loop)) >= MinPieceArea) {
            loops.push_back(std::move(loop));
        }
    }
    // Outer boundaries counter-clockwise, holes clockwise: a loop's depth among the others decides.
    for (size_t i = 0; i < loops.size(); ++i) {
        int depth = 0;
        for (size_t j = 0; j < loops.size(); ++j) {
            // One vertex is enough to place a loop, since boundaries of a union do not cross. An
            // outer edge has depth 0, a hole in it 1, an island in that hole 2.
            if (i != j && InsideLoops({loops[j]}, loops[i][0])) {
                ++depth;
            }
        }
        if ((SignedArea(loops[i]) > 0) != (depth % 2 == 0)) {
            std::reverse(loops[i].begin(), loops[i].end());
        }
    }
    return loops;
}

// Even-odd test with a ray towards +x, counted over all loops together, so a point in a hole
// crosses twice and is outside. Winding does not matter.
bool InsideLoops(const std::vector<Outline>& loops, Vec2 point) {
    bool inside = false;
    for (const Outline& loop : loops) {
        for (size_t i = 0, n = loop.size(), j = n - 1; i < n; j = i++) {
            Vec2 a = loop[i], b = loop[j];
            // Comparing with > at both ends counts a vertex on the ray once and skips horizontal
            // edges, which also keeps the division away from zero.
            if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Polygon and circle pieces are solid, chains and loops are only lines. A shape too small to use
// gives an empty list.
std::vector<Piece> BuildPieces(const PhysicsShape& shape, const ShapePose& pose) {
    std::vector<Piece> pieces;
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, BoxShape>) {
                AddPolygon(pieces, BoxOutline(s, pose));
            } else if constexpr (std::is_same_v<T, CircleShape>) {
                float radius = s.radius * MaxAbsScale(pose);
                if (radius >= PolygonWeldDistance) {
                    pieces.push_back(CirclePiece(pose.Apply(s.offset), radius));
                }
            } else if constexpr (std::is_same_v<T, CapsuleShape>) {
                Capsule c = PlaceCapsule(s, pose);
                if (c.radius < PolygonWeldDistance) {
                    return;
                }
                // Centres this close would make a rectangle too thin to keep, so one circle stands
                // for the capsule.
                if (Vec2::Distance(c.a, c.b) < PolygonWeldDistance) {
                    pieces.push_back(CirclePiece((c.a + c.b) * 0.5f, c.radius));
                    return;
                }
                // Points left of the axis, which makes the corners below counter-clockwise. From
                // (0, 0) to (2, 0) with radius 0.5 they are (0, -0.5), (2, -0.5), (2, 0.5) and (0,
                // 0.5).
                Vec2 side = (c.b - c.a).Normalized().Rotated(90) * c.radius;
                AddPolygon(pieces, {c.a - side, c.b - side, c.b + side, c.a + side});
                pieces.push_back(CirclePiece(c.a, c.radius));
                pieces.push_back(CirclePiece(c.b, c.radius));
            } else if constexpr (std::is_same_v<T, PolygonShape>) {
                for (const Outline& path : s.paths) {
                    // Each path is filled on its own: one lying inside another adds more solid and
                    // does not cut a hole.
                    AddPolygon(pieces, Placed(path, pose, s.offset));
                }
            } else if constexpr (std::is_same_v<T, EdgeChainShape>) {
                Outline placed = Weld(Placed(s.points, pose, s.offset), ChainWeldDistance, false);
                if (placed.size() < 2) {
                    return;
                }
                // Box2D's chains collide on one side; the same line run backwards gives the other.
                Piece forward;
                forward.kind = Piece::Kind::Chain;
                forward.points = placed;
                // Copied, not moved, because the same points are reversed for the second piece.
                pieces.push_back(forward);
                std::reverse(forward.points.begin(), forward.points.end());
                pieces.push_back(std::move(forward));
            } else if constexpr (std::is_same_v<T, CompositeShape>) {
                std::vector<Outline> placed;
                for (const Outline& outline : s.outlines) {
                    placed.push_back(Placed(outline, pose));
                }
                // Seals gaps of up to a centimetre between outlines. The winding Merge sets must
                // be kept, as it tells an outer edge from a hole.
                for (Outline& loop : Merge(placed, 0.01f)) {
                    Piece piece;
                    piece.kind = Piece::Kind::Loop;
                    piece.points = std::move(loop);
                    pieces.push_back(std::move(piece));
                }
            }
        },
        shape);
    return pieces;
}

} // namespace Engine::ShapeGeometry

namespace Engine {

// Outlines as described, only placed: no welding, size limit, decomposition or union, so windings
// can differ and composite parts stay separate. An edge chain encloses nothing and adds no
// outline.
std::vector<Outline> ShapeOutlines(const PhysicsShape& shape, const ShapePose& pose) {
    using namespace ShapeGeometry;
    std::vector<Outline> outlines;
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, BoxShape>) {
                outlines.push_back(BoxOutline(s, pose));
            } else if constexpr (std::is_same_v<T, CircleShape>) {
                Vec2 centre = pose.Apply(s.offset);
                // The same centre twice makes the capsule outline a full circle.
                outlines.push_back(RoundOutline(centre, centre, s.radius * MaxAbsScale(pose)));
            } else if constexpr (std::is_same_v<T, CapsuleShape>) {
                Capsule c = PlaceCapsule(s, pose);
                outlines.push_back(RoundOutline(c.a, c.b, c.radius));
            } else if constexpr (std::is_same_v<T, PolygonShape>) {
                for (const Outline& path : s.paths) {
                    outlines.push_back(Placed(path, pose, s.offset));
                }
            } else if constexpr (std::is_same_v<T, CompositeShape>) {
                for (const Outline& outline : s.outlines) {
                    outlines.push_back(Placed(outline, pose));
                }
            }
        },
        shape);
    return outlines;
}

} // namespace Engine
