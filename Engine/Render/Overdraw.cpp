/*
 * Estimates fill cost by adding up the area of each triangle that lies within the target. A
 * triangle wholly inside is measured as it stands; one that crosses an edge is first clipped
 * against the four sides in turn, and one wholly outside is skipped.
 */
#include "Engine/Render/Overdraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// A triangle cut by four edges has at most seven corners.
using Polygon = std::array<Vec2, 8>;

// The part of `in` (`count` corners) on the kept side of one edge of the target: x or y against `level`.
std::size_t KeepSide(const Polygon& in, std::size_t count, bool alongX, float level, bool below, Polygon& out) {
    auto value = [&](Vec2 p) { return alongX ? p.x : p.y; };
    // Points exactly on the edge count as inside, so a corner there may be listed twice; the
    // repeat adds no area.
    auto inside = [&](Vec2 p) { return below ? value(p) <= level : value(p) >= level; };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 a = in[i];
        Vec2 b = in[(i + 1) % count];
        if (inside(a)) {
            out[kept++] = a;
        }
        // The two ends lie on different sides, so their values differ and the division below is
        // never by zero.
        if (inside(a) != inside(b) && kept < out.size()) {
            float t = (level - value(a)) / (value(b) - value(a));
            out[kept++] = Vec2::Lerp(a, b, t);
        }
    }
    return kept;
}

double Area(const Polygon& corners, std::size_t count) {
    double twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Vec2 a = corners[i];
        Vec2 b = corners[(i + 1) % count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sign depends on the winding, so dropping it lets triangles of either orientation count.
    return std::fabs(twice) * 0.5;
}

} // namespace

double CoveredPixels(const Mesh& mesh, Vec2 area) {
    double pixels = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Polygon corners{};
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + k])].position;
        }
        float left = std::min({corners[0].x, corners[1].x, corners[2].x});
        float right = std::max({corners[0].x, corners[1].x, corners[2].x});
        float top = std::min({corners[0].y, corners[1].y, corners[2].y});
        float bottom = std::max({corners[0].y, corners[1].y, corners[2].y});
        if (right <= 0 || bottom <= 0 || left >= area.x || top >= area.y) {
            continue;
        }
        std::size_t count = 3;
        if (left < 0 || top < 0 || right > area.x || bottom > area.y) {
            // Each pass reads one buffer and writes the other; four passes leave the result back
            // in corners. In a 10 by 10 target, the triangle (0,0), (20,0), (0,20) comes out
            // covering 100 pixels of its 200.
            Polygon cut{};
            count = KeepSide(corners, count, true, 0, false, cut);
            count = KeepSide(cut, count, true, area.x, true, corners);
            count = KeepSide(corners, count, false, 0, false, cut);
            count = KeepSide(cut, count, false, area.y, true, corners);
        }
        pixels += count >= 3 ? Area(corners, count) : 0;
    }
    return pixels;
}

} // namespace Engine
