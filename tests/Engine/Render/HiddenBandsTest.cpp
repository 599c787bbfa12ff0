/*
 * Checks, each on its own, the steps that keep a renderer from drawing what opaque shapes will
 * cover. FullWidthCore finds the rectangle of an outline that spans its whole width,
 * FindHiddenBands turns such cores, in drawing order, into bands of hidden rows, and CutAway takes
 * bands out of a mesh. The inputs are written by hand, so a failure points at one step. The
 * cutting tests rest on area: what is left must add up to the whole less the band, with texture
 * coordinates still matching positions.
 */
#include "Engine/Render/HiddenBands.h"

#include "Engine/Render/Path.h"
#include "Engine/Render/Tessellator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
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
    // The core must reach both the leftmost and the rightmost edge at every height. The hill's top
    // dips to y = 2 at x = 5, so only 0 to 2 is full width. The notch leaves 0 to 2 below it and 4
    // to 7 above it, and the taller piece wins. The triangle and the diamond are full width at a
    // single height, which leaves no rectangle.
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
        // Stops the test on a mismatch, so that c.core below is read only when it holds a value.
        ASSERT_EQ(core.has_value(), c.core.has_value());
        if (core) {
            EXPECT_NEAR(core->min.x, c.core->min.x, 1e-3f);
            EXPECT_NEAR(core->max.x, c.core->max.x, 1e-3f);
            EXPECT_NEAR(core->min.y, c.core->min.y, 1e-3f);
            EXPECT_NEAR(core->max.y, c.core->max.y, 1e-3f);
        }
    }
}

namespace {

// A textured rectangle from the origin, its texture coordinates its corners divided by ten.
Mesh TexturedRectangle(float width, float height) {
    Mesh mesh;
    // With u and v a tenth of x and y, the right texture coordinate of any vertex a cut creates
    // can be worked out from its position alone.
    Tessellator(mesh).TexturedQuad(
        {Vec2{0, 0}, Vec2{width, 0}, Vec2{width, height}, Vec2{0, height}},
        {Vec2{0, 0}, Vec2{width / 10, 0}, Vec2{width / 10, height / 10}, Vec2{0, height / 10}}, Color::White());
    return mesh;
}

// The area of the mesh's triangles, each handed to `check` first.
template <class F>
float AreaOf(const Mesh& mesh, F check) {
    float area = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        check(a, b, c);
        // The absolute value makes the winding irrelevant. Triangles that overlap count twice, so
        // a piece handed out twice shows up as too much area.
        area += std::fabs((b.position - a.position).Cross(c.position - a.position)) * 0.5f;
    }
    return area;
}

} // namespace

TEST(HiddenBands, CuttingABandOutOfAMeshKeepsTheRestExactly) {
    Mesh mesh = TexturedRectangle(10, 10);
    int hiddenTriangle = mesh.Add({{0, 5}, Color::White(), {}});
    // Its corners lie at heights 5, 4 and 6, wholly inside the band from 3 to 7, so nothing of it
    // may survive.
    mesh.Triangle(hiddenTriangle, mesh.Add({{5, 4}, Color::White(), {}}), mesh.Add({{3, 6}, Color::White(), {}}));
    Mesh out;
    HiddenBand band{3, 7};
    // Both the quad and the triangle lose something here, hence 2; a lone quad gives 1 in the
    // panel test below.
    EXPECT_EQ(CutAway(mesh, std::span(&band, 1), out), 2);
    ASSERT_EQ(out.indices.size(), 12u) << "the quad's two ends, each a quad; the triangle inside the band is gone";
    float area = AreaOf(out, [](const Vertex& a, const Vertex& b, const Vertex& c) {
        for (const Vertex* v : {&a, &b, &c}) {
            // Strict comparisons, since the new vertices lie exactly on the cuts at 3 and 7.
            EXPECT_FALSE(v->position.y > 3 && v->position.y < 7);
            EXPECT_NEAR(v->uv.y, v->position.y / 10, 1e-5f) << "texture coordinates follow the cut";
        }
    });
    // The quad's 100 less a band 10 wide and 4 high leaves 60; the hidden triangle adds nothing.
    EXPECT_NEAR(area, 60, 1e-3f);
}

