/*
 * Builds the outdoor backdrop in one pass: a constant table of drawings is placed first, then an
 * airliner with its name, smoke and lights, then the camera that tracks it. The trimmings are
 * child objects of the aircraft, so moving that one object carries them along. ScriptedFlight does
 * the moving, along fixed waypoints at a steady speed. The aircraft has to exist before the
 * camera, which takes it as its target.
 */
#include "Content/Scenes/CoastBackdrop.h"

#include "Content/Scenes/PlaceSprite.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Render/VirtualCamera.h"

#include <utility>

namespace Content::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;

// One row of the scenery table. Rows are filled by position, so the member order matters: a row
// that sets flipX has to spell out scale first, as the second runway threshold does with {1, 1}.
struct Placement {
    const char* sprite;
    const char* layer;
    Vec2 at;
    Vec2 scale{1, 1};
    bool flipX = false;
};

// Back to front within each layer. The airport sits on the shore, the sea to its left; the scenery reaches far
// enough right for the whole climb-out, and the sky's top colour is the camera's background above it.
constexpr Placement Scenery[] = {
    {"SkyDay", "Sky", {50, 30}, {600, 60}},
    {"CloudCluster", "Clouds", {-80, 36}, {0.9f, 0.9f}},
    {"CloudCluster", "Clouds", {-22, 40}, {1.1f, 1.1f}},
    {"CloudCluster", "Clouds", {42, 40}, {0.8f, 0.8f}},
    {"CloudCluster", "Clouds", {10, 31}, {0.5f, 0.45f}},
    {"CloudCluster", "Clouds", {95, 47}, {1.0f, 1.0f}},
    {"CloudCluster", "Clouds", {132, 35}, {0.6f, 0.55f}},
    {"CloudCluster", "Clouds", {178, 54}, {1.2f, 1.2f}},
    {"CloudCluster", "Clouds", {224, 41}, {0.7f, 0.7f}},
    {"HillFar", "FarHills", {-125, 0}, {1.0f, 0.7f}},
    {"HillFar", "FarHills", {-30, 0}, {1.2f, 0.9f}},
    {"HillFar", "FarHills", {70, 0}, {1.0f, 1.1f}},
    {"HillFar", "FarHills", {185, 0}, {1.3f, 1.0f}},
    {"HillGreen", "Hills", {62, 0}, {0.9f, 0.8f}},
    {"HillGreen", "Hills", {182, 0}, {1.1f, 0.9f}},
    {"SeaTile", "Sea", {-162, 0}},
    {"SeaTile", "Sea", {-62, 0}},
    {"GroundTile", "Ground", {38, 0}},
    {"GroundTile", "Ground", {138, 0}},
    {"GroundTile", "Ground", {238, 0}},
    {"ShoreLeft", "Ground", {-12, 0}},
    {"TerminalBuilding", "Buildings", {52, 0}},
    {"ControlTower", "Buildings", {32, 0}},
    {"RunwayThreshold", "Airport", {14, 0}},
    {"RunwayTile", "Airport", {54, 0}},
    {"RunwayTile", "Airport", {94, 0}},
    {"RunwayThreshold", "Airport", {134, 0}, {1, 1}, true},
};

// Low over the sea, climbing at 10 degrees through a point above the runway threshold (four seconds in),
// levelling off beyond the hills.
const std::vector<Vec2> ClimbOut{{-115, 4}, {-40, 9}, {12, 19}, {100, 34}, {200, 42}};
// The straight legs of ClimbOut add up to about 318 m, so at 32 m/s one loop takes roughly ten
// seconds; the first two legs, about 128 m, take the four seconds to the point above the
// threshold.
constexpr float ClimbOutSpeedMetresPerSecond = 32;

const Color Airline = Color::FromRgb(0xE5484D);

// PlaceSprite has no parameter for mirroring, so the flip is set on the renderer it returns.
void Place(const Engine::VectorSpriteRegistry& sprites, const Placement& placement) {
    PlaceSprite(sprites, placement.sprite, placement.layer, placement.at, placement.scale)->SetFlipX(placement.flipX);
}

