#include "Engine/Platform/Platform.h"
#include "Engine/Platform/PngImage.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

// Screenshots of the offscreen back-end, checked pixel by pixel against what they must show. Screen space:
// pixels from the bottom-left; image rows run from the top, so row = 720 - y.

namespace {

constexpr Color Background = Color::FromRgb(0xFFFFFF);
constexpr Color Red = Color::FromRgb(0xE5484D);
constexpr Color Blue = Color::FromRgb(0x2E7DF6);
constexpr Color Green = Color::FromRgb(0x2EBD59);

bool Near(Color a, Color b, float tolerance = 2.5f / 255) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f})", c.r * 255, c.g * 255, c.b * 255);
}

struct Shot {
    Tests::TempDir dir;
    std::unique_ptr<Platform> platform = Platform::Create(Tests::OffscreenOptions());

    DrawList& Frame() {
        platform->Frame().SetClearColor(Background);
        return platform->Frame();
    }
    PngImage Take() {
        platform->RequestScreenshot(dir / "shot.png");
        platform->Render();
        EXPECT_EQ(platform->LastScreenshotWritten(), true);
        auto image = PngImage::Read(dir / "shot.png");
        EXPECT_TRUE(image.has_value());
        return image.value_or(PngImage{});
    }
};

/// The pixel whose centre is at screen (x + 0.5, y + 0.5).
Color Pixel(const PngImage& image, int x, int y) {
    return image.At(x, image.height - 1 - y);
}

std::shared_ptr<VectorSprite> Sprite(std::vector<VectorShape> shapes) {
    return std::make_shared<VectorSprite>("Test", std::move(shapes));
}

VectorShape Box(Rect rect, Color color, std::string opacityProperty = {}) {
    return {FillShape{Path::Rectangle(rect), Paint::Solid(color)}, {}, std::move(opacityProperty)};
}

} // namespace

TEST(DrawingScreenshot, ATiledStripRepeatsItsTileShiftedByTheOffset) {
    // A tile 100 x 50: red on its left half, blue on its right. A quarter tile of offset moves the pattern
    // 25 px left, so the strip starts with the last quarter of red.
    auto tile = Sprite({Box({{0, 0}, {50, 50}}, Red), Box({{50, 0}, {100, 50}}, Blue)});
    Shot shot;
    shot.Frame().Add({DrawSpace::Screen}, TiledShape{SpriteShape{tile}, Rect{{100, 100}, {500, 150}}, Vec2{0.25f, 0}});
    PngImage image = shot.Take();
    struct Expect {
        int x;
        Color color;
    } row[] = {{95, Background}, {105, Red},  {120, Red}, {130, Blue}, {170, Blue}, {180, Red},
               {230, Blue},      {330, Blue}, {380, Red}, {430, Blue}, {495, Red},  {505, Background}};
    for (const Expect& e : row) {
        for (int y : {102, 125, 147}) {
            Color got = Pixel(image, e.x, y);
            EXPECT_TRUE(Near(got, e.color)) << "x " << e.x << " y " << y << ": " << Describe(got);
        }
    }
    EXPECT_TRUE(Near(Pixel(image, 300, 155), Background)); // nothing spills above the strip
}

TEST(DrawingScreenshot, TextIsCutAtItsClipAndNothingShowsBeyond) {
    Shot shot;
    Rect clip{{0, 0}, {1280, 360}};
    // White "M"s on a dark band straddling the clip's top edge at y = 360.
    shot.Frame().FillRect({DrawSpace::Screen}, {{100, 300}, {900, 420}}, Paint::Solid(Color::Black()));
    DrawPlacement at{DrawSpace::Screen, 0, 1, Affine2::Translation({120, 400}), true, clip};
    shot.Frame().Text(at, {"MMMMMMMMMM", FontFace::SansBold, 100, Color::White(), {0, 1}});
    PngImage image = shot.Take();
    int litBelow = 0;
    for (int x = 120; x < 880; ++x) {
        for (int y = 361; y < 420; ++y) {
            ASSERT_TRUE(Near(Pixel(image, x, y), Color::Black())) << "text beyond the clip at " << x << ", " << y;
        }
        litBelow += Near(Pixel(image, x, 359), Color::White(), 0.1f) ? 1 : 0;
    }
    EXPECT_GT(litBelow, 100); // the cut letters reach right down to the clip's edge
}

