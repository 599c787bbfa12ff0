#include "Engine/Render/DrawListRenderer.h"

#include "tests/Engine/Render/RecordingDevice.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <span>

using namespace Engine;

namespace {

Rect Bounds(const Mesh& mesh, bool visibleOnly = true) {
    Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const Vertex& v : mesh.vertices) {
        if (!visibleOnly || v.color.a > 0) {
            box = box.Encapsulated(v.position);
        }
    }
    return box;
}

// The fill colours in the order they were drawn, one entry per run of equal colour.
std::vector<float> RedsInDrawOrder(const Tests::RecordingDevice& device) {
    std::vector<float> reds;
    for (const auto& batch : device.batches) {
        for (const Vertex& v : batch.mesh.vertices) {
            if (reds.empty() || reds.back() != v.color.r) {
                reds.push_back(v.color.r);
            }
        }
    }
    return reds;
}

Paint Red(float r) {
    return Paint::Solid(Color(r, 0, 0));
}

} // namespace

TEST(DrawListRenderer, DrawsWorldByLayerAndOrderThenScreen) {
    DrawList list;
    Rect box{{0, 0}, {1, 1}};
    list.FillRect({DrawSpace::Screen, -50, 0}, box, Red(0.9f));
    list.FillRect({DrawSpace::World, 2, 0}, box, Red(0.5f));
    list.FillRect({DrawSpace::World, 1, 5}, box, Red(0.3f));
    list.FillRect({DrawSpace::World, 1, -5}, box, Red(0.1f));
    list.FillRect({DrawSpace::World, 1, 5}, box, Red(0.4f)); // same place: after the one added first
    list.FillRect({DrawSpace::Screen, -60, 0}, box, Red(0.8f));
    Tests::RecordingDevice device;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    EXPECT_EQ(RedsInDrawOrder(device), (std::vector<float>{0.1f, 0.3f, 0.4f, 0.5f, 0.8f, 0.9f}));
    EXPECT_EQ(renderer.LastFrame().commands, 6);
    EXPECT_EQ(renderer.LastFrame().batches, 1) << "untextured shapes share one mesh";
}

TEST(DrawListRenderer, ATextureChangeStartsANewBatch) {
    DrawList list;
    list.FillCircle({}, {0, 0}, 1, Red(1));
    list.Image({}, "plane.png", {{0, 0}, {2, 1}});
    list.Image({}, "plane.png", {{3, 0}, {5, 1}});
    list.Image({}, "missing.png", {{3, 0}, {5, 1}});
    list.FillCircle({}, {0, 0}, 1, Red(1));
    Tests::RecordingDevice device;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    ASSERT_EQ(device.batches.size(), 3u);
    EXPECT_FALSE(device.batches[0].texture);
    EXPECT_EQ(device.batches[1].texture, TextureId{7});
    EXPECT_EQ(device.batches[1].mesh.indices.size(), 12u) << "two quads of one image";
    EXPECT_FALSE(device.batches[2].texture);
}

TEST(DrawListRenderer, WorldGoesThroughTheCameraAndScreenPixelsThroughThePixelScale) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        DrawList list;
        list.Camera().position = {100, 50};
        list.Camera().orthographicSize = 5;
        list.FillRect({}, {{100, 50}, {101, 51}}, Red(1));                 // one metre up and right of the centre
        list.FillRect({DrawSpace::Screen}, {{0, 0}, {10, 20}}, Red(0.5f)); // bottom-left corner
        Tests::RecordingDevice device;
        device.scale = scale;
        DrawListRenderer renderer;
        renderer.Render(list, device);
        ASSERT_EQ(device.batches.size(), 1u);
        Mesh world, screen;
        for (const Vertex& v : device.batches[0].mesh.vertices) {
            (v.color.r == 1 ? world : screen).vertices.push_back(v);
        }
        // 72 screen pixels per metre; device y runs down from the top. The soft edge fades outside.
        Rect w = Bounds(world);
        EXPECT_NEAR(w.min.x, 640 * scale, 1e-3f);
        EXPECT_NEAR(w.max.x, (640 + 72) * scale, 1e-3f);
        EXPECT_NEAR(w.min.y, (360 - 72) * scale, 1e-3f);
        Rect s = Bounds(screen);
        EXPECT_NEAR(s.max.y, 720 * scale, 1e-3f);
        EXPECT_NEAR(s.min.y, (720 - 20) * scale, 1e-3f);
        EXPECT_NEAR(s.max.x, 10 * scale, 1e-3f);
    }
}