void AddCallSign(const Ref<SceneObject>& aircraft) {
    auto name = SceneObject::Create("Call sign", aircraft);
    name->SetLocalPosition({-2.0f, 1.42f});
    auto text = name->AddComponent<Engine::TextRenderer>();
    text->text = "SKYVORA";
    text->face = Engine::FontFace::SansBold;
    text->size = 0.72f;
    text->color = Airline;
    text->SetSortingLayerName("Aircraft");
    text->SetSortingOrder(1);
}

// The trail hangs below the aircraft because ScriptedFlight looks through the object's children
// for trails to clear when the loop restarts; placed elsewhere, the smoke would draw a streak from
// the last waypoint back to the first.
void AddEngineTrail(const Ref<SceneObject>& aircraft) {
    auto exhaust = SceneObject::Create("Exhaust", aircraft);
    exhaust->SetLocalPosition({-0.6f, -2.72f});
    auto smoke = exhaust->AddComponent<Engine::TrailRenderer>();
    smoke->time = 0.9f;
    smoke->minVertexDistance = 0.5f;
    smoke->startWidth = 0.6f;
    smoke->endWidth = 3.6f;
    smoke->startColor = Color(0.96f, 0.97f, 0.98f, 0.85f);
    // The start colour with alpha 0, so the smoke fades out without changing its tint.
    smoke->endColor = Color(0.96f, 0.97f, 0.98f, 0);
    smoke->SetSortingLayerName("Effects");
}

void AddNavigationLights(const Ref<SceneObject>& aircraft) {
    // Seen from the left: the green starboard light on the far wing tip, the white one on the tail.
    for (auto [at, color] :
         {std::pair(Vec2{-8.7f, -2.6f}, Color(0.2f, 1, 0.3f)), std::pair(Vec2{-19.2f, 2.4f}, Color(1, 1, 1))}) {
        auto lamp = SceneObject::Create("Light", aircraft);
        lamp->SetLocalPosition(at);
        auto glow = lamp->AddComponent<Engine::Light2D>();
        glow->color = color.WithAlpha(0.8f);
        glow->radius = 1.4f;
        glow->SetSortingLayerName("Aircraft");
        glow->SetSortingOrder(2);
    }
}

void AddFollowCamera(const Ref<SceneObject>& target) {
    auto cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::MainCameraTag);
    cameraObject->AddComponent<Engine::Camera>()->backgroundColor = Color::FromRgb(0x7EC8F0);
    cameraObject->AddComponent<Engine::CameraDirector>();
    auto follow = SceneObject::Create("Follow camera");
    auto virtualCamera = follow->AddComponent<Engine::VirtualCamera>();
    virtualCamera->SetOrthographicSize(30);
    virtualCamera->SetFollow(target);
    follow->AddComponent<Engine::FramingFollower>()->trackedObjectOffset = {-4, 1};
}

} // namespace

CoastBackdrop BuildCoastBackdrop(const Engine::VectorSpriteRegistry& sprites) {
    for (const Placement& placement : Scenery) {
        Place(sprites, placement);
    }

    auto body = PlaceSprite(sprites, "AirlinerSide", "Aircraft", {}, {0.8f, 0.8f});
    body->SetSlotColor("livery", Airline);
    CoastBackdrop backdrop;
    backdrop.aircraft = body->GetSceneObject();
    // PlaceSprite names the object after its drawing, so it is renamed here.
    backdrop.aircraft->SetName("Aircraft");
    AddCallSign(backdrop.aircraft);
    AddEngineTrail(backdrop.aircraft);
    AddNavigationLights(backdrop.aircraft);
    backdrop.flight = backdrop.aircraft->AddComponent<ScriptedFlight>();
    // Waypoints go in before the flight is first used, as the curve sampled from them is kept and
    // later changes would have no effect. The speed is read afresh on each frame.
    backdrop.flight->waypoints = ClimbOut;
    backdrop.flight->speedMetresPerSecond = ClimbOutSpeedMetresPerSecond;

    AddFollowCamera(backdrop.aircraft);
    return backdrop;
}

} // namespace Content::Scenes
