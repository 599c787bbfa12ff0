#include "Engine/Render/Tessellator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return 0.5f * (b - a).Cross(c - a);
}

float PolygonArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        area += p[i].Cross(p[(i + 1) % p.size()]);
    }
    return std::fabs(area) * 0.5f;
}

// The signed areas of the triangles whose corners are all visible: the fill without its soft edge.
std::vector<float> FillTriangles(const Mesh& mesh) {
    std::vector<float> areas;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        if (a.color.a > 0 && b.color.a > 0 && c.color.a > 0) {
            areas.push_back(TriangleArea(a.position, b.position, c.position));
        }
    }
    return areas;
}

float FilledArea(const Mesh& mesh) {
    float area = 0;
    for (float a : FillTriangles(mesh)) {
        area += std::fabs(a);
    }
    return area;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> outline;
};

const PolygonCase Polygons[] = {
    {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
    {"square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
    {"concave L", {{0, 0}, {10, 0}, {10, 3}, {3, 3}, {3, 10}, {0, 10}}},
    {"arrow", {{0, 0}, {12, 6}, {0, 12}, {4, 6}}},
    {"comb", {{0, 0}, {20, 0}, {20, 10}, {16, 2}, {12, 10}, {8, 2}, {4, 10}, {0, 2}}},
    {"straight corners and repeated points", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
    {"hills on a flat foot", {{0, 0}, {30, 0}, {30, 8}, {25, 12}, {20, 6}, {15, 11}, {10, 5}, {5, 9}, {0, 7}}},
    {"a bent strip, its edges' corners at different x",
     {{0, 0}, {7, 2}, {13, -1}, {20, 1}, {20, 3}, {16, 5}, {9, 2}, {3, 4}, {0, 2}}},
    {"a spiral (not one slab thick)",
     {{0, 0},
      {20, 0},
      {20, 20},
      {4, 20},
      {4, 8},
      {14, 8},
      {14, 14},
      {10, 14},
      {10, 12},
      {12, 12},
      {12, 10},
      {6, 10},
      {6, 18},
      {18, 18},
      {18, 2},
      {0, 2}}},
};

} // namespace

TEST(Tessellator, TriangulationCoversEachPolygonExactly) {
    for (const PolygonCase& c : Polygons) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        Tessellator(mesh).FillPolygon(c.outline, Paint::Solid(Color::White()));
        EXPECT_NEAR(FilledArea(mesh), PolygonArea(c.outline), 1e-3f);
        // However it was cut, every triangle of the fill winds the same way: none is folded over another.
        std::vector<float> areas = FillTriangles(mesh);
        for (float area : areas) {
            EXPECT_GE(area * areas.front(), -1e-4f);
        }
        std::vector<int> triangles;
        Tessellator::Triangulate(c.outline, triangles);
        for (size_t i = 0; i < triangles.size(); i += 3) {
            // Same winding for every triangle: none is folded over its neighbours.
            EXPECT_GE(TriangleArea(c.outline[triangles[i]], c.outline[triangles[i + 1]], c.outline[triangles[i + 2]]) *
                          (PolygonArea(c.outline) > 0 ? 1 : -1),
                      -1e-4f);
        }
    }
}

TEST(Tessellator, DegenerateOutlinesDrawNothingAndEnd) {
    const std::vector<std::vector<Vec2>> outlines = {
        {},
        {{1, 1}, {2, 2}},
        {{0, 0}, {5, 0}, {10, 0}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
    };
    for (const auto& outline : outlines) {
        Mesh mesh;
        Tessellator(mesh).FillPolygon(outline, Paint::Solid(Color::White()));
        EXPECT_NEAR(FilledArea(mesh), 0, 1e-4f);
    }
    // A bow tie crosses itself; it need not look right, but the cutting must end.
    Mesh mesh;
    Tessellator(mesh).FillPolygon(std::vector<Vec2>{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, Paint::Solid(Color::White()));
    EXPECT_FALSE(mesh.Empty());
}

TEST(Tessellator, GradientColoursAreExactWhereTheGradientClamps) {
    // The gradient runs from x = 4 to x = 6 inside a 10-wide square: left of 4 is all red, right
    // of 6 all blue. Cutting the triangles there keeps every corner's colour exact.
    Paint paint = Paint::Linear({4, 0}, Color(1, 0, 0), {6, 0}, Color(0, 0, 1));
    std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Mesh mesh;
    Tessellator(mesh).FillPolygon(square, paint);
    EXPECT_NEAR(FilledArea(mesh), 100, 1e-3f);
    for (const Vertex& v : mesh.vertices) {
        Color expected = paint.At(v.position);
        EXPECT_NEAR(v.color.r, expected.r, 1e-5f);
        EXPECT_NEAR(v.color.b, expected.b, 1e-5f);
    }
    bool cutAtStart = false, cutAtEnd = false;
    for (const Vertex& v : mesh.vertices) {
        cutAtStart = cutAtStart || std::fabs(v.position.x - 4) < 1e-4f;
        cutAtEnd = cutAtEnd || std::fabs(v.position.x - 6) < 1e-4f;
    }
    EXPECT_TRUE(cutAtStart && cutAtEnd);
}

// Full colour right up to the outline, so a shape drawn next covers its neighbour's fringe: no seam.
TEST(Tessellator, SoftEdgeLiesOutsideTheOutline) {
    std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    auto extremes = [&](Color color) {
        Mesh mesh;
        Tessellator(mesh).FillPolygon(square, Paint::Solid(color));
        float outermost = 0, innermostOpaque = 0;
        for (const Vertex& v : mesh.vertices) {
            (v.color.a == 0 ? outermost : innermostOpaque) =
                std::min(v.color.a == 0 ? outermost : innermostOpaque, std::min(v.position.x, v.position.y));
        }
        return std::pair(outermost, innermostOpaque);
    };
    for (Color color : {Color::White(), Color::White().WithAlpha(0.5f)}) {
        EXPECT_FLOAT_EQ(extremes(color).first, -1.0f);
        EXPECT_FLOAT_EQ(extremes(color).second, 0.0f);
    }
}

TEST(Tessellator, StrokeWidthAndHairlines) {
    auto stroke = [](float width) {
        Mesh mesh;
        std::vector<Vec2> line{{0, 0}, {10, 0}};
        Tessellator(mesh).Stroke(line, width, Paint::Solid(Color::White()), false);
        return mesh;
    };
    Mesh wide = stroke(4);
    float top = 0, coreTop = 0;
    for (const Vertex& v : wide.vertices) {
        (v.color.a == 0 ? top : coreTop) = std::max(v.color.a == 0 ? top : coreTop, v.position.y);
    }
    EXPECT_FLOAT_EQ(coreTop, 1.5f); // full colour to half a pixel inside the edge,
    EXPECT_FLOAT_EQ(top, 2.5f);     // fading out to half a pixel beyond it
    EXPECT_EQ(wide.indices.size(), 3u * 2 * 3);

    for (const Vertex& v : stroke(0.25f).vertices) {
        EXPECT_LE(v.color.a, 0.25f); // thinner than a pixel: one pixel, fainter
    }
    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (const Vertex& v : stroke(bad).vertices) {
            EXPECT_EQ(v.color.a, 0) << bad;
        }
    }
}

// An upright rectangle is filled as quads of two triangles (a b c, a c d), each over the four corners of a
// rectangle: what a CPU rasteriser fills as a rectangle. A gradient along an axis cuts it where it clamps.
TEST(Tessellator, UprightRectanglesAreFilledAsRectangles) {
    const Color red(1, 0, 0), blue(0, 0, 1);
    struct Case {
        const char* name;
        Paint paint;
        size_t quads;
    };
    const Case cases[] = {
        {"one colour", Paint::Solid(red), 1},
        {"a gradient down it, clamping at both stops", Paint::Linear({0, 7}, red, {0, 2}, blue), 3},
        {"a gradient along it reaching past both sides", Paint::Linear({-5, 0}, red, {15, 0}, blue), 1},
        {"a gradient clamping once", Paint::Linear({4, 0}, red, {30, 0}, blue), 2},
    };
    const std::vector<std::vector<Vec2>> outlines{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                  {{0, 10}, {10, 10}, {10, 0}, {0, 0}}};
    for (const Case& c : cases) {
        for (const auto& outline : outlines) {
            SCOPED_TRACE(c.name);
            Mesh mesh;
            Tessellator tessellator(mesh);
            tessellator.FillPolygon(outline, c.paint);
            ASSERT_EQ(tessellator.FringeStart(), c.quads * 6);
            for (size_t q = 0; q < c.quads; ++q) {
                const int* i = &mesh.indices[q * 6];
                EXPECT_TRUE(i[3] == i[0] && i[4] == i[2]);
                Vec2 a = mesh.vertices[i[0]].position, b = mesh.vertices[i[1]].position;
                Vec2 d = mesh.vertices[i[5]].position, cc = mesh.vertices[i[2]].position;
                EXPECT_TRUE(a.y == b.y && b.x == cc.x && cc.y == d.y && d.x == a.x) << "an upright rectangle";
            }
            EXPECT_NEAR(FilledArea(mesh), 100, 1e-3f);
            for (const Vertex& v : mesh.vertices) {
                if (v.color.a > 0) {
                    EXPECT_NEAR(v.color.r, c.paint.At(v.position).r, 1e-5f);
                    EXPECT_NEAR(v.color.b, c.paint.At(v.position).b, 1e-5f);
                }
            }
        }
    }
    // A slanted gradient clamps along slanted lines: cut into triangles as before, just as exact.
    Paint slanted = Paint::Linear({2, 2}, red, {8, 8}, blue);
    Mesh mesh;
    Tessellator(mesh).FillPolygon(outlines[0], slanted);
    EXPECT_NEAR(FilledArea(mesh), 100, 1e-3f);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_NEAR(v.color.b, slanted.At(v.position).b, 1e-5f);
    }
}
