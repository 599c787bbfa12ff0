#include "Engine/Render/HiddenBands.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vec2::Lerp(a.uv, b.uv, t)};
}

// The part of a convex polygon on one side of the row y = level (or the column x = level): before it (smaller
// y or x) or after it.
void KeepSide(const std::vector<Vertex>& in, float level, bool before, bool column, std::vector<Vertex>& out) {
    out.clear();
    auto at = [column](const Vertex& v) { return column ? v.position.x : v.position.y; };
    auto inside = [&](const Vertex& v) { return before ? at(v) <= level : at(v) >= level; };
    for (size_t i = 0, n = in.size(); i < n; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % n];
        if (inside(a)) {
            out.push_back(a);
        }
        if (inside(a) != inside(b)) {
            out.push_back(Between(a, b, (level - at(a)) / (at(b) - at(a))));
        }
    }
}

Rect PieceBounds(const std::vector<Vertex>& piece) {
    Rect box{piece[0].position, piece[0].position};
    for (const Vertex& v : piece) {
        box = box.Encapsulated(v.position);
    }
    return box;
}

} // namespace

std::optional<Rect> FullWidthCore(std::span<const Vec2> outline) {
    size_t n = outline.size();
    if (n < 3) {
        return std::nullopt;
    }
    Rect box{outline[0], outline[0]};
    for (Vec2 p : outline) {
        box = box.Encapsulated(p);
    }
    float eps = 1e-4f * std::max({box.Size().x, box.Size().y, 1.0f});
    // The rows each side's vertical edges span, and every other edge's rows.
    std::vector<std::pair<float, float>> left, right, others;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i];
        Vec2 b = outline[(i + 1) % n];
        std::pair rows{std::min(a.y, b.y), std::max(a.y, b.y)};
        bool vertical = std::fabs(a.x - b.x) <= eps;
        if (vertical && std::fabs(a.x - box.min.x) <= eps) {
            left.push_back(rows);
        } else if (vertical && std::fabs(a.x - box.max.x) <= eps) {
            right.push_back(rows);
        } else {
            others.push_back(rows);
        }
    }
    std::optional<Rect> best;
    for (auto [l0, l1] : left) {
        for (auto [r0, r1] : right) {
            float low = std::max(l0, r0), high = std::min(l1, r1);
            if (!(high > low)) {
                continue;
            }
            // The widest run of these rows that no other edge crosses.
            std::vector<std::pair<float, float>> cuts;
            for (auto [o0, o1] : others) {
                if (o1 > low && o0 < high) {
                    cuts.push_back({std::max(o0, low), std::min(o1, high)});
                }
            }
            std::sort(cuts.begin(), cuts.end());
            float from = low;
            auto consider = [&](float to) {
                if (to - from > eps && (!best || to - from > best->Size().y)) {
                    best = Rect{{box.min.x, from}, {box.max.x, to}};
                }
            };
            for (auto [c0, c1] : cuts) {
                if (c0 > from) {
                    consider(c0);
                }
                from = std::max(from, c1);
            }
            consider(high);
        }
    }
    return best;
}

int CutAway(const Mesh& mesh, std::span<const HiddenBand> bands, Mesh& out) {
    out.Clear();
    out.opaque = mesh.opaque;
    std::vector<int> kept(mesh.vertices.size(), -1);
    auto keep = [&](int i) {
        if (kept[i] < 0) {
            kept[i] = out.Add(mesh.vertices[i]);
        }
        return kept[i];
    };
    int cutCount = 0;
    std::vector<std::vector<Vertex>> pieces, next;
    std::vector<Vertex> part;
    size_t count = mesh.indices.size();
    for (size_t t = 0; t + 2 < count; t += 3) {
        const int* index = &mesh.indices[t];
        // Two triangles of a quad (a b c, a c d) are cut as one, so a cut rectangle stays one quad.
        bool quad = t + 5 < count && mesh.indices[t + 3] == index[0] && mesh.indices[t + 4] == index[2];
        int ids[4] = {index[0], index[1], index[2], quad ? mesh.indices[t + 5] : 0};
        if (quad) {
            // Only a convex one: cutting assumes it.
            float turn = 0;
            for (int k = 0; k < 4 && quad; ++k) {
                Vec2 p0 = mesh.vertices[ids[k]].position, p1 = mesh.vertices[ids[(k + 1) % 4]].position;
                Vec2 p2 = mesh.vertices[ids[(k + 2) % 4]].position;
                float cross = (p1 - p0).Cross(p2 - p1);
                quad = cross * turn >= 0;
                turn = cross != 0 ? cross : turn;
            }
        }
        int corners = quad ? 4 : 3;
        Rect box{mesh.vertices[ids[0]].position, mesh.vertices[ids[0]].position};
        for (int k = 1; k < corners; ++k) {
            box = box.Encapsulated(mesh.vertices[ids[k]].position);
        }
        bool touched =
            std::any_of(bands.begin(), bands.end(), [&](const HiddenBand& band) { return band.Overlaps(box); });
        if (!touched) {
            out.Triangle(keep(ids[0]), keep(ids[1]), keep(ids[2]));
            if (quad) {
                out.Triangle(keep(ids[0]), keep(ids[2]), keep(ids[3]));
                t += 3;
            }
            continue;
        }
        ++cutCount;
        pieces.assign(1, {});
        for (int k = 0; k < corners; ++k) {
            pieces[0].push_back(mesh.vertices[ids[k]]);
        }
        for (const HiddenBand& band : bands) {
            next.clear();
            for (const auto& piece : pieces) {
                if (!band.Overlaps(PieceBounds(piece))) {
                    next.push_back(piece);
                    continue;
                }
                for (bool above : {true, false}) {
                    KeepSide(piece, above ? band.top : band.bottom, above, false, part);
                    if (part.size() >= 3) {
                        next.push_back(part);
                    }
                }
                if (band.FullWidth()) {
                    continue;
                }
                // Beside a panel: the rows it spans, left and right of it.
                std::vector<Vertex> rows;
                KeepSide(piece, band.top, false, false, part);
                KeepSide(part, band.bottom, true, false, rows);
                if (rows.size() < 3) {
                    continue;
                }
                for (bool left : {true, false}) {
                    KeepSide(rows, left ? band.left : band.right, left, true, part);
                    if (part.size() >= 3) {
                        next.push_back(part);
                    }
                }
            }
            pieces.swap(next);
        }
        for (const auto& piece : pieces) {
            Rect pieceBox = PieceBounds(piece);
            if (pieceBox.Size().y < 1e-3f || pieceBox.Size().x < 1e-3f) {
                continue; // a sliver along a band's edge: nothing to fill
            }
            int first = static_cast<int>(out.vertices.size());
            for (const Vertex& v : piece) {
                out.Add(v);
            }
            for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) {
                out.Triangle(first, first + k, first + k + 1);
            }
        }
        if (quad) {
            t += 3;
        }
    }
    return cutCount;
}