TEST(DrawListRenderer, TextIsRenderedAtItsOnScreenSize) {
    DrawList list;
    list.Camera().orthographicSize = 5; // 72 pixels per metre
    list.Text({DrawSpace::World, 0, 0, Affine2::Scale({0.5f, 0.5f})}, {"WORLD", FontFace::SansBold, 2});
    list.Text({DrawSpace::Screen, 0, 0, Affine2::Translation({100, 100})},
              {"UI", FontFace::SansMono, 26, Color::White(), {0, 0}});
    list.Text({DrawSpace::World}, {"TINY", FontFace::Sans, 0.001f});
    Tests::RecordingDevice device;
    device.scale = 2;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    ASSERT_EQ(device.texts.size(), 2u) << "text under half a pixel is not drawn";
    EXPECT_EQ(device.texts[0].pixelSize, 144); // 2 m at half scale, 72 px/m, 2 device px per pixel
    EXPECT_EQ(device.texts[0].face, FontFace::SansBold);
    EXPECT_EQ(device.texts[1].pixelSize, 52);
    // The screen text's box starts at its anchor (pivot 0, 0), one em high, y down on the device.
    Rect box = Bounds(device.batches[1].mesh, false);
    EXPECT_FLOAT_EQ(box.min.x, 200);
    EXPECT_FLOAT_EQ(box.max.x, 200 + 52);
    EXPECT_FLOAT_EQ(box.max.y, 1440 - 200);
    EXPECT_FLOAT_EQ(box.min.y, 1440 - 200 - 52);
}

