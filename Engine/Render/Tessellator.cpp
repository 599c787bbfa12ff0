#include "Engine/Render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

void Tessellator::FillPolygon(std::span<const Vec2> outline, const Paint& paint) {
    RemoveRepeats(outline, true, points, [](Vec2 p) { return p; });
    int n = static_cast<int>(points.size());
    if (n < 3) {
        return;
    }
    Triangulate(points, triangles);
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
    if (clampsInside) {
        for (size_t i = 0; i < triangles.size(); i += 3) {
            GradientTriangle(points[triangles[i]], points[triangles[i + 1]], points[triangles[i + 2]], paint);
        }
    } else {
        for (size_t i = 0; i < triangles.size(); i += 3) {
            mesh.Triangle(inner + triangles[i], inner + triangles[i + 1], inner + triangles[i + 2]);
        }
    }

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
