/*
 * Checks how the level's bounds are measured from the objects tagged as terrain, and how a
 * position is judged against them. CalculateBounds has to run first, as the in-bounds test, the
 * fraction and the distance rest on its results.
 */
#include "Source/Environment/OutOfBounds.h"

#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using Source::Environment::OutOfBounds;

TEST(OutOfBounds, MeasuresThePlayableRangeOverTheTerrainPivots) {
    Tests::HeadlessEngine engine;
    for (float x : {-200.0f, 1200.0f, 5000.0f}) {
        auto tile = engine.Create("Tile");
        tile->SetTag("Terrain");
        tile->SetPosition({x, -2.49f});
    }
    // If this object counted, the right edge would lie at 9000 instead of 5000.
    engine.Create("Cloud")->SetPosition({9000, 0}); // untagged: no terrain
    auto bounds = engine.Create("Level Bounds")->AddComponent<OutOfBounds>();
    bounds->CalculateBounds(1000, 4);
    EXPECT_EQ(bounds->outOfBoundsDistance, 320);
    EXPECT_EQ(bounds->AbsoluteBounds().Min(), (Engine::Vec3{-200, -1000, -30}));
    EXPECT_EQ(bounds->AbsoluteBounds().Max(), (Engine::Vec3{5000, 1000, 30}));

    // The playable range is the terrain's, drawn in by 320 at both ends: -200 + 320 = 120 and 5000
    // - 320 = 4680, edges included. The fraction grows from there, 1/320 at 119, and stops at 1.
    // It looks at x only, so a point far too high is out of bounds with fraction 0.
    struct Case {
        float x, y;
        bool ignoreY;
        bool in;
        float fraction;
    } cases[] = {
        {120, 0, true, true, 0},           {119, 0, true, false, 1.0f / 320},
        {4680, 0, true, true, 0},          {4681, 0, true, false, 1.0f / 320},
        {5000, 0, true, false, 1},         {7000, 0, true, false, 1},
        {-200, 0, true, false, 1},         {2000, 5000, true, true, 0},
        {2000, 5000, false, false, 0},     {2000, -1000, false, true, 0},
        {2000, -1000.5f, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.ignoreY ? " ignoring y" : ""));
        EXPECT_EQ(bounds->IsInBounds({c.x, c.y, 0}, c.ignoreY), c.in);
        EXPECT_NEAR(bounds->GetOutOfBoundsFraction({c.x, c.y, 0}), c.fraction, 1e-6f);
    }
    // Unlike the fraction, the distance is not capped: 7000 - 4680 = 2320.
    EXPECT_FLOAT_EQ(bounds->GetOutOfBoundsDistance({7000, 0, 0}), 2320);
}