TEST(DrawListRenderer, SlotColoursTintOnlyTheirShapes) {
    auto sprite = std::make_shared<VectorSprite>(
        "Flag", std::vector<VectorShape>{
                    {FillShape{Path::Rectangle({{0, 0}, {1, 1}}), Paint::Solid(Color::White())}, ""},
                    {FillShape{Path::Rectangle({{0, 1}, {1, 2}}), Paint::Solid(Color::White())}, "livery"},
                });
    DrawList list;
    list.Sprite({}, sprite, Color(1, 1, 1, 0.5f), {{"livery", Color(0, 0, 1)}, {"other", Color(0, 1, 0)}});
    Tests::RecordingDevice device;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    ASSERT_EQ(device.batches.size(), 1u);
    int white = 0, blue = 0;
    for (const Vertex& v : device.batches[0].mesh.vertices) {
        if (v.color.a > 0) {
            EXPECT_FLOAT_EQ(v.color.a, 0.5f) << "the sprite's tint reaches every shape";
            (v.color.r == 1 ? white : blue) += 1;
            EXPECT_EQ(v.color.g, v.color.r);
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(blue, 0);
}

TEST(DrawListRenderer, TheLightTintsLitWorldShapesOnly) {
    DrawList list;
    list.SetWorldTint(Color(0.5f, 0.5f, 1));
    list.FillCircle({}, {0, 0}, 1, Paint::Solid(Color(1, 1, 1)));
    list.FillCircle({DrawSpace::World, 1, 0, {}, false}, {0, 0}, 1, Paint::Solid(Color(1, 0, 0)));
    list.FillCircle({DrawSpace::Screen, 2}, {0, 0}, 1, Paint::Solid(Color(0, 1, 0)));
    list.Add({DrawSpace::World, 3, 0, {}, false}, GlowShape{{0, 0}, {1, 1}, Color(0, 0, 1)});
    Tests::RecordingDevice device;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    std::vector<Color> seen;
    for (const Vertex& v : device.batches[0].mesh.vertices) {
        if (v.color.a > 0 && (seen.empty() || !(seen.back() == v.color))) {
            seen.push_back(v.color);
        }
    }
    EXPECT_EQ(seen, (std::vector<Color>{Color(0.5f, 0.5f, 1), Color(1, 0, 0), Color(0, 0, 1), Color(0, 1, 0)}));
}

TEST(DrawListRenderer, AMovedSpriteReusesItsTrianglesAndATurnedOneIsCutAnew) {
    auto sprite = std::make_shared<VectorSprite>(
        "Hull",
        std::vector<VectorShape>{{FillShape{Path::Rectangle({{-1, -0.5f}, {1, 0.5f}}, 0.3f),
                                            Paint::Linear({0, -0.5f}, Color::White(), {0, 0.5f}, Red(1).color)}}});
    DrawListRenderer renderer;
    auto draw = [&](Affine2 placement) {
        DrawList list;
        list.Camera().orthographicSize = 5;
        list.Sprite({DrawSpace::World, 0, 0, placement}, sprite);
        Tests::RecordingDevice device;
        renderer.Render(list, device);
        return device.batches.at(0).mesh;
    };
    Mesh first = draw(Affine2::Translation({1, 2}));
    Mesh moved = draw(Affine2::Translation({1.3f, 1.9f}));
    EXPECT_EQ(renderer.LastFrame().spritesKept, 1);
    renderer.SetCaching(false);
    Mesh fresh = draw(Affine2::Translation({1.3f, 1.9f}));
    renderer.SetCaching(true);
    ASSERT_EQ(moved.vertices.size(), fresh.vertices.size());
    EXPECT_EQ(moved.indices, fresh.indices);
    for (size_t i = 0; i < fresh.vertices.size(); ++i) {
        EXPECT_NEAR(moved.vertices[i].position.x, fresh.vertices[i].position.x, 1e-3f);
        EXPECT_NEAR(moved.vertices[i].position.y, fresh.vertices[i].position.y, 1e-3f);
        EXPECT_NEAR(moved.vertices[i].color.g, fresh.vertices[i].color.g, 1e-4f);
        EXPECT_EQ(moved.vertices[i].color.a, fresh.vertices[i].color.a);
    }
    draw(Affine2::TRS({1.3f, 1.9f}, 30, {1, 1}));
    EXPECT_EQ(renderer.LastFrame().spritesKept, 0);
    EXPECT_EQ(renderer.LastFrame().spritesTessellated, 1);
}

TEST(DrawListRenderer, MaterialEffectsOfASprite) {
    // A white-to-red gradient from the bottom, a scorch that follows a property.
    auto sprite = std::make_shared<VectorSprite>(
        "Sky",
        std::vector<VectorShape>{
            {FillShape{Path::Rectangle({{0, 0}, {1, 1}}), Paint::Linear({0, 0}, Color::White(), {0, 1}, Red(1).color)}},
            {FillShape{Path::Rectangle({{0.25f, 0.25f}, {0.75f, 0.75f}}), Paint::Solid(Color(0, 0, 1))},
             {},
             "_DamageAmount"}});
    auto colours = [&](SpriteShape shape) {
        DrawList list;
        list.Add({DrawSpace::Screen, 0, 0, Affine2::Scale({100, 100})}, std::move(shape));
        Tests::RecordingDevice device;
        DrawListRenderer().Render(list, device);
        std::vector<Color> out;
        for (const Vertex& v : device.batches.at(0).mesh.vertices) {
            if (v.color.a > 0) {
                out.push_back(v.color);
            }
        }
        return out;
    };
    auto hasBlue = [](const std::vector<Color>& cs, float alpha) {
        return std::any_of(cs.begin(), cs.end(),
                           [&](Color c) { return c.r == 0 && c.b == 1 && std::fabs(c.a - alpha) < 1e-4f; });
    };
    EXPECT_FALSE(hasBlue(colours({sprite}), 1)) << "unset: no damage";
    EXPECT_TRUE(hasBlue(colours({sprite, Color::White(), {}, {{"_DamageAmount", 1}}}), 1));
    EXPECT_TRUE(hasBlue(colours({sprite, Color::White(), {}, {{"_DamageAmount", 0.5f}}}), 0.5f));
    // Shifted the whole length, the gradient shows its end colour everywhere.
    for (Color c : colours({sprite, Color::White(), {}, {}, 1})) {
        EXPECT_EQ(c, Red(1).color);
    }
}

// Something opaque across the whole width, drawn later, hides what lies under it: those rows are not drawn.
TEST(DrawListRenderer, WhatALaterOpaqueBandCoversIsLeftOut) {
    auto tile = std::make_shared<VectorSprite>(
        "Tile", std::vector<VectorShape>{{FillShape{Path::Rectangle({{0, 0}, {320, 300}}), Red(0.2f)}}});
    struct Case {
        const char* name;
        Color panel;
        float panelWidth;
        bool tiles;
        bool hides;
        bool hidesBehind = hides; // only what lies behind the panel, not beside it
    };
    const Case cases[] = {
        {"an opaque panel", Color::FromRgb(0x1A1F26), 1280, false, true},
        {"a translucent one", Color::FromRgb(0x1A1F26, 0.9f), 1280, false, false},
        {"one short of the width: what lies beside it stays", Color::FromRgb(0x1A1F26), 1200, false, false, true},
        {"a strip of tiles side by side", Color::FromRgb(0x1A1F26, 0.5f), 1280, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Red(0.9f));
        if (c.tiles) {
            for (int i = 0; i < 4; ++i) {
                list.Sprite({DrawSpace::Screen, 1, 0, Affine2::Translation({320.0f * static_cast<float>(i), 0})}, tile);
            }
        }
        list.FillRect({DrawSpace::Screen, 2}, {{0, 0}, {c.panelWidth, 200}}, Paint::Solid(c.panel));
        Tests::RecordingDevice device;
        DrawListRenderer renderer;
        renderer.Render(list, device);
        // The backdrop's rows under the panel (device 520 to 720, y down) hold no corner of it when hidden.
        bool reachesUnder = false;
        for (const auto& batch : device.batches) {
            for (const Vertex& v : batch.mesh.vertices) {
                reachesUnder = reachesUnder || (v.color.r == 0.9f && v.position.y > 521 && v.position.y <= 720);
            }
        }
        EXPECT_EQ(reachesUnder, !c.hides);
        EXPECT_EQ(renderer.LastFrame().hiddenBands > 0, c.hidesBehind);
    }
}

// Whole triangles off the frame are not sent: a driver would process their corners, and a mesh with nothing
// on the frame would change its state for nothing. A shape reaching in keeps every triangle that does.
TEST(DrawListRenderer, WhatLiesWhollyOffTheFrameIsNotSent) {
    DrawList list;
    list.FillRect({DrawSpace::Screen}, {{2000, 100}, {2100, 200}}, Red(0.1f));
    Tests::RecordingDevice device;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    EXPECT_TRUE(device.batches.empty());

    list.FillRect({DrawSpace::Screen}, {{1200, 100}, {1400, 200}}, Red(0.2f));
    device.batches.clear();
    renderer.Render(list, device);
    ASSERT_EQ(device.batches.size(), 1u);
    const Mesh& mesh = device.batches[0].mesh;
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position;
        Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        EXPECT_LT(std::min({a.x, b.x, c.x}), 1280.0f);
        if (mesh.vertices[mesh.indices[i]].color.a > 0 && mesh.vertices[mesh.indices[i + 1]].color.a > 0 &&
            mesh.vertices[mesh.indices[i + 2]].color.a > 0) {
            area += std::fabs((b - a).Cross(c - a)) * 0.5f;
        }
    }
    EXPECT_NEAR(area, 200 * 100, 1e-2f) << "the straddling rectangle stays whole";
}

// Small round dots are copies of one kept disc. Needles with a hub each go as two batches, the needles' and the
// hubs' (each hub joins the earlier ones past needles it does not touch), and a run of dots (particles) joins too.
TEST(DrawListRenderer, DotsAmidShapesShareOneBatchOfTheDisc) {
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        float x = 100 + 50 * static_cast<float>(i);
        list.Add({DrawSpace::Screen}, FillShape{{{{x, 100}}, {{x + 2, 140}}, {{x + 4, 100}}}, Red(0.5f)});
        list.FillCircle({DrawSpace::Screen}, {x + 2, 100}, 4, Red(0.6f));
    }
    for (int i = 0; i < 20; ++i) {
        list.FillCircle({DrawSpace::Screen}, {300 + 10 * static_cast<float>(i), 300}, 3, Red(0.7f));
    }
    Tests::RecordingDevice device;
    device.makesTextures = true;
    device.prefersGeometry = true;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    ASSERT_EQ(device.batches.size(), 2u);
    EXPECT_FALSE(device.batches[0].texture) << "the needles";
    EXPECT_TRUE(device.batches[1].texture);
    EXPECT_EQ(device.batches[1].mesh.indices.size(), 23u * 6) << "hubs and the run of dots: a quad each";
}

