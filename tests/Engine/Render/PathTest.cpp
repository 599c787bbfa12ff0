/*
 * Checks how corner radii become points: Flatten turns corners into arcs, and ArcSegments decides
 * how many straight pieces an arc needs for a tolerance. The arcs are judged by the distance of
 * their points from the expected centre, not by exact positions, so the tests hold for any number
 * of segments that is fine enough.
 */
#include "Engine/Render/Path.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace Engine;

namespace {

// Returns the smallest distance and writes the largest to the reference. When both equal the
// radius, every point lies on the circle. An empty list gives 1e9 and 0, which fails such a check
// instead of passing it.
float DistanceFromCenter(const std::vector<Vec2>& points, Vec2 center, float& largest) {
    float smallest = 1e9f;
    largest = 0;
    for (Vec2 p : points) {
        float d = Vec2::Distance(p, center);
        smallest = std::min(smallest, d);
        largest = std::max(largest, d);
    }
    return smallest;
}

} // namespace

TEST(Path, RoundedCornerIsAnArcTangentToBothEdges) {
    std::vector<Vec2> out;
    Path::Flatten(Path::Rectangle({{0, 0}, {10, 4}}, 1), true, 0.01f, out);
    // Every point of the bottom-left corner lies on the circle of radius 1 around (1, 1).
    std::vector<Vec2> corner;
    for (Vec2 p : out) {
        if (p.x <= 1 && p.y <= 1) {
            corner.push_back(p);
        }
    }
    // A corner simply cut off would give two points, (0, 1) and (1, 0); a third shows there is a
    // curve between them.
    ASSERT_GE(corner.size(), 3u);
    float largest = 0;
    EXPECT_NEAR(DistanceFromCenter(corner, {1, 1}, largest), 1, 1e-4f);
    EXPECT_NEAR(largest, 1, 1e-4f);
}

TEST(Path, RadiusShrinksToHalfTheShorterEdge) {
    std::vector<Vec2> out;
    // A pill: radius 5 on a 10 by 2 box is cut to 1, the half height.
    Path::Flatten(Path::Rectangle({{0, 0}, {10, 2}}, 5), true, 0.01f, out);
    float largest = 0;
    std::vector<Vec2> left;
    for (Vec2 p : out) {
        if (p.x < 1) {
            left.push_back(p);
        }
    }
    EXPECT_NEAR(DistanceFromCenter(left, {1, 1}, largest), 1, 1e-3f);
    EXPECT_NEAR(largest, 1, 1e-3f);
}

TEST(Path, OpenPathKeepsItsEndsSharp) {
    std::vector<Vec2> out;
    // The radius of 5 on both ends must be ignored, as an open path has no corner there. The
    // middle one starts its arc at (8, 0) and ends it at (10, 2), so more than four points means
    // the arc was divided.
    std::vector<PathPoint> line{{{0, 0}, 5}, {{10, 0}, 2}, {{10, 10}, 5}};
    Path::Flatten(line, false, 0.05f, out);
    EXPECT_EQ(out.front(), Vec2(0, 0));
    EXPECT_EQ(out.back(), Vec2(10, 10));
    EXPECT_GT(out.size(), 4u);
}

TEST(Path, ArcSegmentsKeepTheCurveWithinTolerance) {
    for (float radius : {0.5f, 10.0f, 400.0f}) {
        for (float tolerance : {0.01f, 0.2f}) {
            int segments = Path::ArcSegments(radius, std::numbers::pi_v<float> / 2, tolerance);
            // Half the angle of one segment of the quarter turn. The sagitta is the widest gap
            // between arc and chord: radius 10 with tolerance 0.2 needs 4 segments, which give
            // about 0.19, where 3 would give 0.34.
            float half = std::numbers::pi_v<float> / 4 / static_cast<float>(segments);
            float sagitta = radius * (1 - std::cos(half));
            EXPECT_LE(sagitta, tolerance * 1.001f) << radius << " " << tolerance;
        }
    }
    // Degenerate input still yields a usable count: one segment for no radius or for NaN, and at
    // most 256 however large the radius or small the tolerance.
    EXPECT_EQ(Path::ArcSegments(0, 1, 0.1f), 1);
    EXPECT_EQ(Path::ArcSegments(std::numeric_limits<float>::quiet_NaN(), 1, 0.1f), 1);
    EXPECT_LE(Path::ArcSegments(1e30f, 6.3f, 1e-9f), 256);
}
