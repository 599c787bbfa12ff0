#include "Engine/Render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

namespace Engine {

namespace {

constexpr float FringePixels = 1.0f;
constexpr float SamePointPixels = 1e-3f;

double SignedArea(std::span<const Vec2> p) {
    double area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area * 0.5;
}

bool StrictlyInside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return (b - a).Cross(p - a) > 0 && (c - b).Cross(p - b) > 0 && (a - c).Cross(p - c) > 0;
}

// The paint's gradient parameter without clamping: a linear function over the plane.
float RawParameter(const Paint& paint, Vec2 p) {
    Vec2 axis = paint.to - paint.from;
    float length2 = axis.SqrMagnitude();
    return length2 > 0 ? (p - paint.from).Dot(axis) / length2 : 0;
}

// Keeps the part of a convex polygon where sign * (t(p) - level) >= 0.
void ClipByLevel(const std::vector<Vec2>& in, const Paint& paint, float level, float sign, std::vector<Vec2>& out) {
    out.clear();
    for (size_t i = 0, n = in.size(); i < n; ++i) {
        Vec2 a = in[i];
        Vec2 b = in[(i + 1) % n];
        float fa = sign * (RawParameter(paint, a) - level);
        float fb = sign * (RawParameter(paint, b) - level);
        if (fa >= 0) {
            out.push_back(a);
        }
        if ((fa >= 0) != (fb >= 0)) {
            out.push_back(Vec2::Lerp(a, b, fa / (fa - fb)));
        }
    }
}

// Left-hand unit normal of a direction (counter-clockwise in y-up maths).
Vec2 LeftNormal(Vec2 direction) {
    return {-direction.y, direction.x};
}

template <typename Point, typename PositionOf>
void RemoveRepeats(std::span<const Point> in, bool closed, std::vector<Point>& out, PositionOf position) {
    out.clear();
    for (const Point& p : in) {
        if (out.empty() || Vec2::Distance(position(out.back()), position(p)) > SamePointPixels) {
            out.push_back(p);
        }
    }
    if (closed && out.size() > 1 && Vec2::Distance(position(out.front()), position(out.back())) <= SamePointPixels) {
        out.pop_back();
    }
}

} // namespace

void Tessellator::Triangulate(std::span<const Vec2> outline, std::vector<int>& out) {
    out.clear();
    int n = static_cast<int>(outline.size());
    if (n < 3) {
        return;
    }
    std::vector<int> ring(static_cast<size_t>(n));
    std::iota(ring.begin(), ring.end(), 0);
    if (SignedArea(outline) < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    auto turn = [&](int a, int b, int c) { return (outline[b] - outline[a]).Cross(outline[c] - outline[b]); };

    bool convex = true;
    for (int k = 0; k < n && convex; ++k) {
        convex = turn(ring[(k + n - 1) % n], ring[k], ring[(k + 1) % n]) >= 0;
    }
    if (convex) {
        // Halving the outline again and again rather than fanning from one corner: a few large triangles in
        // the middle and small ones along the edge, where a fan makes long slivers that a CPU rasteriser
        // walks block by block.
        int third = n / 3;
        out.insert(out.end(), {ring[0], ring[third], ring[2 * third]});
        std::vector<std::pair<int, int>> chains{{0, third}, {third, 2 * third}, {2 * third, n}};
        while (!chains.empty()) {
            auto [from, to] = chains.back();
            chains.pop_back();
            if (to - from < 2) {
                continue;
            }
            int middle = (from + to) / 2;
            out.insert(out.end(), {ring[from], ring[middle], ring[to % n]});
            chains.push_back({from, middle});
            chains.push_back({middle, to});
        }
        return;
    }

    size_t k = 0;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t step = 0; step < m && !clipped; ++step) {
            size_t at = (k + step) % m;
            int a = ring[(at + m - 1) % m], b = ring[at], c = ring[(at + 1) % m];
            if (turn(a, b, c) <= 0) {
                continue;
            }
            bool blocked = false;
            for (int other : ring) {
                if (other != a && other != b && other != c &&
                    StrictlyInside(outline[other], outline[a], outline[b], outline[c])) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked) {
                out.insert(out.end(), {a, b, c});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
                k = at % ring.size();
                clipped = true;
            }
        }
        if (!clipped) {
            // Only straight or crossing corners are left (a self-intersecting outline): drop a
            // straight one, or cut a corner anyway so the loop always ends.
            size_t at = 0;
            for (size_t i = 0; i < m; ++i) {
                if (std::fabs(turn(ring[(i + m - 1) % m], ring[i], ring[(i + 1) % m])) < 1e-6f) {
                    at = i;
                    break;
                }
            }
            if (std::fabs(turn(ring[(at + m - 1) % m], ring[at], ring[(at + 1) % m])) >= 1e-6f) {
                out.insert(out.end(), {ring[(at + m - 1) % m], ring[at], ring[(at + 1) % m]});
            }
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            k = 0;
        }
    }
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
}