// Room a layer leaves on a page is cleared and goes to the next layer that fits there; the page stays while
// others are on it.
TEST(DrawListRenderer, RoomALayerLeavesOnItsPageIsClearedAndUsedAgain) {
    auto layer = [](float red) {
        auto made = std::make_shared<CachedLayer>(Rect{{0, 0}, {40, 40}});
        made->Edit().FillRect({}, {{0, 0}, {40, 40}}, Red(red));
        made->Edit().Line({}, {0, 0}, {40, 40}, 2, Color::White()); // not a plain fill: kept as a picture
        return made;
    };
    auto a = layer(0.2f), b = layer(0.4f), c = layer(0.6f);
    Tests::RecordingDevice device;
    device.makesTextures = true;
    DrawListRenderer renderer;
    auto show = [&](std::vector<std::shared_ptr<CachedLayer>> shown) {
        DrawList list;
        for (size_t i = 0; i < shown.size(); ++i) {
            list.Layer({DrawSpace::Screen, 0, static_cast<int>(i)}, shown[i]);
        }
        device.targetDraws.clear();
        renderer.Render(list, device);
    };
    show({a, b});
    ASSERT_EQ(device.targetDraws.size(), 2u);
    Rect roomOfB = *device.targetDraws[1].area;
    bool cleared = false;
    for (int frame = 0; frame < 40; ++frame) { // b is let go
        show({a});
        cleared = cleared || (device.targetDraws.size() == 1 && *device.targetDraws[0].area == roomOfB);
    }
    EXPECT_TRUE(cleared) << "b's room cleared when it went";
    EXPECT_TRUE(device.released.empty()) << "the page stays for a";
    show({a, c});
    ASSERT_EQ(device.targetDraws.size(), 1u);
    EXPECT_EQ(*device.targetDraws[0].area, roomOfB);
}