TEST(DrawingScreenshot, AbuttingTilesJoinWithoutASeam) {
    // Joins on a pixel edge and between pixels, in screen and in world space (moved by a camera).
    Shot shot;
    DrawList& frame = shot.Frame();
    for (float join : {200.0f, 400.5f, 600.3f}) {
        float y = join - 100; // a row of tiles per join
        frame.FillRect({DrawSpace::Screen}, {{join - 100, y}, {join, y + 60}}, Paint::Solid(Green));
        frame.FillRect({DrawSpace::Screen}, {{join, y}, {join + 100, y + 60}}, Paint::Solid(Green));
    }
    frame.Camera().position = {0.37f, 0.11f};
    frame.Camera().orthographicSize = 3.6f; // 100 px a unit
    auto tile = Sprite({Box({{0, 0}, {1.33f, 0.5f}}, Green)});
    // Ground tiles with a dip in their top: not convex, cut differently from a box; a width that puts the
    // joins at different fractions of a pixel.
    constexpr float GroundWidth = 1.337f;
    auto ground = Sprite({{FillShape{{{{0, 0}},
                                      {{GroundWidth, 0}},
                                      {{GroundWidth, 0.5f}},
                                      {{1, 0.7f}},
                                      {{0.66f, 0.45f}},
                                      {{0.33f, 0.7f}},
                                      {{0, 0.5f}}},
                                     Paint::Solid(Green)}}});
    for (int i = 0; i < 3; ++i) {
        float at = static_cast<float>(i);
        frame.Sprite({DrawSpace::World, 0, 0, Affine2::Translation({-2.0f + 1.33f * at, -3.0f})}, tile);
        frame.Sprite({DrawSpace::World, 0, 0, Affine2::Translation({-2.0f + GroundWidth * at, -1.5f})}, ground);
    }
    // A soft shadow is nine stretched copies of one texture, its joins between pixels.
    constexpr Rect Shade{{700.7f, 420}, {1000.2f, 480}};
    frame.Add({DrawSpace::Screen}, ShadowShape{Shade, 10.3f, 27.6f, Color::Black().WithAlpha(0.5f)});
    PngImage image = shot.Take();
    Color band = Pixel(image, 850, 490); // above the box, where the shadow fades along y only
    for (float join : {Shade.min.x + 10.3f, Shade.max.x - 10.3f}) {
        for (int x = static_cast<int>(join) - 3; x <= static_cast<int>(join) + 3; ++x) {
            Color got = Pixel(image, x, 490);
            EXPECT_TRUE(Near(got, band, 4.0f / 255))
                << "seam in the shadow at x " << x << ": " << Describe(got) << " against " << Describe(band);
        }
    }
    for (int join : {200, 400, 600}) {
        for (int x = join - 3; x <= join + 3; ++x) {
            Color got = Pixel(image, x, join - 70);
            EXPECT_TRUE(Near(got, Green))
                << "seam at x " << x << " beside the join at " << join << ": " << Describe(got);
        }
    }
    // World joins at x = -2 + 1.33 i units from the camera at 0.37: screen 640 + 100 (x - 0.37).
    for (auto [y, width] : {std::pair(-3.0f, 1.33f), std::pair(-1.5f, GroundWidth)}) {
        for (int i = 1; i < 3; ++i) {
            int join = static_cast<int>(std::floor(640 + 100 * (-2.0f + width * static_cast<float>(i) - 0.37f)));
            for (int x = join - 2; x <= join + 2; ++x) {
                Color got = Pixel(image, x, 360 + static_cast<int>(100 * (y + 0.25f - 0.11f)));
                EXPECT_TRUE(Near(got, Green))
                    << "seam at world join " << i << " of the row at " << y << ", x " << x << ": " << Describe(got);
            }
        }
    }
}