// Which rows a frame 100 wide and 50 high may leave out, from what its commands cover in drawing order; and, where
// panels of 100 pixels are worth it, which parts of rows narrower panels hide (inside their soft side edges).
TEST(HiddenBands, BandsFromWhatLaterCommandsCover) {
    auto r = [](float x0, float y0, float x1, float y1) { return std::optional<Rect>(Rect{{x0, y0}, {x1, y1}}); };
    const std::optional<Rect> none;
    struct Case {
        const char* name;
        // One entry for each command in drawing order, empty where it covers nothing for certain.
        // The number that starts an expected band is an index into this list: the first command of
        // the run that hides the rows.
        std::vector<std::optional<Rect>> cores;
        std::vector<BandStart> bands;
        // Infinity puts narrower panels out of reach, so cases that leave it out expect full-width
        // bands only.
        float panelPixels = std::numeric_limits<float>::infinity();
    };
    // Edges round inwards, as a row covered in part must still be drawn: 10.4 to 20.6 gives 11 to
    // 20, and 10.2 to 10.9 gives 11 to 10, which is empty. Side by side, the later top and the
    // earlier bottom count: 10 to 30 with 5 to 25 gives 10 to 25. A panel's sides first move in by
    // half a pixel: 10.2 becomes 10.7 and then 11, 40.5 becomes 40. Bands list top, bottom, left,
    // right.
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
        {"a panel: whole pixels, half a pixel in from each side",
         {none, r(10.2f, 10.4f, 40.5f, 30.6f)},
         {{1, {11, 30, 11, 40}}},
         100},
        {"a panel too small to be worth it", {none, r(10, 10, 15, 20)}, {}, 100},
        {"panels in drawing order with the full-width ones",
         {none, r(0, 0, 20, 10), r(0, 20, 100, 30), r(50, 35, 80, 45)},
         {{1, {0, 10, 1, 19}}, {2, {20, 30}}, {3, {35, 45, 51, 79}}},
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BandStart> found = FindHiddenBands(c.cores, {100, 50}, c.panelPixels);
        // Must stop the test on a difference, because the loop indexes both lists by the length of
        // one.
        ASSERT_EQ(found.size(), c.bands.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, c.bands[i].first);
            EXPECT_FLOAT_EQ(found[i].band.top, c.bands[i].band.top);
            EXPECT_FLOAT_EQ(found[i].band.bottom, c.bands[i].band.bottom);
            // Cases that give only top and bottom compare the sides with the defaults of
            // HiddenBand, so a full-width band has to leave them alone.
            EXPECT_FLOAT_EQ(found[i].band.left, c.bands[i].band.left);
            EXPECT_FLOAT_EQ(found[i].band.right, c.bands[i].band.right);
        }
    }
}

// A panel narrower than the frame: what lies beside it and above and below it stays, what lies behind it goes.
TEST(HiddenBands, CuttingAPanelOutOfAMeshKeepsWhatLiesAroundIt) {
    Mesh out;
    HiddenBand panel{3, 7, 2, 8};
    EXPECT_EQ(CutAway(TexturedRectangle(10, 10), std::span(&panel, 1), out), 1);
    float area = AreaOf(out, [](const Vertex& a, const Vertex& b, const Vertex& c) {
        // Corners alone would not show a triangle lying across the panel: (0, 3), (10, 3), (10, 7)
        // has none strictly inside, yet its centre, about (6.7, 4.3), is.
        Vec2 centre = (a.position + b.position + c.position) / 3;
        EXPECT_FALSE(centre.x > 2 && centre.x < 8 && centre.y > 3 && centre.y < 7) << "nothing left behind it";
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(v->uv.x, v->position.x / 10, 1e-5f) << "texture coordinates follow the cut";
        }
    });
    // The panel hides 6 by 4 of the 10 by 10 square.
    EXPECT_NEAR(area, 100 - 24, 1e-3f);

    // It spans x from 0 to 1 and the panel starts at 2. The mesh out still holds the previous cut,
    // so the equal index count also requires that CutAway replaces its contents, and that it hands
    // over the mesh even when nothing was cut.
    Mesh beside = TexturedRectangle(1, 10);
    EXPECT_EQ(CutAway(beside, std::span(&panel, 1), out), 0) << "in its rows but beside it: untouched";
    EXPECT_EQ(out.indices.size(), beside.indices.size());
}