// A batch may join an earlier one of its kind past others it does not touch (labels on a row of buttons: the
// buttons go as one batch, the labels as another), never past one it overlaps.
TEST(DrawListRenderer, DrawsThatDoNotOverlapJoinAnEarlierBatchOfTheirKind) {
    struct Case {
        const char* name;
        float step; // between buttons; less than a button's width makes each overlap the label before it
        size_t batches;
    };
    for (const Case& c : {Case{"apart", 150, 2}, Case{"overlapping", 30, 8}}) {
        DrawList list;
        for (int i = 0; i < 4; ++i) {
            float x = 100 + c.step * static_cast<float>(i);
            list.FillRect({DrawSpace::Screen, 0, 2 * i}, {{x, 100}, {x + 100, 140}}, Red(0.5f + 0.1f * i));
            list.Add({DrawSpace::Screen, 0, 2 * i + 1}, ImageShape{"label.png", {{x + 10, 110}, {x + 90, 130}}});
        }
        Tests::RecordingDevice device;
        DrawListRenderer renderer;
        renderer.Render(list, device);
        ASSERT_EQ(device.batches.size(), c.batches) << c.name;
        EXPECT_EQ(renderer.LastFrame().batches, static_cast<int>(c.batches)) << c.name;
        // Buttons in the order drawn, each label after its button, all four of each.
        float lastRed = 0;
        size_t labels = 0;
        for (size_t b = 0; b < device.batches.size(); ++b) {
            const auto& batch = device.batches[b];
            EXPECT_EQ(static_cast<bool>(batch.texture), b % 2 == 1) << c.name << " batch " << b;
            if (batch.texture) {
                labels += batch.mesh.indices.size() / 6;
                continue;
            }
            for (const Vertex& v : batch.mesh.vertices) {
                EXPECT_GE(v.color.r, lastRed - 1e-4f) << c.name;
                lastRed = v.color.r;
            }
        }
        EXPECT_EQ(labels, 4u) << c.name;
    }
}

