/*
 * Checks how outlines and shape descriptions become the loops and convex pieces handed on to
 * Box2D. Some tests pass outlines straight to Merge or ConvexPieces, others give BuildPieces a
 * shape with a pose. Much of the proof rests on the sign of SignedArea: counter-clockwise loops
 * are positive and solid, clockwise ones are negative and mark holes.
 */
#include "Engine/Physics/Box2d/ShapeGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Engine::ShapeGeometry;

// Corners run counter-clockwise from the bottom left, so the signed area is positive: Box(0, 0, 4,
// 1) counts as +4.
Outline Box(float left, float bottom, float right, float top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// Holes have negative area, so a plain sum already subtracts them.
float TotalArea(const std::vector<Outline>& loops) {
    float area = 0;
    for (const Outline& loop : loops) {
        area += SignedArea(loop);
    }
    return area;
}

TEST(ShapeGeometry, MergeJoinsTilesIntoOneSeamlessLoop) {
    struct Case {
        const char* name;
        float gap; // between neighbouring tiles; negative overlaps
    };
    for (Case c : {Case{"touching", 0}, Case{"a float ulp apart", 3e-5f}, Case{"3 mm apart", 0.003f},
                   Case{"overlapping", -0.5f}}) {
        SCOPED_TRACE(c.name);
        std::vector<Outline> tiles;
        for (int i = 0; i < 5; ++i) {
            // Starting at 1000 makes the coordinates coarse: from 1024 up, neighbouring floats are
            // about 0.00012 apart, so edges meant to meet can differ by rounding alone.
            float left = 1000 + static_cast<float>(i) * (83 + c.gap);
            tiles.push_back(Box(left, -4, left + 83, 0));
        }
        // The weld distance of 0.01 is over three times the widest gap tested, 0.003.
        std::vector<Outline> loops = Merge(tiles, 0.01f);
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_EQ(loops[0].size(), 4u) << "the seams leave no vertices behind";
        EXPECT_GT(SignedArea(loops[0]), 0) << "outer boundary counter-clockwise";
    }
}

TEST(ShapeGeometry, MergeKeepsSeparateIslandsAndHoles) {
    // A ring of four boxes around a 2 x 2 hole, and an island far away.
    std::vector<Outline> parts = {Box(0, 0, 4, 1), Box(0, 3, 4, 4), Box(0, 1, 1, 3), Box(3, 1, 4, 3),
                                  Box(10, 0, 11, 1)};
    // Three loops are due: the ring's outer boundary, its hole and the island. Their areas are 16,
    // -4 and 1.
    std::vector<Outline> loops = Merge(parts, 0.01f);
    ASSERT_EQ(loops.size(), 3u);
    int holes = 0;
    for (const Outline& loop : loops) {
        holes += SignedArea(loop) < 0;
    }
    EXPECT_EQ(holes, 1);
    EXPECT_NEAR(TotalArea(loops), 16 - 4 + 1, 1e-3f);
    EXPECT_TRUE(InsideLoops(loops, {0.5f, 0.5f}));
    EXPECT_FALSE(InsideLoops(loops, {2, 2})) << "inside the hole";
    EXPECT_TRUE(InsideLoops(loops, {10.5f, 0.5f}));
    EXPECT_FALSE(InsideLoops(loops, {5, 0.5f}));
}

TEST(ShapeGeometry, ConvexPiecesCoverAConcaveOutline) {
    // A comb: concave, 12 points, more than one Box2D polygon can hold.
    Outline comb = {{0, 0}, {10, 0}, {10, 5}, {9, 5}, {9, 2}, {7, 2}, {7, 5}, {3, 5}, {3, 2}, {1, 2}, {1, 5}, {0, 5}};
    // Each notch of the comb removes 2 x 3, so the pieces must add up to 50 - 12 = 38.
    std::vector<Outline> pieces = ConvexPieces(Clean(comb, PolygonWeldDistance));
    ASSERT_GT(pieces.size(), 1u);
    for (const Outline& piece : pieces) {
        EXPECT_LE(piece.size(), static_cast<size_t>(MaxPolygonVertices));
        EXPECT_GT(SignedArea(piece), 0);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // A negative cross product of two successive edges is a right turn, hence a dent. The
            // small tolerance lets nearly straight corners pass despite rounding.
            EXPECT_GE((b - a).Cross(c - b), -1e-5f) << "convex";
        }
    }
    EXPECT_NEAR(TotalArea(pieces), SignedArea(comb), 1e-3f);
}

TEST(ShapeGeometry, PiecesFollowScaleAndMirroring) {
    ShapePose mirrored{{1, 0}, 0, {-2, 1}};
    // The box spans x from 0 to 1 locally. Scaling by -2 gives 0 to -2, and moving by 1 gives 1 to
    // -1, with area 2 x 1.
    std::vector<Piece> box = BuildPieces(BoxShape{{1, 1}, {0.5f, 0}}, mirrored);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_GT(SignedArea(box[0].points), 0) << "mirroring flips the winding back";
    EXPECT_NEAR(SignedArea(box[0].points), 2, 1e-5f);
    float minX = 1e9f;
    for (Vec2 p : box[0].points) {
        minX = std::min(minX, p.x);
    }
    EXPECT_NEAR(minX, -1, 1e-5f) << "the offset mirrors too";

    // The radius takes the larger scale without its sign, 0.5 x 3 = 1.5. The centre (1, 0) is
    // scaled, then turned by 90 degrees to (0, 1).
    std::vector<Piece> circle = BuildPieces(CircleShape{0.5f, {1, 0}}, {{}, 90, {1, -3}});
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_FLOAT_EQ(circle[0].radius, 1.5f);
    EXPECT_NEAR(circle[0].centre.x, 0, 1e-6f);
    EXPECT_NEAR(circle[0].centre.y, 1, 1e-6f);

    EXPECT_EQ(BuildPieces(CapsuleShape{{1, 3}}, {}).size(), 3u) << "a box and two round ends";
    EXPECT_EQ(BuildPieces(CapsuleShape{{1, 1}}, {}).size(), 1u) << "as long as wide: a circle";
    EXPECT_EQ(BuildPieces(EdgeChainShape{{{0, 0}, {1, 0}, {2, 1}}}, {}).size(), 2u) << "one per side";
}

TEST(ShapeGeometry, DegenerateShapesYieldNoPieces) {
    // Zero scale in x squashes a shape to a line without area, which must give an empty result and
    // not an invalid polygon.
    ShapePose flat{{}, 0, {0, 1}}; // the middle of a flip animation
    for (const PhysicsShape& shape : std::vector<PhysicsShape>{
             BoxShape{}, CapsuleShape{}, PolygonShape{{{{0, 0}, {1, 0}, {0, 1}}}}, CompositeShape{{Box(0, 0, 1, 1)}}}) {
        EXPECT_TRUE(BuildPieces(shape, flat).empty()) << "shape index " << shape.index();
    }
    EXPECT_EQ(BuildPieces(CircleShape{}, flat).size(), 1u) << "a circle takes the larger scale";
    EXPECT_TRUE(BuildPieces(PolygonShape{{{{0, 0}, {1, 0}, {2, 0}}}}, {}).empty()) << "collinear";
    EXPECT_TRUE(BuildPieces(PolygonShape{{{{0, 0}, {NAN, 0}, {0, 1}}}}, {}).empty()) << "not a number";
}

} // namespace
