#include "Engine/Render/Overdraw.h"

#include "Engine/Render/DrawListRenderer.h"
#include "tests/Engine/Render/RecordingDevice.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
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

namespace {

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

bool Drew(const Tests::RecordingDevice& device, Color color) {
    for (const auto& batch : device.batches) {
        for (const Vertex& v : batch.mesh.vertices) {
            if (Near(v.color, color)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// A translucent black over the whole frame (a modal's backdrop) costs no pixels: what lies beneath is drawn a
// shade darker instead, the clear colour too, which blends to the same picture. Anything else is drawn as it is.
TEST(Overdraw, ADimOverTheWholeFrameShadesWhatLiesBeneath) {
    const Color ground = Color::FromRgb(0x806040);
    const Color dimmed{ground.r * 0.4f, ground.g * 0.4f, ground.b * 0.4f, 1};
    struct Case {
        const char* name;
        Rect dim;
        Color color;
        std::optional<Rect> clip;
        bool folded;
    };
    const Case cases[] = {
        {"over the whole frame", {{-10, -10}, {1290, 730}}, Color::FromRgb(0x000000, 0.6f), {}, true},
        {"over part of it", {{0, 0}, {1280, 700}}, Color::FromRgb(0x000000, 0.6f), {}, false},
        {"not black", {{0, 0}, {1280, 720}}, Color::FromRgb(0x102030, 0.6f), {}, false},
        {"clipped", {{0, 0}, {1280, 720}}, Color::FromRgb(0x000000, 0.6f), Rect{{0, 0}, {640, 720}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.SetClearColor(Color::FromRgb(0x204060));
        list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Paint::Solid(ground));
        list.FillRect({DrawSpace::Screen, 1, 0, {}, true, c.clip}, c.dim, Paint::Solid(c.color));
        list.FillRect({DrawSpace::Screen, 2}, {{0, 0}, {100, 100}}, Paint::Solid(Color::White()));
        Tests::RecordingDevice device;
        DrawListRenderer renderer;
        renderer.Render(list, device);
        EXPECT_EQ(Drew(device, c.color), !c.folded);
        EXPECT_EQ(Drew(device, dimmed), c.folded);
        EXPECT_TRUE(Drew(device, Color::White())) << "what comes after the dim keeps its colour";
        Color clear = list.ClearColor();
        EXPECT_TRUE(Near(device.cleared, c.folded ? Color{clear.r * 0.4f, clear.g * 0.4f, clear.b * 0.4f, 1} : clear));
        if (c.folded) {
            EXPECT_LT(renderer.LastFrame().Overdraw(), 1.05);
        } else {
            EXPECT_GT(renderer.LastFrame().Overdraw(), 1.5);
        }
    }
}

// An opaque panel narrower than the frame: what lies behind it is left out, what lies around it is drawn; one
// too small to be worth cutting around hides nothing.
TEST(Overdraw, WhatAnOpaquePanelCoversIsNotDrawn) {
    struct Case {
        const char* name;
        Rect panel;
        double overdraw;
    };
    const Case cases[] = {
        {"a panel: the rows of its rounded corners are drawn under it",
         {{240, 160}, {1040, 560}},
         1 + 800.0 * 48 / (1280 * 720)},
        {"a small card", {{240, 160}, {340, 260}}, 1 + 100.0 * 100 / (1280 * 720)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Paint::Solid(Color::FromRgb(0x204060)));
        list.FillRect({DrawSpace::Screen, 1}, c.panel, Paint::Solid(Color::FromRgb(0xF8F8F8)), 24);
        Tests::RecordingDevice device;
        DrawListRenderer renderer;
        renderer.Render(list, device);
        EXPECT_NEAR(renderer.LastFrame().Overdraw(), c.overdraw, 0.01);
    }
}