TEST(DrawingScreenshot, ASparseTiledStripShowsItsShapesOnceAndStopsAtItsEdge) {
    // A tile 100 x 100 with little in it: a red box, and two half-clear blue boxes over one another, their
    // overlap as dark as the sprite itself draws it (blended once, not once per copy). Unseen corner dots make
    // the repeat the whole tile.
    const Color halfBlue = Blue.WithAlpha(0.5f);
    auto tile = Sprite({Box({{20, 20}, {30, 30}}, Red),
                        Box({{60, 60}, {80, 80}}, halfBlue),
                        Box({{70, 70}, {90, 90}}, halfBlue),
                        {EllipseShape{{0, 0}, {0.001f, 0.001f}, Paint::Solid(Red.WithAlpha(0))}},
                        {EllipseShape{{100, 100}, {0.001f, 0.001f}, Paint::Solid(Red.WithAlpha(0))}}});
    Shot shot;
    // Three columns, the third cut at x 325 through its red box; the sprite once beside it to compare.
    shot.Frame().Add({DrawSpace::Screen}, TiledShape{SpriteShape{tile}, Rect{{100, 100}, {325, 300}}, Vec2{}});
    shot.Frame().Add({DrawSpace::Screen, 0, 0, Affine2::Translation({600, 100})}, SpriteShape{tile});
    PngImage image = shot.Take();
    for (auto [x, y] : {std::pair(125, 125), std::pair(225, 225), std::pair(322, 125)}) {
        EXPECT_TRUE(Near(Pixel(image, x, y), Red)) << x << ", " << y << ": " << Describe(Pixel(image, x, y));
    }
    for (auto [x, y] : {std::pair(150, 150), std::pair(327, 125), std::pair(350, 250), std::pair(125, 305)}) {
        EXPECT_TRUE(Near(Pixel(image, x, y), Background)) << x << ", " << y << ": " << Describe(Pixel(image, x, y));
    }
    for (auto [x, y] : {std::pair(65, 65), std::pair(75, 75), std::pair(85, 85)}) {
        for (int column : {0, 100}) {
            Color copied = Pixel(image, 100 + column + x, 100 + y);
            Color drawn = Pixel(image, 600 + x, 100 + y);
            EXPECT_TRUE(Near(copied, drawn, 4.0f / 255))
                << column + x << ", " << y << ": " << Describe(copied) << " drawn " << Describe(drawn);
        }
    }
    // Only where the tiles hold something is drawn: far less than the strip's 225 x 200.
    EXPECT_LT(shot.platform->LastRender().pixelsDrawn, 0.4 * 225 * 200);
}

TEST(DrawingScreenshot, WhatEndsAtTheFramesEdgeIsPaintedToItsLastColumn) {
    // Starting between pixels: a strip of copied tiles and a plain box, both running to the right edge.
    Shot shot;
    auto tile = Sprite({Box({{0, 0}, {100, 50}}, Red)});
    shot.Frame().Add({DrawSpace::Screen},
                     TiledShape{SpriteShape{tile}, Rect{{900.4f, 100}, {1280, 150}}, Vec2{0.37f, 0}});
    shot.Frame().FillRect({DrawSpace::Screen}, {{1000.6f, 200}, {1280, 250}}, Paint::Solid(Blue));
    PngImage image = shot.Take();
    for (auto [y, color] : {std::pair(125, Red), std::pair(225, Blue)}) {
        for (int x : {1260, 1278, 1279}) {
            EXPECT_TRUE(Near(Pixel(image, x, y), color))
                << "x " << x << " y " << y << ": " << Describe(Pixel(image, x, y));
        }
    }
}

