#include "Engine/Render/HiddenBands.h"

#include "Engine/Render/Path.h"
#include "Engine/Render/Tessellator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <vector>

using namespace Engine;

TEST(HiddenBands, TheFullWidthCoreOfAnOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        std::optional<Rect> core;
    };
    std::vector<Vec2> rounded;
    Path::Flatten(Path::Rectangle({{0, 0}, {100, 40}}, 10), true, 0.1f, rounded);
    const Case cases[] = {
        {"rectangle", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, Rect{{0, 0}, {10, 5}}},
        {"rounded: between its corners", rounded, Rect{{0, 10}, {100, 30}}},
        {"hill: from its foot to its lowest top",
         {{0, 0}, {10, 0}, {10, 3}, {7, 6}, {5, 2}, {2, 5}, {0, 3}},
         Rect{{0, 0}, {10, 2}}},
        {"notched from the side: the taller side of the notch",
         {{0, 0}, {10, 0}, {10, 2}, {4, 3}, {10, 4}, {10, 7}, {0, 7}},
         Rect{{0, 4}, {10, 7}}},
        {"triangle", {{0, 0}, {10, 0}, {5, 5}}, std::nullopt},
        {"diamond", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Rect> core = FullWidthCore(c.outline);
        ASSERT_EQ(core.has_value(), c.core.has_value());
        if (core) {
            EXPECT_NEAR(core->min.x, c.core->min.x, 1e-3f);
            EXPECT_NEAR(core->max.x, c.core->max.x, 1e-3f);
            EXPECT_NEAR(core->min.y, c.core->min.y, 1e-3f);
            EXPECT_NEAR(core->max.y, c.core->max.y, 1e-3f);
        }
    }
}

TEST(HiddenBands, CuttingABandOutOfAMeshKeepsTheRestExactly) {
    Mesh mesh;
    Tessellator(mesh).TexturedQuad({Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}},
                                   {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, Color::White());
    int hiddenTriangle = mesh.Add({{0, 5}, Color::White(), {}});
    mesh.Triangle(hiddenTriangle, mesh.Add({{5, 4}, Color::White(), {}}), mesh.Add({{3, 6}, Color::White(), {}}));
    Mesh out;
    HiddenBand band{3, 7};
    EXPECT_EQ(CutAway(mesh, std::span(&band, 1), out), 2);
    ASSERT_EQ(out.indices.size(), 12u) << "the quad's two ends, each a quad; the triangle inside the band is gone";
    float area = 0;
    for (size_t i = 0; i < out.indices.size(); i += 3) {
        const Vertex& a = out.vertices[out.indices[i]];
        const Vertex& b = out.vertices[out.indices[i + 1]];
        const Vertex& c = out.vertices[out.indices[i + 2]];
        area += std::fabs((b.position - a.position).Cross(c.position - a.position)) * 0.5f;
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_FALSE(v->position.y > 3 && v->position.y < 7);
            EXPECT_NEAR(v->uv.y, v->position.y / 10, 1e-5f) << "texture coordinates follow the cut";
        }
    }
    EXPECT_NEAR(area, 60, 1e-3f);
}

// Which rows a frame 100 wide and 50 high may leave out, from what its commands cover in drawing order.
TEST(HiddenBands, BandsFromWhatLaterCommandsCover) {
    auto r = [](float x0, float y0, float x1, float y1) { return std::optional<Rect>(Rect{{x0, y0}, {x1, y1}}); };
    const std::optional<Rect> none;
    struct Case {
        const char* name;
        std::vector<std::optional<Rect>> cores;
        std::vector<BandStart> bands;
    };
    const Case cases[] = {
        {"one full-width panel, whole rows only", {none, r(0, 10.4f, 100, 20.6f)}, {{1, {11, 20}}}},
        {"to the frame's edge: no edge to keep", {none, r(0, 0.3f, 100, 50)}, {{1, {-1e9f, 1e9f}}}},
        {"the first command hides nothing", {r(0, 10, 100, 20)}, {}},
        {"side by side: the rows all of them cover", {none, r(0, 10, 60, 30), r(60, 5, 100, 25)}, {{1, {10, 25}}}},
        {"a gap between them", {none, r(0, 10, 50, 30), r(60, 10, 100, 30)}, {}},
        {"something in between that is not opaque breaks the run",
         {none, r(0, 10, 60, 30), none, r(60, 10, 100, 30)},
         {}},
        {"off the frame: neither helps nor breaks",
         {none, r(0, 10, 60, 30), r(200, 0, 300, 50), r(60, 10, 100, 30)},
         {{1, {10, 30}}}},
        {"rows that do not meet start a new run", {none, r(0, 10, 60, 20), r(60, 30, 100, 40)}, {}},
        {"under a row high", {none, r(0, 10.2f, 100, 10.9f)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BandStart> found = FindHiddenBands(c.cores, {100, 50});
        ASSERT_EQ(found.size(), c.bands.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.bands[i].first);
            EXPECT_FLOAT_EQ(found[i].band.top, c.bands[i].band.top);
            EXPECT_FLOAT_EQ(found[i].band.bottom, c.bands[i].band.bottom);
        }
    }
}
