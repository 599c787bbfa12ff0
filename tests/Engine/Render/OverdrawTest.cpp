#include "Engine/Render/Overdraw.h"

#include "Engine/Render/DrawListRenderer.h"
#include "tests/Engine/Render/RecordingDevice.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

// What a triangle fills of a 100 x 50 target: the part inside it only.
TEST(Overdraw, PixelsOfTrianglesClippedToTheTarget) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners; // a triangle each three
        double pixels;
    };
    const Case cases[] = {
        {"inside", {{10, 10}, {30, 10}, {10, 30}}, 200},
        {"either way round", {{10, 10}, {10, 30}, {30, 10}}, 200},
        {"across the left edge: the half inside", {{-10, 0}, {10, 0}, {10, 20}}, 150},
        {"wholly off", {{200, 0}, {300, 0}, {200, 40}}, 0},
        {"over the whole target", {{-100, -100}, {400, -100}, {-100, 400}}, 5000},
        {"two that overlap count twice", {{0, 0}, {20, 0}, {0, 20}, {0, 0}, {20, 0}, {0, 20}}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        for (Vec2 corner : c.corners) {
            mesh.Add({corner, Color::White(), {}});
        }
        for (int i = 0; i + 2 < static_cast<int>(c.corners.size()); i += 3) {
            mesh.Triangle(i, i + 1, i + 2);
        }
        EXPECT_NEAR(CoveredPixels(mesh, {100, 50}), c.pixels, 1e-3);
    }
}

// A frame's overdraw and blended share: an opaque backdrop drawn unblended, a translucent panel over a quarter.
TEST(Overdraw, TheRendererCountsWhatItHandsOver) {
    DrawList list;
    list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Paint::Solid(Color::FromRgb(0x204060)));
    list.FillRect({DrawSpace::Screen, 1}, {{0, 0}, {640, 360}}, Paint::Solid(Color::FromRgb(0xFFFFFF, 0.5f)));
    Tests::RecordingDevice device;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    const RenderStats& stats = renderer.LastFrame();
    EXPECT_NEAR(stats.Overdraw(), 1.25, 0.01);
    EXPECT_NEAR(stats.Blended(), 0.2, 0.01) << "the panel's quarter of the 1.25 frames drawn";
}