// At a change of scene what the last frame did not show goes at once, but only from the device it belongs to.
TEST(DrawListRenderer, LetsGoAtOnceOfWhatTheLastFrameDidNotShow) {
    auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {40, 40}});
    layer->Edit().FillRect({}, {{0, 0}, {40, 40}}, Red(0.5f));
    layer->Edit().Line({}, {0, 0}, {40, 40}, 2, Color::White()); // not a plain fill: kept as a picture
    Tests::RecordingDevice device, other;
    device.makesTextures = true;
    DrawListRenderer renderer;
    DrawList list;
    list.Layer({DrawSpace::Screen}, layer);
    renderer.Render(list, device);
    renderer.LetGoOfUnused(device);
    EXPECT_TRUE(device.released.empty()) << "the last frame showed it";
    renderer.Render(DrawList{}, device);
    renderer.LetGoOfUnused(other);
    EXPECT_TRUE(device.released.empty());
    renderer.LetGoOfUnused(device);
    EXPECT_EQ(device.released.size(), 1u);
    renderer.Render(list, device);
    EXPECT_EQ(device.targetDraws.size(), 2u) << "drawn anew when it shows again";
}

// Small kept layers share a page: shown one after another they go as one batch, each drawn into its own area
// of the page and redrawn there alone when it changes; the page goes when the last of them does. A device that
// draws only into whole targets gives each layer its own.
TEST(DrawListRenderer, SmallKeptLayersShareAPage) {
    std::vector<std::shared_ptr<CachedLayer>> layers;
    for (int i = 0; i < 3; ++i) {
        auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {40, 40}});
        layer->Edit().FillRect({}, {{0, 0}, {40, 40}}, Red(0.2f * static_cast<float>(i + 1)));
        layer->Edit().Line({}, {0, 0}, {40, 40}, 2, Color::White()); // not a plain fill: kept as a picture
        layers.push_back(layer);
    }
    auto show = [&](DrawListRenderer& renderer, Tests::RecordingDevice& device) {
        DrawList list;
        for (int i = 0; i < 3; ++i) {
            list.Layer({DrawSpace::Screen, 0, i, Affine2::Translation({100.0f * static_cast<float>(i), 100})},
                       layers[static_cast<size_t>(i)]);
        }
        device.batches.clear();
        device.targetDraws.clear();
        renderer.Render(list, device);
        std::vector<const Tests::RecordingDevice::Batch*> shown;
        for (const auto& batch : device.batches) {
            if (batch.texture) {
                shown.push_back(&batch);
            }
        }
        return shown;
    };
    for (bool areas : {true, false}) {
        SCOPED_TRACE(areas ? "into areas" : "whole targets only");
        Tests::RecordingDevice device;
        device.makesTextures = true;
        device.drawsIntoAreas = areas;
        DrawListRenderer renderer;
        show(renderer, device);
        auto draws = device.targetDraws;
        ASSERT_EQ(draws.size(), 3u);
        auto shown = show(renderer, device); // kept: nothing drawn into a target
        EXPECT_TRUE(device.targetDraws.empty());
        ASSERT_EQ(shown.size(), areas ? 1u : 3u);
        if (!areas) {
            continue;
        }
        EXPECT_EQ(shown[0]->mesh.indices.size(), 3u * 6) << "three quads of one page";
        for (size_t i = 0; i < 3; ++i) {
            const auto& draw = draws[i];
            ASSERT_TRUE(draw.area);
            EXPECT_EQ(draw.target, shown[0]->texture);
            EXPECT_EQ(draw.area->Size(), Vec2(40, 40));
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(draw.area->Overlaps(*draws[j].area));
            }
        }
        Rect second = *draws[1].area;
        layers[1]->Edit().FillRect({}, {{0, 0}, {40, 40}}, Red(0.9f));
        show(renderer, device);
        ASSERT_EQ(device.targetDraws.size(), 1u) << "only the changed layer is drawn again";
        EXPECT_EQ(*device.targetDraws[0].area, second);
        EXPECT_TRUE(device.released.empty());
        for (int frame = 0; frame < 130; ++frame) {
            renderer.Render(DrawList{}, device);
        }
        EXPECT_EQ(device.released, std::vector<TextureId>{shown[0]->texture}) << "the page, once";
    }
    // Pages are few: past them, a layer has a target of its own.
    Tests::RecordingDevice device;
    device.makesTextures = true;
    DrawListRenderer renderer;
    DrawList list;
    std::vector<std::shared_ptr<CachedLayer>> many;
    for (int i = 0; i < 120; ++i) { // four pages hold 100 of these
        auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {200, 200}});
        layer->Edit().Line({}, {0, 0}, {200, 200}, 2, Color::White());
        list.Layer({DrawSpace::Screen, 0, i}, layer);
        many.push_back(layer);
    }
    renderer.Render(list, device);
    size_t intoAreas = 0, whole = 0;
    std::vector<TextureId> pagesUsed;
    for (const auto& draw : device.targetDraws) {
        (draw.area ? intoAreas : whole) += 1;
        if (draw.area && std::find(pagesUsed.begin(), pagesUsed.end(), draw.target) == pagesUsed.end()) {
            pagesUsed.push_back(draw.target);
        }
    }
    EXPECT_EQ(pagesUsed.size(), 4u);
    EXPECT_EQ(intoAreas + whole, 120u);
    EXPECT_GT(whole, 0u);
}