bool Tessellator::Slabs(std::span<const Vec2> outline, std::vector<Vec2>& added, std::vector<int>& out) {
    int n = static_cast<int>(outline.size());
    if (n < 4) {
        return false;
    }
    auto step = [&](int i) {
        float dx = outline[(i + 1) % n].x - outline[i].x;
        return dx > 0 ? 1 : dx < 0 ? -1 : 0;
    };
    // Start where the outline turns from going left to going right.
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i) {
        if (step(i) <= 0) {
            continue;
        }
        int before = (i + n - 1) % n;
        while (before != i && step(before) == 0) {
            before = (before + n - 1) % n;
        }
        if (step(before) < 0) {
            start = i;
        }
    }
    if (start < 0) {
        return false;
    }
    // Going round an x-monotone outline, x turns back only at its two ends: one run right, one run left.
    // Each run's sloped edges, left to right, with the outline's indices of their ends.
    struct Edge {
        Vec2 a, b;
        int ia, ib;
    };
    std::vector<Edge> right, left;
    bool turned = false;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        int j = (i + 1) % n;
        int s = step(i);
        if (s < 0) {
            turned = true;
            left.push_back({outline[j], outline[i], j, i});
        } else if (s > 0) {
            if (turned) {
                return false;
            }
            right.push_back({outline[i], outline[j], i, j});
        }
    }
    if (left.empty()) {
        return false;
    }
    std::reverse(left.begin(), left.end());
    auto at = [](const Edge& e, float x) {
        if (x <= e.a.x) {
            return e.a;
        }
        if (x >= e.b.x) {
            return e.b;
        }
        return Vec2{x, e.a.y + (e.b.y - e.a.y) * ((x - e.a.x) / (e.b.x - e.a.x))};
    };
    // Which run lies below (smaller y) the other: they never cross in a simple polygon.
    float probe = (right.front().a.x + std::min(right.front().b.x, left.front().b.x)) * 0.5f;
    bool rightLow = at(right.front(), probe).y < at(left.front(), probe).y;
    const std::vector<Edge>& low = rightLow ? right : left;
    const std::vector<Edge>& high = rightLow ? left : right;
    // The rows every slab covers: one rectangle instead of a piece of each slab.
    float lowTop = std::numeric_limits<float>::lowest(), highBottom = std::numeric_limits<float>::max();
    for (const Edge& e : low) {
        lowTop = std::max({lowTop, e.a.y, e.b.y});
    }
    for (const Edge& e : high) {
        highBottom = std::min({highBottom, e.a.y, e.b.y});
    }
    bool band = highBottom - lowTop > 1;
    added.clear();
    out.clear();
    auto add = [&](Vec2 p) {
        added.push_back(p);
        return n + static_cast<int>(added.size()) - 1;
    };
    // A chain's point at x: the outline's own corner where there is one, so its soft edge joins exactly.
    auto on = [&](const Edge& e, float x) { return x <= e.a.x ? e.ia : x >= e.b.x ? e.ib : add(at(e, x)); };
    auto positionOf = [&](int i) { return i < n ? outline[i] : added[static_cast<size_t>(i - n)]; };
    auto quad = [&](int a, int b, int c, int d) {
        for (auto [i, j, k] : {std::tuple(a, b, c), std::tuple(a, c, d)}) {
            Vec2 p = positionOf(i), q = positionOf(j), r = positionOf(k);
            if (std::fabs((q - p).Cross(r - p)) > 1e-6f) {
                out.insert(out.end(), {i, j, k});
            }
        }
    };
    // Each slab's corners on both chains, left and right.
    struct Slab {
        float x0, x1;
        int lowA, lowB, highA, highB;
    };
    std::vector<Slab> slabs;
    float x0 = low.front().a.x;
    int lowA = on(low.front(), x0), highA = on(high.front(), x0);
    for (size_t li = 0, hi = 0; li < low.size() && hi < high.size();) {
        const Edge& le = low[li];
        const Edge& he = high[hi];
        float x1 = std::min(le.b.x, he.b.x);
        int lowB = on(le, x1), highB = on(he, x1);
        slabs.push_back({x0, x1, lowA, lowB, highA, highB});
        // Past an edge's end the next one starts there, or above or below it (an upright edge between).
        if (le.b.x <= x1 && ++li < low.size()) {
            lowB = on(low[li], x1);
        }
        if (he.b.x <= x1 && ++hi < high.size()) {
            highB = on(high[hi], x1);
        }
        x0 = x1;
        lowA = lowB;
        highA = highB;
    }
    if (!band) {
        for (const Slab& slab : slabs) {
            quad(slab.lowA, slab.lowB, slab.highB, slab.highA);
        }
        return true;
    }
    // Between the rectangle and each chain: where the chain bulges away from the rectangle, one wide
    // trapezoid under its chord and the convex cap above it; elsewhere a slab at a time.
    std::vector<Vec2> cap;
    std::vector<int> capIds, capTriangles;
    auto side = [&](bool upper) {
        float levelY = upper ? highBottom : lowTop;
        auto chainA = [&](const Slab& slab) { return upper ? slab.highA : slab.lowA; };
        auto chainB = [&](const Slab& slab) { return upper ? slab.highB : slab.lowB; };
        int levelA = add({slabs.front().x0, levelY});
        for (size_t i = 0; i < slabs.size();) {
            size_t j = i;
            while (j + 1 < slabs.size() && chainA(slabs[j + 1]) == chainB(slabs[j])) {
                Vec2 p = positionOf(chainA(slabs[j])), q = positionOf(chainB(slabs[j]));
                Vec2 r = positionOf(chainB(slabs[j + 1]));
                float turn = (q - p).Cross(r - q);
                if (upper ? turn > 0 : turn < 0) {
                    break;
                }
                ++j;
            }
            int levelB = add({slabs[j].x1, levelY});
            if (upper) {
                quad(levelA, levelB, chainB(slabs[j]), chainA(slabs[i]));
            } else {
                quad(chainA(slabs[i]), chainB(slabs[j]), levelB, levelA);
            }
            if (j > i) {
                capIds.assign(1, chainA(slabs[i]));
                for (size_t k = i; k <= j; ++k) {
                    capIds.push_back(chainB(slabs[k]));
                }
                cap.clear();
                for (int id : capIds) {
                    cap.push_back(positionOf(id));
                }
                Triangulate(cap, capTriangles);
                for (size_t t = 0; t + 2 < capTriangles.size(); t += 3) {
                    Vec2 p = cap[capTriangles[t]], q = cap[capTriangles[t + 1]], r = cap[capTriangles[t + 2]];
                    if (std::fabs((q - p).Cross(r - p)) > 1e-6f) {
                        out.insert(out.end(),
                                   {capIds[capTriangles[t]], capIds[capTriangles[t + 1]], capIds[capTriangles[t + 2]]});
                    }
                }
            }
            levelA = levelB;
            i = j + 1;
        }
    };
    int firstLow = static_cast<int>(added.size()) + n;
    side(false);
    int lastLow = static_cast<int>(added.size()) + n - 1;
    int firstHigh = static_cast<int>(added.size()) + n;
    side(true);
    int lastHigh = static_cast<int>(added.size()) + n - 1;
    quad(firstLow, lastLow, lastHigh, firstHigh);
    return true;
}