TEST(DrawingScreenshot, DamageShapesShowAsTheMaterialPropertySays) {
    Tests::HeadlessEngine engine;
    // A white hull with a dark scorch that follows "_DamageAmount".
    auto hull = Sprite({Box({{-1, -0.5f}, {1, 0.5f}}, Color::FromRgb(0xF4F6F8)),
                        Box({{-0.5f, -0.25f}, {0.5f, 0.25f}}, Color::FromRgb(0x1A1F26), "_DamageAmount")});
    auto renderer = engine.Create("Hull")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(hull);
    struct Case {
        float damage;
        Color middle;
    } cases[] = {{0, Color::FromRgb(0xF4F6F8)}, {1, Color::FromRgb(0x1A1F26)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        renderer->GetMaterial().SetFloat("_DamageAmount", c.damage);
        Shot shot;
        shot.Frame().Camera().orthographicSize = 3.6f;
        renderer->Draw(shot.Frame(), {});
        PngImage image = shot.Take();
        EXPECT_TRUE(Near(Pixel(image, 640, 360), c.middle)) << Describe(Pixel(image, 640, 360));
        EXPECT_TRUE(Near(Pixel(image, 640 - 80, 360), Color::FromRgb(0xF4F6F8))); // the hull round the scorch
        EXPECT_TRUE(Near(Pixel(image, 640 - 120, 360), Background));
    }
}

TEST(DrawingScreenshot, AKeptLayerIsDrawnOnceAndShownUntilItChanges) {
    auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {200, 100}});
    layer->Edit().FillRect({}, {{0, 0}, {100, 100}}, Paint::Solid(Red));
    layer->Edit().FillRect({}, {{100, 0}, {200, 100}}, Paint::Solid(Blue.WithAlpha(0.5f)));
    layer->Edit().Line({}, {10, 10}, {90, 10}, 4, Color::Black()); // more than a few plain fills: kept
    Shot shot;
    auto frame = [&] {
        shot.Frame().Layer({DrawSpace::Screen, 0, 0, Affine2::Translation({300, 300})}, layer);
        return shot.Take();
    };
    // Half-transparent blue over white, as if drawn straight onto the frame.
    Color halfBlue = Color::Lerp(Background, Blue, 0.5f);
    for (int redraws : {1, 0}) {
        PngImage image = frame();
        EXPECT_EQ(shot.platform->LastRender().layersDrawn, redraws);
        EXPECT_TRUE(Near(Pixel(image, 350, 350), Red)) << Describe(Pixel(image, 350, 350));
        EXPECT_TRUE(Near(Pixel(image, 450, 350), halfBlue, 4.0f / 255)) << Describe(Pixel(image, 450, 350));
        EXPECT_TRUE(Near(Pixel(image, 510, 350), Background));
    }
    layer->Edit().Clear();
    layer->Edit().FillRect({}, {{0, 0}, {200, 100}}, Paint::Solid(Green));
    layer->Edit().Line({}, {10, 10}, {90, 10}, 4, Color::Black());
    PngImage image = frame();
    EXPECT_EQ(shot.platform->LastRender().layersDrawn, 1);
    EXPECT_TRUE(Near(Pixel(image, 350, 350), Green));
}

// A kept picture covered opaque all over is copied over the frame as it is: what it holds blends within it, not with
// what lies beneath; shown half see-through it blends; and once it is no longer covered its clear parts show the frame.
TEST(DrawingScreenshot, AnOpaqueKeptPictureCoversTheFrameUntilItIsNoLongerOpaque) {
    auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {200, 100}});
    auto draw = [&](bool covered) {
        DrawList& content = layer->Edit();
        content.Clear();
        if (covered) {
            content.FillRect({}, {{0, 0}, {200, 100}}, Paint::Solid(Green));
        }
        content.FillRect({}, {{0, 0}, {100, 100}}, Paint::Solid(Blue.WithAlpha(0.5f)));
        content.Line({}, {10, 10}, {90, 10}, 4, Color::Black()); // more than a few plain fills: kept
    };
    Shot shot;
    auto frame = [&](float alpha) {
        DrawList& list = shot.Frame();
        list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Paint::Solid(Red));
        list.Layer({DrawSpace::Screen, 1, 0, Affine2::Translation({300, 300})}, layer, Color::White().WithAlpha(alpha));
        return shot.Take();
    };
    auto expect = [](const PngImage& image, int x, Color color) {
        EXPECT_TRUE(Near(Pixel(image, x, 350), color, 4.0f / 255)) << x << ": " << Describe(Pixel(image, x, 350));
    };
    draw(true);
    PngImage image = frame(1);
    expect(image, 350, Color::Lerp(Green, Blue, 0.5f));
    expect(image, 450, Green);
    expect(image, 510, Red);
    image = frame(0.5f);
    expect(image, 350, Color::Lerp(Red, Color::Lerp(Green, Blue, 0.5f), 0.5f));
    expect(image, 450, Color::Lerp(Red, Green, 0.5f));
    draw(false);
    image = frame(1);
    EXPECT_EQ(shot.platform->LastRender().layersDrawn, 1);
    expect(image, 350, Color::Lerp(Red, Blue, 0.5f));
    expect(image, 450, Red);
}