// An inset's view: a kept picture handed the whole world. What lies wholly outside it is not sent into it, its
// later opaque bands hide what lies under them as on the frame, and the frame's own bands stay the frame's.
TEST(DrawListRenderer, AKeptPictureIsDrawnOnlyWhereItShows) {
    auto inset = std::make_shared<CachedLayer>(Rect{{0, 0}, {320, 180}});
    DrawList& content = inset->Edit();
    content.FillRect({DrawSpace::World, 0}, {{0, 0}, {320, 180}}, Red(0.1f));       // the sky
    content.FillRect({DrawSpace::World, 1}, {{-5000, -40}, {5000, 80}}, Red(0.2f)); // ground wider than it
    content.FillCircle({DrawSpace::World, 2}, {900, 90}, 20, Red(0.3f));            // far right of it
    content.Polyline({DrawSpace::World, 2}, {{-400, 300}, {-300, 400}}, 4, Red(0.4f));
    DrawList list;
    list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Red(0.8f));
    list.Layer({DrawSpace::Screen, 1, 0, Affine2::Translation({900, 500})}, inset);
    list.FillRect({DrawSpace::Screen, 2}, {{0, 0}, {1280, 200}}, Paint::Solid(Color::FromRgb(0x1A1F26)));
    Tests::RecordingDevice device;
    device.makesTextures = true;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    ASSERT_EQ(device.targetDraws.size(), 1u);
    std::vector<float> drawn;
    bool skyUnderGround = false;
    for (const auto& batch : device.batches) {
        const Mesh& mesh = batch.mesh;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            if (std::find(drawn.begin(), drawn.end(), a.color.r) == drawn.end()) {
                drawn.push_back(a.color.r);
            }
            // Device rows run down: the ground covers the picture's rows 100 to 180.
            float middle = (a.position.y + mesh.vertices[mesh.indices[i + 1]].position.y +
                            mesh.vertices[mesh.indices[i + 2]].position.y) /
                           3;
            skyUnderGround = skyUnderGround || (a.color.r == 0.1f && !batch.texture && middle > 101 && middle < 179);
        }
    }
    for (float outside : {0.3f, 0.4f}) {
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), outside), 0) << outside;
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0.2f), 1);
    EXPECT_FALSE(skyUnderGround) << "the ground's band hides the sky behind it";
    EXPECT_EQ(renderer.LastFrame().hiddenBands, 2) << "the picture's band and the frame's panel";
    bool backdropUnderPanel = false;
    for (const auto& batch : device.batches) {
        for (const Vertex& v : batch.mesh.vertices) {
            backdropUnderPanel = backdropUnderPanel || (v.color.r == 0.8f && v.position.y > 521 && v.position.y <= 720);
        }
    }
    EXPECT_FALSE(backdropUnderPanel) << "the frame's band still hides what it covers";
}

// A picture shown at two sizes in one frame (a tile in the view and in an inset) keeps one texture for each and
// draws neither again; one whose size changes from frame to frame keeps only the one.
TEST(DrawListRenderer, APictureShownAtTwoSizesKeepsATextureForEach) {
    auto layer = std::make_shared<CachedLayer>(Rect{{0, 0}, {300, 300}});
    layer->Edit().FillRect({}, {{0, 0}, {300, 300}}, Red(0.5f));
    layer->Edit().Line({}, {0, 0}, {300, 300}, 2, Color::White()); // not a plain fill: kept as a picture
    Tests::RecordingDevice device;
    device.makesTextures = true;
    DrawListRenderer renderer;
    auto show = [&](std::vector<float> scales) {
        DrawList list;
        for (float scale : scales) {
            list.Layer({DrawSpace::Screen, 0, 0, Affine2::Scale({scale, scale})}, layer);
        }
        device.targetDraws.clear();
        renderer.Render(list, device);
        return device.targetDraws.size();
    };
    EXPECT_EQ(show({1, 1.375f}), 2u);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(show({1, 1.375f}), 0u) << "both kept";
    }
    EXPECT_TRUE(device.released.empty());
    const size_t made = device.texturesMade;
    for (int frame = 0; frame < 12; ++frame) {
        show({1 + 0.1f * static_cast<float>(frame)});
    }
    EXPECT_EQ(device.texturesMade - made, 11u) << "one at each new size but the first, which was kept";
    EXPECT_EQ(device.released.size(), 11u) << "the one before let go at each";
}