void Tessellator::GradientTriangle(Vec2 p0, Vec2 p1, Vec2 p2, const Paint& paint) {
    // The colour is linear inside 0..1 and constant beyond, so cut the triangle where the
    // gradient clamps; each piece then interpolates exactly.
    std::vector<Vec2> triangle{p0, p1, p2};
    std::vector<Vec2> lower, upper, middle, piece;
    ClipByLevel(triangle, paint, 0, -1, lower);
    ClipByLevel(triangle, paint, 1, 1, upper);
    ClipByLevel(triangle, paint, 0, 1, piece);
    ClipByLevel(piece, paint, 1, -1, middle);
    for (const auto* part : {&lower, &middle, &upper}) {
        if (part->size() < 3) {
            continue;
        }
        int first = static_cast<int>(mesh.vertices.size());
        for (Vec2 p : *part) {
            mesh.Add({p, paint.At(p), {}});
        }
        for (int i = 1; i + 1 < static_cast<int>(part->size()); ++i) {
            mesh.Triangle(first, first + i, first + i + 1);
        }
    }
}

int Tessellator::UprightRectangle(const Paint& paint) {
    // An upright rectangle goes as quads of two triangles each, cut only where a gradient along one axis
    // clamps: a CPU rasteriser fills such quads as rectangles, several times faster than triangles.
    if (points.size() != 4) {
        return -1;
    }
    Vec2 low = points[0], high = points[0];
    for (Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    for (size_t i = 0; i < 4; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % 4];
        bool corner = (a.x == low.x || a.x == high.x) && (a.y == low.y || a.y == high.y);
        if (!corner || (a.x != b.x && a.y != b.y)) {
            return -1;
        }
    }
    Vec2 axis = paint.to - paint.from;
    bool alongX = paint.gradient && axis.y == 0 && axis.x != 0;
    if (paint.gradient && !alongX && !(axis.x == 0 && axis.y != 0)) {
        return -1; // a slanted gradient clamps along slanted lines
    }
    // Where the gradient clamps inside, across its axis.
    auto along = [&](Vec2 p) { return alongX ? p.x : p.y; };
    std::array<float, 4> cuts{along(low)};
    int count = 1;
    if (paint.gradient) {
        for (float stop :
             {std::min(along(paint.from), along(paint.to)), std::max(along(paint.from), along(paint.to))}) {
            if (stop > cuts[static_cast<size_t>(count - 1)] && stop < along(high)) {
                cuts[static_cast<size_t>(count++)] = stop;
            }
        }
    }
    cuts[static_cast<size_t>(count++)] = along(high);
    // The outline's own corners first: its soft edge is made from them.
    int first = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : points) {
        mesh.Add({p, paint.At(p), {}});
    }
    auto vertex = [&](Vec2 p) {
        for (int i = 0; i < 4; ++i) {
            if (points[static_cast<size_t>(i)] == p) {
                return first + i;
            }
        }
        return mesh.Add({p, paint.At(p), {}});
    };
    for (int k = 0; k + 1 < count; ++k) {
        float from = cuts[static_cast<size_t>(k)], to = cuts[static_cast<size_t>(k + 1)];
        Vec2 top = alongX ? Vec2{from, low.y} : Vec2{low.x, from};
        Vec2 bottom = alongX ? Vec2{to, high.y} : Vec2{high.x, to};
        // Always the same way round, so the rasteriser sees every piece as the same kind of rectangle.
        mesh.Quad(vertex(top), vertex({bottom.x, top.y}), vertex(bottom), vertex({top.x, bottom.y}));
    }
    return first;
}

