#include "Content/Sprites/Sprites.h"

#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

std::shared_ptr<const VectorSprite> Get(const VectorSpriteRegistry& sprites, const char* name) {
    auto sprite = sprites.Find(name);
    EXPECT_TRUE(sprite) << "no sprite " << name;
    return sprite;
}

Ref<SpriteRenderer> Place(const VectorSpriteRegistry& sprites, const char* name, const char* layer, Vec2 at,
                          Vec2 scale = {1, 1}, const Ref<SceneObject>& parent = nullptr) {
    auto object = SceneObject::Create(name, parent);
    object->SetLocalPosition(at);
    object->SetLocalScale(scale);
    auto renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Get(sprites, name));
    renderer->SetSortingLayerName(layer);
    return renderer;
}

// The interface's panel over the world, in screen pixels.
struct Panel : IDrawSource {
    void Draw(DrawList& list) override {
        Vec2 screen = list.Camera().screenSize;
        Rect panel{{32, screen.y - 32 - 84}, {32 + 330, screen.y - 32}};
        list.FillRect({DrawSpace::Screen, 0, 0, Affine2::Translation({0, -4})}, panel,
                      Paint::Solid(Color::Black().WithAlpha(0.18f)), 24);
        list.FillRect({DrawSpace::Screen, 0, 1}, panel, Paint::Solid(Color::White().WithAlpha(0.96f)), 24);
        list.Text({DrawSpace::Screen, 0, 2, Affine2::Translation({panel.min.x + 26, panel.max.y - 30})},
                  {"SKYVORA AIR", FontFace::SansBold, 26, Color::FromRgb(0x1B2430), {0, 0.5f}});
        list.Text({DrawSpace::Screen, 0, 2, Affine2::Translation({panel.min.x + 26, panel.min.y + 26})},
                  {"ALT 1250 FT   SPD 152 KT", FontFace::SansMono, 18, Color::FromRgb(0x2E7DF6), {0, 0.5f}});
    }
};

// A climbing airliner over the coast, made of scene objects: sky, clouds, far and near hills, sea,
// shore, runway, tower and terminal; the aircraft with its airline's colour and name, its engine's
// smoke trail and navigation lights; a flight-path line; a follow camera on the aircraft.
struct LookScene {
    Ref<SceneObject> aircraft;
    Ref<LineRenderer> flightPath;
    static constexpr float PitchDegrees = 10;
    static constexpr Vec2 Velocity{59.1f, 10.4f}; // metres per second along the pitch

    explicit LookScene(const VectorSpriteRegistry& sprites) {
        SortingLayers::Define({"Sky", "Clouds", "FarHills", "Hills", "Buildings", "Sea", "Ground", "Default", "Airport",
                               "Effects", "Aircraft"});
        Place(sprites, "SkyDay", "Sky", {0, 30}, {400, 60});
        Place(sprites, "CloudCluster", "Clouds", {-22, 40}, {1.1f, 1.1f});
        Place(sprites, "CloudCluster", "Clouds", {42, 40}, {0.8f, 0.8f});
        Place(sprites, "CloudCluster", "Clouds", {10, 31}, {0.5f, 0.45f});
        Place(sprites, "HillFar", "FarHills", {-30, 0}, {1.2f, 0.9f});
        Place(sprites, "HillFar", "FarHills", {70, 0}, {1.0f, 1.1f});
        Place(sprites, "HillGreen", "Hills", {62, 0}, {0.9f, 0.8f});
        Place(sprites, "SeaTile", "Sea", {-62, 0});
        Place(sprites, "GroundTile", "Ground", {38, 0});
        Place(sprites, "GroundTile", "Ground", {138, 0});
        Place(sprites, "ShoreLeft", "Ground", {-12, 0});
        Place(sprites, "TerminalBuilding", "Buildings", {52, 0});
        Place(sprites, "ControlTower", "Buildings", {32, 0});
        Place(sprites, "RunwayThreshold", "Airport", {14, 0});
        Place(sprites, "RunwayTile", "Airport", {54, 0});
        Place(sprites, "RunwayTile", "Airport", {94, 0});

        auto body = Place(sprites, "AirlinerSide", "Aircraft", {}, {0.8f, 0.8f});
        Color airline = Color::FromRgb(0xE5484D);
        body->SetSlotColor("livery", airline);
        aircraft = body->GetSceneObject();
        aircraft->SetName("Aircraft");
        aircraft->SetRotation(PitchDegrees);

        auto name = SceneObject::Create("Call sign", aircraft);
        name->SetLocalPosition({-2.0f, 1.42f});
        auto text = name->AddComponent<TextRenderer>();
        text->text = "SKYVORA";
        text->face = FontFace::SansBold;
        text->size = 0.72f;
        text->color = airline;
        text->SetSortingLayerName("Aircraft");
        text->SetSortingOrder(1);

        auto exhaust = SceneObject::Create("Exhaust", aircraft);
        exhaust->SetLocalPosition({-0.6f, -2.72f});
        auto smoke = exhaust->AddComponent<TrailRenderer>();
        smoke->time = 0.55f;
        smoke->minVertexDistance = 0.5f;
        smoke->startWidth = 0.6f;
        smoke->endWidth = 3.6f;
        smoke->startColor = Color(0.96f, 0.97f, 0.98f, 0.85f);
        smoke->endColor = Color(0.96f, 0.97f, 0.98f, 0);
        smoke->SetSortingLayerName("Effects");

        for (auto [at, color] :
             {std::pair(Vec2{-8.7f, -2.6f}, Color(0.2f, 1, 0.3f)), std::pair(Vec2{-19.2f, 2.4f}, Color(1, 1, 1))}) {
            auto lamp = SceneObject::Create("Light", aircraft);
            lamp->SetLocalPosition(at);
            auto glow = lamp->AddComponent<Light2D>();
            glow->color = color.WithAlpha(0.8f);
            glow->radius = 1.4f;
            glow->SetSortingLayerName("Aircraft");
            glow->SetSortingOrder(2);
        }

        auto guide = SceneObject::Create("Flight path");
        flightPath = guide->AddComponent<LineRenderer>();
        flightPath->startWidth = flightPath->endWidth = 0.25f;
        flightPath->startColor = Color::White().WithAlpha(0.85f);
        flightPath->endColor = Color::White().WithAlpha(0.2f);
        flightPath->SetSortingLayerName("Effects");

        auto cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromRgb(0xDDF3FF);
        cameraObject->AddComponent<CameraDirector>();
        auto follow = SceneObject::Create("Follow camera");
        auto virtualCamera = follow->AddComponent<VirtualCamera>();
        virtualCamera->SetOrthographicSize(30);
        virtualCamera->SetFollow(aircraft);
        follow->AddComponent<FramingFollower>()->trackedObjectOffset = {-4, 1};
    }