std::vector<BandStart> FindHiddenBands(std::span<const std::optional<Rect>> cores, Vec2 size, float panelPixels) {
    std::vector<BandStart> bandStarts;
    Rect frameRect{{0, 0}, size};
    // Runs of consecutive opaque commands (a strip of terrain tiles, one panel) that together cover the
    // frame's whole width: the rows all of them cover hide whatever was drawn before the run.
    struct Run {
        size_t first = 0;
        float top = 0, bottom = 0;
        std::vector<std::pair<float, float>> columns;
        bool any = false;
    };
    std::optional<Run> run;
    auto close = [&] {
        if (!run || !run->any || !(run->bottom - run->top >= 1)) {
            run.reset();
            return;
        }
        std::sort(run->columns.begin(), run->columns.end());
        float reached = 0;
        for (auto [from, to] : run->columns) {
            if (from > reached + 0.01f) {
                break;
            }
            reached = std::max(reached, to);
        }
        if (reached >= size.x - 0.01f) {
            bandStarts.push_back({run->first, {run->top, run->bottom}});
        }
        run.reset();
    };
    for (size_t position = 0; position < cores.size(); ++position) {
        const std::optional<Rect>& core = cores[position];
        if (!core) {
            close();
            continue;
        }
        Rect seen{{std::max(core->min.x, frameRect.min.x), std::max(core->min.y, frameRect.min.y)},
                  {std::min(core->max.x, frameRect.max.x), std::min(core->max.y, frameRect.max.y)}};
        if (seen.max.x <= seen.min.x || seen.max.y <= seen.min.y) {
            continue; // off the frame: neither helps nor breaks a run
        }
        // Whole rows only, so a cut copy of a picture still starts on a row of its pixels; past the frame's top
        // or bottom edge there is no edge to keep.
        seen.min.y = seen.min.y <= 0.6f ? -1e9f : std::ceil(seen.min.y);
        seen.max.y = seen.max.y >= size.y - 0.6f ? 1e9f : std::floor(seen.max.y);
        if (seen.min.x <= 0.01f && seen.max.x >= size.x - 0.01f) {
            close();
            if (seen.Size().y >= 1) {
                bandStarts.push_back({position, {seen.min.y, seen.max.y}});
            }
            continue;
        }
        if (run && run->any && (std::min(run->bottom, seen.max.y) - std::max(run->top, seen.min.y) < 1)) {
            close();
        }
        if (!run) {
            run = Run{};
            run->first = position;
        }
        run->top = run->any ? std::max(run->top, seen.min.y) : seen.min.y;
        run->bottom = run->any ? std::min(run->bottom, seen.max.y) : seen.max.y;
        run->columns.push_back({seen.min.x, seen.max.x});
        run->any = true;
    }
    close();
    // A panel narrower than the frame hides what lies behind it, in whole pixels inside its core and clear of
    // its soft side edges.
    for (size_t position = 0; position < cores.size(); ++position) {
        const std::optional<Rect>& core = cores[position];
        if (!core) {
            continue;
        }
        Rect seen{{std::ceil(std::max(core->min.x + 0.5f, 0.0f)), std::ceil(std::max(core->min.y, 0.0f))},
                  {std::floor(std::min(core->max.x - 0.5f, size.x)), std::floor(std::min(core->max.y, size.y))}};
        Vec2 extent = seen.Size();
        bool fullWidth = core->min.x <= 0.01f && core->max.x >= size.x - 0.01f;
        if (!fullWidth && extent.x >= 1 && extent.y >= 1 && extent.x * extent.y >= panelPixels) {
            bandStarts.push_back({position, {seen.min.y, seen.max.y, seen.min.x, seen.max.x}});
        }
    }
    std::stable_sort(bandStarts.begin(), bandStarts.end(),
                     [](const BandStart& a, const BandStart& b) { return a.first < b.first; });
    // A band that starts with the first command hides nothing.
    std::erase_if(bandStarts, [](const BandStart& start) { return start.first == 0; });
    return bandStarts;
}

} // namespace Engine