// Small kept layers may share one picture. Each shows only its own content: what one's shapes reach beyond its
// bounds, and redrawing one, leave the others as they were.
TEST(DrawingScreenshot, KeptLayersSideBySideKeepToThemselves) {
    std::vector<std::shared_ptr<CachedLayer>> layers;
    for (Color color : {Red, Blue, Green}) {
        auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {60, 60}});
        layer->Edit().FillRect({}, {{-200, -200}, {260, 260}}, Paint::Solid(color)); // far past its bounds
        layer->Edit().Line({}, {10, 10}, {50, 10}, 4, Color::Black());               // more than a few plain fills
        layers.push_back(layer);
    }
    Shot shot;
    auto frame = [&] {
        for (size_t i = 0; i < layers.size(); ++i) {
            Vec2 at{200 + 100 * static_cast<float>(i), 300};
            shot.Frame().Layer({DrawSpace::Screen, 0, 0, Affine2::Translation(at)}, layers[i]);
        }
        return shot.Take();
    };
    auto check = [&](const PngImage& image, std::vector<Color> colors) {
        for (size_t i = 0; i < colors.size(); ++i) {
            int x = 200 + 100 * static_cast<int>(i);
            for (auto [dx, dy] : {std::pair{2, 2}, std::pair{30, 40}, std::pair{57, 57}}) {
                EXPECT_TRUE(Near(Pixel(image, x + dx, 300 + dy), colors[i]))
                    << "layer " << i << " at " << dx << "," << dy << ": " << Describe(Pixel(image, x + dx, 300 + dy));
            }
            EXPECT_TRUE(Near(Pixel(image, x + 62, 330), Background)) << "nothing beyond layer " << i;
        }
    };
    check(frame(), {Red, Blue, Green});
    layers[1]->Edit().Clear();
    layers[1]->Edit().FillRect({}, {{0, 0}, {60, 60}}, Paint::Solid(Red));
    layers[1]->Edit().Line({}, {10, 10}, {50, 10}, 4, Color::Black());
    PngImage image = frame();
    EXPECT_EQ(shot.platform->LastRender().layersDrawn, 1);
    check(image, {Red, Red, Green});
}

TEST(DrawingScreenshot, ChangingReadoutsShareOneTextureAndShowOnlyThemselves) {
    // Three readouts that change every frame: their texts share one texture (one batch), and room left by old
    // digits is used again without a trace of them.
    Shot shot;
    auto frame = [&](int f) {
        DrawList& list = shot.platform->Frame();
        list.SetClearColor(Color::Black());
        for (int i = 0; i < 3; ++i) {
            DrawPlacement at{DrawSpace::Screen, 0, i, Affine2::Translation({100 + 300 * static_cast<float>(i), 380})};
            list.Text(at, {fmt::format("{:05d}", 7 * f + 1000 * i), FontFace::SansMono, 24, Color::White(), {0, 1}});
        }
    };
    for (int f = 0; f < 150; ++f) {
        frame(f);
        shot.platform->Render();
    }
    frame(150);
    PngImage image = shot.Take();
    EXPECT_EQ(shot.platform->LastRender().batches, 1);
    for (int i = 0; i < 3; ++i) {
        int x0 = 100 + 300 * i;
        int lit = 0;
        for (int x = x0 - 40; x < x0 + 260; ++x) {
            for (int y = 305; y < 415; ++y) {
                bool inside = x >= x0 && x < x0 + 90 && y > 345 && y <= 380;
                bool white = !Near(Pixel(image, x, y), Color::Black(), 0.05f);
                lit += inside && white ? 1 : 0;
                if (!inside) {
                    ASSERT_FALSE(white) << "readout " << i << " shows something at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(lit, 150) << "readout " << i;
    }
}