void Tessellator::FillPolygon(std::span<const Vec2> outline, const Paint& paint) {
    RemoveRepeats(outline, true, points, [](Vec2 p) { return p; });
    int n = static_cast<int>(points.size());
    if (n < 3) {
        return;
    }
    // A non-convex outline that is one slab thick at every x (hills, ground) is cut into slabs: ear clipping
    // fans it into long slivers, which a CPU rasteriser walks block by block.
    added.clear();
    if (int corners = UprightRectangle(paint); corners >= 0) {
        Fringe(corners, paint);
        return;
    }
    bool convex = true;
    for (int i = 0; i < n && convex; ++i) {
        convex = (points[(i + 1) % n] - points[i]).Cross(points[(i + 2) % n] - points[(i + 1) % n]) *
                     static_cast<float>(SignedArea(points)) >=
                 0;
    }
    if (convex || !Slabs(points, added, triangles)) {
        added.clear();
        Triangulate(points, triangles);
    }
    if (triangles.empty()) {
        return;
    }

    bool clampsInside = false;
    if (paint.gradient) {
        for (Vec2 p : points) {
            float t = RawParameter(paint, p);
            clampsInside = clampsInside || t < -1e-4f || t > 1 + 1e-4f;
        }
    }
    int inner = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : points) {
        mesh.Add({p, paint.At(p), {}});
    }
    for (Vec2 p : added) {
        mesh.Add({p, paint.At(p), {}});
    }
    if (clampsInside) {
        auto at = [&](int i) { return i < n ? points[i] : added[static_cast<size_t>(i - n)]; };
        for (size_t i = 0; i < triangles.size(); i += 3) {
            GradientTriangle(at(triangles[i]), at(triangles[i + 1]), at(triangles[i + 2]), paint);
        }
    } else {
        for (size_t i = 0; i < triangles.size(); i += 3) {
            mesh.Triangle(inner + triangles[i], inner + triangles[i + 1], inner + triangles[i + 2]);
        }
    }

    Fringe(inner, paint);
}

