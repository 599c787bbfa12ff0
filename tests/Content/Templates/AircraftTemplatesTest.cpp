/*
 * Puts the aircraft with ids 1 to 10 on a strip and checks how their shapes sit over the runway,
 * first at rest and then pitched nose-up. The fixture registers the content, and each run then
 * makes its own engine before its flight, so nothing settles or moves on behalf of another id. A
 * last case lines up all ten by the extents of their hull outlines and saves a picture.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Layers.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Data/AircraftLibrary.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Content::Scenes;
using Engine::Vec2;

namespace {

constexpr int FleetIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The lowest world y of the aircraft's body colliders (the hull, on "Plane").
float LowestHullPoint(const Source::Aircrafts::VehicleController& aircraft) {
    // Starts higher than any hull, so the first collider on the layer replaces it.
    float lowest = 1e9f;
    const int plane = Engine::Layers::NameToLayer("Plane");
    for (const auto& collider : aircraft.GetSceneObject().GetComponentsInChildren<Engine::Collider>()) {
        if (collider->GetSceneObject().GetLayer() == plane) {
            lowest = std::min(lowest, collider->Bounds().min.y);
        }
    }
    return lowest;
}

class FleetOnTheRunway : public ::testing::TestWithParam<int> {
protected:
    FleetOnTheRunway() { Content::RegisterContent(); }
};

} // namespace

// Spawned at the origin, every aircraft settles on its wheels, level, with its body clear of the runway.
TEST_P(FleetOnTheRunway, RestsOnItsWheelsAtTheOrigin) {
    Tests::LogCapture logs;
    Tests::HeadlessEngine engine;
    auto flight = StripFlight::SetUp(GetParam());
    engine.StepSeconds(1.1); // the brakes come on a second after the spawn
    auto& bcm = *flight.aircraft->Bcm();
    const Vec2 at = flight.aircraft->GetSceneObject().GetPosition();
    EXPECT_NEAR(at.y, 0, 0.02f);
    EXPECT_NEAR(at.x, 0, 0.02f);
    EXPECT_LT(std::abs(bcm.BodyUpOrientation()), 0.1f);
    EXPECT_TRUE(flight.aircraft->IsGrounded()) << "the wheels ground it";
    EXPECT_TRUE(flight.aircraft->BrakesEngaged()) << "a parked aircraft stands braked";
    EXPECT_GT(LowestHullPoint(*flight.aircraft), 0.0f) << "only the wheels touch";
    EXPECT_FALSE(flight.aircraft->FlightTracker()->HasCrashed());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

// Rotated 12 degrees nose-up about its main wheel, no aircraft scrapes its tail.
TEST_P(FleetOnTheRunway, ClearsTheRunwayTwelveDegreesNoseUp) {
    Tests::HeadlessEngine engine;
    auto flight = StripFlight::SetUp(GetParam());
    auto& root = flight.aircraft->GetSceneObject();
    const auto tuning = flight.aircraft->VehicleData()->Template();
    const Vec2 pivot{tuning->geometry.wheels.front().x, 0};
    constexpr float Degrees = 12;
    const Vec2 turned = Vec2(0, 0) - pivot;
    const float radians = Degrees * 0.0174533f;
    // Turning about the wheel also moves the aircraft's origin, so the root needs a new position
    // as well as an angle. With the wheel at x = 1 the origin goes to x = 1 - cos 12° = 0.022 and
    // y = -sin 12° = -0.208.
    const Vec2 origin = pivot + Vec2(turned.x * std::cos(radians) - turned.y * std::sin(radians),
                                     turned.x * std::sin(radians) + turned.y * std::cos(radians));
    // Paused before the pose is set, so that the frame stepped below measures this pose and not
    // one the simulation has moved on.
    flight.aircraft->PauseSimulation(true);
    root.SetPose(origin + Vec2(0, 0.001f), Degrees);
    engine.StepFrames(1);
    EXPECT_NEAR(flight.aircraft->Bcm()->BodyUpOrientation(), std::sin(radians), 1e-3f);
    EXPECT_GT(LowestHullPoint(*flight.aircraft), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Fleet, FleetOnTheRunway, ::testing::ValuesIn(FleetIds),
                         [](const auto& aircraft) { return "Aircraft" + std::to_string(aircraft.param); });

// Kept for a person to look at (artefacts/Fleet.png): the ten aircraft parked nose to tail on the strip.
TEST(FleetOnTheStrip, ParkedFleetScreenshotOffscreen) {
    Tests::LogCapture logs;
    Content::RegisterContent();
    Engine::HeadlessDriver driver;
    auto options = Tests::OffscreenOptions();
    options.landscapeSize = {2400, 400};
    auto platform = Engine::Platform::Create(options);
    driver.Loop().AddSystem(*platform);

    auto flight = StripFlight::SetUp(1);
    constexpr float FirstTail = -55;
    float x = FirstTail;
    auto library = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
    for (int id : {1, 2, 8, 4, 3, 5, 10, 7, 9, 6}) {
        auto data = library->GetById(id);
        const auto& geometry = data->Template()->geometry;
        float nose = -1e9f, tail = 1e9f;
        for (const auto& outline : geometry.hull) {
            for (Vec2 p : outline) {
                nose = std::max(nose, p.x);
                tail = std::min(tail, p.x);
            }
        }
        // x holds the place for this tail, and the tail is measured from the aircraft's origin. A
        // hull from -10 to 12 with x at -55 gets its origin at -45, and the next tail goes to -45
        // + 12 + 4 = -29.
        x -= tail;
        // SetUp has already spawned aircraft 1, so it is moved into its place while the others are
        // spawned there.
        if (id == 1) {
            flight.aircraft->GetSceneObject().SetPosition({x, 0});
        } else {
            flight.world->SpawnActor<Source::Aircrafts::VehicleController>(*data->SpawnTemplate(), {x, 0}, 0);
        }
        x += nose + 4;
    }
    auto camera = Engine::SceneObject::Create("Main Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    const float halfWidth = (x - FirstTail) / 2 + 2;
    // The half width is scaled by the picture's 400 : 2400 shape, so the whole row fits across: a
    // half width of 120 gives 20.
    lens->SetOrthographicSize(halfWidth * 400 / 2400);
    camera->SetPosition({(x + FirstTail) / 2, halfWidth * 400 / 2400 - 4});
    driver.StepFrames(30);
    driver.Loop().SetHeadless(false);
    platform->RequestScreenshot("artefacts/Fleet.png");
    driver.StepFrames(1);
    EXPECT_TRUE(platform->LastScreenshotWritten());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
    // The platform is declared after the driver and so is destroyed first; it has to leave the
    // loop before that.
    driver.Loop().RemoveSystem(*platform);
}
