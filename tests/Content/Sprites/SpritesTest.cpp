#include "Content/Sprites/Sprites.h"

#include "Engine/Platform/Platform.h"
#include "tests/Support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Sorting layers of the look scene, back to front.
enum Layer {
    Sky = -100,
    Clouds = -90,
    FarHills = -80,
    Hills = -30,
    Buildings = -25,
    Sea = -20,
    Ground = -10,
    Airport = 0,
    Effects = 8,
    Aircraft = 10
};

std::shared_ptr<const VectorSprite> Get(const VectorSpriteRegistry& sprites, const char* name) {
    auto sprite = sprites.Find(name);
    EXPECT_TRUE(sprite) << "no sprite " << name;
    return sprite;
}

void Place(DrawList& frame, const VectorSpriteRegistry& sprites, const char* name, int layer, Vec2 at,
           Vec2 scale = {1, 1}, float degrees = 0, std::vector<std::pair<std::string, Color>> slots = {}) {
    frame.Sprite({DrawSpace::World, layer, 0, Affine2::TRS(at, degrees, scale)}, Get(sprites, name), Color::White(),
                 std::move(slots));
}

// A climbing airliner over the coast: sky, clouds, far and near hills, sea, shore, runway, the
// aircraft with its airline's colour and name, its smoke trail, a flight-path line and a panel.
void DrawLookScene(DrawList& frame, const VectorSpriteRegistry& sprites) {
    CameraView& camera = frame.Camera();
    camera.position = {8, 20};
    camera.orthographicSize = 30;
    Rect view = camera.WorldRect();
    frame.SetClearColor(Color::FromRgb(0xDDF3FF));

    // The sky runs from the top of the view down to the horizon.
    Vec2 skySize{view.Size().x, view.max.y};
    Place(frame, sprites, "SkyDay", Sky, {camera.position.x, view.max.y * 0.5f}, skySize);
    Place(frame, sprites, "CloudCluster", Clouds, {-22, 40}, {1.1f, 1.1f});
    Place(frame, sprites, "CloudCluster", Clouds, {42, 40}, {0.8f, 0.8f});
    Place(frame, sprites, "CloudCluster", Clouds, {10, 31}, {0.5f, 0.45f});
    Place(frame, sprites, "HillFar", FarHills, {-30, 0}, {1.2f, 0.9f});
    Place(frame, sprites, "HillFar", FarHills, {70, 0}, {1.0f, 1.1f});
    Place(frame, sprites, "HillGreen", Hills, {62, 0}, {0.9f, 0.8f});
    Place(frame, sprites, "SeaTile", Sea, {-62, 0});
    Place(frame, sprites, "GroundTile", Ground, {38, 0});
    Place(frame, sprites, "GroundTile", Ground, {138, 0});
    Place(frame, sprites, "ShoreLeft", Ground, {-12, 0});
    Place(frame, sprites, "TerminalBuilding", Buildings, {52, 0});
    Place(frame, sprites, "ControlTower", Buildings, {32, 0});
    Place(frame, sprites, "RunwayThreshold", Airport, {14, 0});
    Place(frame, sprites, "RunwayTile", Airport, {54, 0});
    Place(frame, sprites, "RunwayTile", Airport, {94, 0});

    Color airline = Color::FromRgb(0xE5484D);
    Vec2 aircraftAt{12, 19};
    float pitch = 10;
    Affine2 aircraft = Affine2::TRS(aircraftAt, pitch, {0.8f, 0.8f});
    frame.Sprite({DrawSpace::World, Aircraft, 0, aircraft}, Get(sprites, "AirlinerSide"), Color::White(),
                 {{"livery", airline}});
    frame.Text({DrawSpace::World, Aircraft, 1, aircraft * Affine2::Translation({-2.0f, 1.42f})},
               {"SKYVORA", FontFace::SansBold, 0.72f, airline, {0.5f, 0.5f}});

    // Exhaust smoke from the engine, widening and fading behind.
    TrailShape trail;
    Vec2 back = Vec2{-1, 0}.Rotated(pitch);
    Vec2 engine = aircraft.Apply({-0.6f, -2.72f});
    for (int i = 0; i <= 24; ++i) {
        float t = static_cast<float>(i) / 24.0f;
        Vec2 wobble = Vec2{0, 1}.Rotated(pitch) * (0.4f * std::sin(t * 9.0f) * t);
        trail.points.push_back(
            {engine + back * (t * 34.0f) + wobble, 0.5f + 2.5f * t, Color::White().WithAlpha(0.75f * (1 - t))});
    }
    frame.Add({DrawSpace::World, Effects, 0}, std::move(trail));

    // The flight path ahead, as the cockpit's guide draws it.
    std::vector<Vec2> path;
    Vec2 nose = aircraft.Apply({19.5f, -0.55f});
    for (int i = 1; i <= 12; ++i) {
        float s = static_cast<float>(i) * 2.6f;
        path.push_back(nose + Vec2{1, 0}.Rotated(pitch - s * 0.12f) * s);
    }
    frame.Polyline({DrawSpace::World, Effects, 1}, path, 0.25f, Paint::Solid(Color::White().WithAlpha(0.8f)));

    // A panel in screen pixels, as the interface draws them.
    Vec2 screen = camera.screenSize;
    Rect panel{{32, screen.y - 32 - 84}, {32 + 330, screen.y - 32}};
    frame.FillRect({DrawSpace::Screen, 0, 0, Affine2::Translation({0, -4})}, panel,
                   Paint::Solid(Color::Black().WithAlpha(0.18f)), 24);
    frame.FillRect({DrawSpace::Screen, 0, 1}, panel, Paint::Solid(Color::White().WithAlpha(0.96f)), 24);
    frame.Text({DrawSpace::Screen, 0, 2, Affine2::Translation({panel.min.x + 26, panel.max.y - 30})},
               {"SKYVORA AIR", FontFace::SansBold, 26, Color::FromRgb(0x1B2430), {0, 0.5f}});
    frame.Text({DrawSpace::Screen, 0, 2, Affine2::Translation({panel.min.x + 26, panel.min.y + 26})},
               {"ALT 1250 FT   SPD 152 KT", FontFace::SansMono, 18, Color::FromRgb(0x2E7DF6), {0, 0.5f}});
}

} // namespace

TEST(Sprites, EveryDrawingLoadsWithAUniqueName) {
    Tests::LogCapture log;
    VectorSpriteRegistry sprites;
    ASSERT_TRUE(Content::Sprites::LoadInto(sprites));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a name is used twice";
    for (const char* name : {"AirlinerSide", "RunwayTile", "RunwayThreshold", "SkyDay", "SeaTile", "HillGreen",
                             "HillFar", "GroundTile", "ShoreLeft", "CloudCluster"}) {
        EXPECT_TRUE(sprites.Find(name)) << name;
    }
}

// Kept as an artefact for a person to look at (artefacts/LookScene.png beside the tests), not compared.
TEST(Sprites, LookSceneScreenshotOffscreen) {
    VectorSpriteRegistry sprites;
    ASSERT_TRUE(Content::Sprites::LoadInto(sprites));
    PlatformOptions options;
    options.kind = PlatformKind::Offscreen;
    options.audio = false;
    auto platform = Platform::Create(options);
    platform->PollInput();
    DrawLookScene(platform->Frame(), sprites);
    platform->RequestScreenshot("artefacts/LookScene.png");
    platform->Render();
    EXPECT_EQ(platform->LastScreenshotWritten(), true);
}