    // Where the aircraft is `seconds` before the picture, climbing to (12, 19).
    void FlyTo(float secondsBefore) {
        Vec2 at = Vec2{12, 19} - Velocity * secondsBefore;
        aircraft->SetPosition(at);
        std::vector<Vec2> path;
        Vec2 nose = aircraft->TransformPoint({19.5f, -0.55f});
        for (int i = 1; i <= 12; ++i) {
            float s = static_cast<float>(i) * 2.6f;
            path.push_back(nose + Vec2::Right().Rotated(PitchDegrees - s * 0.12f) * s);
        }
        flightPath->SetPoints(path);
    }
};

} // namespace

TEST(Sprites, EveryDrawingLoadsWithAUniqueName) {
    Tests::LogCapture log;
    VectorSpriteRegistry sprites;
    ASSERT_TRUE(Content::Sprites::LoadInto(sprites));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a name is used twice";
    for (const char* name : {"AirlinerSide", "RunwayTile", "RunwayThreshold", "TerminalBuilding", "ControlTower",
                             "SkyDay", "SeaTile", "HillGreen", "HillFar", "GroundTile", "ShoreLeft", "CloudCluster"}) {
        EXPECT_TRUE(sprites.Find(name)) << name;
    }
}

// Kept for a person to look at (artefacts/LookScene.png beside the tests), not compared.
TEST(Sprites, LookSceneScreenshotOffscreen) {
    Tests::LogCapture log;
    VectorSpriteRegistry sprites;
    ASSERT_TRUE(Content::Sprites::LoadInto(sprites));
    HeadlessDriver driver;
    PlatformOptions options;
    options.kind = PlatformKind::Offscreen;
    options.audio = false;
    auto platform = Platform::Create(options);
    Panel panel;
    platform->AddDrawSource(panel);
    driver.Loop().AddSystem(*platform);

    LookScene scene(sprites);
    constexpr int Frames = 40;
    for (int frame = 0; frame < Frames; ++frame) {
        scene.FlyTo(static_cast<float>(Frames - 1 - frame) / 60.0f);
        if (frame == Frames - 1) { // drawing in software is slow: only the frame of the picture is drawn
            driver.Loop().SetHeadless(false);
            platform->RequestScreenshot("artefacts/LookScene.png");
        }
        driver.StepFrames(1);
    }
    EXPECT_EQ(platform->LastScreenshotWritten(), true);
    EXPECT_GT(platform->LastRender().commands, 20);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    driver.Loop().RemoveSystem(*platform);
    SortingLayers::Reset();
}
