/*
 * Checks the camera's mapping from plain values, without an engine or scene. A world point goes to
 * its pixel, back through ScreenToWorld, and once more through the affine map, so the ways must
 * agree with each other as well as with the table.
 */
#include "Engine/Render/CameraView.h"

#include <gtest/gtest.h>

using Engine::CameraView;
using Engine::Vec2;

// The world-to-screen transform of the orthographic camera. Screen pixels have their origin at
// the bottom-left corner, y up; the orthographic size is half the view height in world units.
TEST(CameraView, WorldToScreenTable) {
    struct Case {
        const char* name;
        Vec2 cameraPosition;
        float orthographicSize;
        Vec2 screen;
        Vec2 world;
        Vec2 expectedPixel;
    };
    // Pixels per unit are the screen height over twice the size. The moved camera has 720 / 10 =
    // 72, so x = 640 + 1 * 72 = 712; portrait has 1280 / 10 = 128, giving 360 + 128 = 488.
    const Case cases[] = {
        {"centre of view", {0, 0}, 5, {1280, 720}, {0, 0}, {640, 360}},
        {"top edge", {0, 0}, 5, {1280, 720}, {0, 5}, {640, 720}},
        {"bottom-left corner", {0, 0}, 5, {1280, 720}, {-8.888889f, -5}, {0, 0}},
        {"moved camera", {100, 20}, 5, {1280, 720}, {101, 20}, {712, 360}},
        {"zoomed out", {0, 0}, 50, {1280, 720}, {10, -10}, {712, 288}},
        {"portrait", {0, 0}, 5, {720, 1280}, {1, 1}, {488, 768}},
        {"far from the origin", {25000, 1200}, 40, {1280, 720}, {25040, 1210}, {1000, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraView view{c.cameraPosition, c.orthographicSize, c.screen};
        Vec2 pixel = view.WorldToScreen(c.world);
        EXPECT_NEAR(pixel.x, c.expectedPixel.x, 0.01f);
        EXPECT_NEAR(pixel.y, c.expectedPixel.y, 0.01f);
        Vec2 back = view.ScreenToWorld(pixel);
        EXPECT_NEAR(back.x, c.world.x, 0.01f);
        EXPECT_NEAR(back.y, c.world.y, 0.01f);
        Vec2 mapped = view.WorldToScreenMap().Apply(c.world);
        EXPECT_NEAR(mapped.x, pixel.x, 0.01f);
        EXPECT_NEAR(mapped.y, pixel.y, 0.01f);
    }
}

TEST(CameraView, WorldRectFollowsAspectAndSize) {
    CameraView view{{10, 0}, 5, {1280, 720}};
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 72);
    EXPECT_NEAR(view.WorldRect().min.x, 10 - 8.8889f, 1e-3f);
    EXPECT_FLOAT_EQ(view.WorldRect().max.y, 5);
    // The view is 5 * 1280 / 720 = 8.889 wide to each side, so it ends at x = 18.889: a box from
    // 18 reaches in, one from 19 does not.
    EXPECT_TRUE(view.Sees({{18, -1}, {30, 1}}));
    EXPECT_FALSE(view.Sees({{19, -1}, {30, 1}}));
}