// A kept picture that one opaque fill covers whole (an inset's sky) needs no alpha fixed up after drawing, and is
// copied over the frame without blending unless its tint is translucent.
TEST(DrawListRenderer, APictureCoveredOpaqueAllOverIsCopiedWithoutBlending) {
    struct Case {
        const char* what;
        Rect background;
        Paint paint;
        float tintAlpha;
        bool opaqueTarget;
        bool opaqueCopy;
    };
    const Rect all{{0, 0}, {320, 180}};
    const Case cases[] = {
        {"covered", all, Red(0.1f), 1, true, true},
        {"covered, wider than it", {{-50, -50}, {400, 200}}, Red(0.1f), 1, true, true},
        {"covered, shown half see-through", all, Red(0.1f), 0.5f, true, false},
        {"a column left uncovered", {{0, 0}, {319, 180}}, Red(0.1f), 1, false, false},
        {"a see-through fill", all, Paint::Solid(Color(0.1f, 0, 0, 0.9f)), 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = std::make_shared<CachedLayer>(all);
        picture->Edit().FillRect({}, c.background, c.paint);
        picture->Edit().FillCircle({}, {100, 90}, 30, Paint::Solid(Color(0.2f, 0, 0, 0.5f)));
        DrawList list;
        list.FillRect({DrawSpace::Screen, 0}, {{0, 0}, {1280, 720}}, Red(0.8f));
        list.Layer({DrawSpace::Screen, 1, 0, Affine2::Translation({900, 500})}, picture,
                   Color::White().WithAlpha(c.tintAlpha));
        Tests::RecordingDevice device;
        device.makesTextures = true;
        DrawListRenderer renderer;
        renderer.Render(list, device);
        ASSERT_EQ(device.targetDraws.size(), 1u);
        EXPECT_EQ(device.targetDraws[0].opaque, c.opaqueTarget);
        const auto copy = std::find_if(device.batches.begin(), device.batches.end(), [&](const auto& batch) {
            return batch.texture == device.targetDraws[0].target;
        });
        ASSERT_NE(copy, device.batches.end());
        EXPECT_EQ(copy->mesh.opaque, c.opaqueCopy);
    }
}

// A dim over the whole frame shades what the frame holds, a kept picture's copy among them, once: the picture's own
// drawing is not shaded by the dims of the frame's commands that share its commands' places.
TEST(DrawListRenderer, AFramesDimShadesAKeptPictureOnce) {
    auto picture = std::make_shared<CachedLayer>(Rect{{0, 0}, {320, 180}});
    picture->Edit().FillRect({}, {{0, 0}, {320, 180}}, Red(0.4f));
    picture->Edit().FillCircle({}, {100, 90}, 30, Red(0.3f));
    DrawList list;
    list.Layer({DrawSpace::Screen, 0, 0, Affine2::Translation({900, 500})}, picture);
    list.FillRect({DrawSpace::Screen, 1}, {{0, 0}, {1280, 720}}, Paint::Solid(Color(0, 0, 0, 0.5f)));
    Tests::RecordingDevice device;
    device.makesTextures = true;
    DrawListRenderer renderer;
    renderer.Render(list, device);
    ASSERT_EQ(device.targetDraws.size(), 1u);
    std::vector<float> reds = RedsInDrawOrder(device);
    EXPECT_NE(std::find(reds.begin(), reds.end(), 0.4f), reds.end()) << "the picture's own colours";
    EXPECT_EQ(std::find(reds.begin(), reds.end(), 0.2f), reds.end());
}