void Tessellator::Fringe(int inner, const Paint& paint) {
    int n = static_cast<int>(points.size());
    // The soft edge: a strip one pixel wide outside the outline, fading to transparent, sharing the fill's
    // corners so no rasteriser leaves a gap between them. Shapes that abut then join without a seam: the
    // one drawn later covers the earlier one's fringe with its full colour right up to the shared edge.
    fringeStart = mesh.indices.size();
    float outward = SignedArea(points) > 0 ? -1.0f : 1.0f;
    normals.resize(points.size());
    for (int i = 0; i < n; ++i) {
        normals[i] = LeftNormal((points[(i + 1) % n] - points[i]).Normalized()) * outward;
    }
    int outer = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < n; ++i) {
        Vec2 before = normals[(i + n - 1) % n];
        Vec2 after = normals[i];
        Vec2 miter = (before + after).Normalized();
        float stretch = 1.0f / std::max(miter.Dot(after), 0.3f);
        Vec2 p = points[i] + miter * (stretch * FringePixels);
        mesh.Add({p, paint.At(p).WithAlpha(0), {}});
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        mesh.Quad(inner + i, inner + j, outer + j, outer + i);
    }
}

void Tessellator::Stroke(std::span<const Vec2> line, float width, const Paint& paint, bool closed) {
    std::vector<StrokePoint> input;
    input.reserve(line.size());
    for (Vec2 p : line) {
        input.push_back({p, width, paint.At(p)});
    }
    Stroke(input, closed);
}

void Tessellator::Stroke(std::span<const StrokePoint> line, bool closed) {
    RemoveRepeats(line, closed, strokePoints, [](const StrokePoint& p) { return p.position; });
    int n = static_cast<int>(strokePoints.size());
    if (n < 2) {
        return;
    }
    closed = closed && n > 2;
    int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < n; ++i) {
        const StrokePoint& point = strokePoints[i];
        bool hasBefore = closed || i > 0;
        bool hasAfter = closed || i + 1 < n;
        Vec2 before = hasBefore ? LeftNormal((point.position - strokePoints[(i + n - 1) % n].position).Normalized())
                                : Vec2::Zero();
        Vec2 after =
            hasAfter ? LeftNormal((strokePoints[(i + 1) % n].position - point.position).Normalized()) : Vec2::Zero();
        Vec2 miter = !hasBefore ? after : !hasAfter ? before : (before + after).Normalized();
        float stretch = 1;
        if (miter == Vec2::Zero()) {
            miter = after; // folded straight back: square it off
        } else if (hasBefore && hasAfter) {
            stretch = 1.0f / std::max(miter.Dot(after), 0.25f);
        }
        float width = std::isfinite(point.width) ? std::max(point.width, 0.0f) : 0.0f;
        float core = (std::max(width, 1.0f) - 1.0f) * 0.5f;
        Color color = point.color.WithAlpha(point.color.a * std::min(width, 1.0f));
        Vec2 side = miter * stretch;
        mesh.Add({point.position + side * (core + FringePixels), color.WithAlpha(0), {}});
        mesh.Add({point.position + side * core, color, {}});
        mesh.Add({point.position - side * core, color, {}});
        mesh.Add({point.position - side * (core + FringePixels), color.WithAlpha(0), {}});
    }
    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        int a = first + 4 * i;
        int b = first + 4 * ((i + 1) % n);
        for (int lane = 0; lane < 3; ++lane) {
            mesh.Quad(a + lane, b + lane, b + lane + 1, a + lane + 1);
        }
    }
}

void Tessellator::FillFan(Vec2 center, std::span<const Vec2> rim, Color centerColor, Color rimColor) {
    int n = static_cast<int>(rim.size());
    if (n < 3) {
        return;
    }
    int hub = mesh.Add({center, centerColor, {}});
    for (Vec2 p : rim) {
        mesh.Add({p, rimColor, {}});
    }
    for (int i = 0; i < n; ++i) {
        mesh.Triangle(hub, hub + 1 + i, hub + 1 + (i + 1) % n);
    }
}

void Tessellator::TexturedQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color tint) {
    int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        mesh.Add({corners[i], tint, uvs[i]});
    }
    mesh.Quad(first, first + 1, first + 2, first + 3);
}

} // namespace Engine
