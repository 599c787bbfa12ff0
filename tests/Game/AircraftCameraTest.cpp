/*
 * Checks how an aircraft's own camera frames it and zooms, on a parked aircraft in a headless
 * engine. The fixture builds the strip and takes the camera, the framing adjuster and the zoom
 * instrument from the same aircraft, so each test can act on one and read the result from another.
 * Changes reach the cameras only as frames are stepped, so the tests step the engine between an
 * action and its check. The framing formula is called directly and needs no flight.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Gameplay/View/CameraComponent.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Camera/AircraftCameraAdjuster.h"
#include "Source/Aircrafts/Events/CameraEvents.h"
#include "Source/Aircrafts/Instruments/CameraZoomControls.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/ScreenDriver.h"

#include <cmath>
#include <gtest/gtest.h>

using Content::Scenes::StripFlight;
using Engine::Vec2;
using Source::Aircrafts::Camera::AircraftCameraAdjuster;
using Source::Aircrafts::Instruments::CameraZoomControls;

namespace {

// The starter parked on the strip with its cockpit, seen through its own follow camera.
class AircraftCamera : public ::testing::Test {
protected:
    // The content is registered before the strip is set up, and the camera's parts are then looked
    // up on the aircraft that the flight holds. Googletest's fatal assertions can't be used in a
    // constructor, so the tests check these refs themselves before using them.
    AircraftCamera() {
        Content::RegisterContent();
        flight = StripFlight::SetUp(1);
        engine.StepFrames(2);
        follow = flight.aircraft->GetSceneObject().Find("Follow Camera");
        camera = follow->GetComponent<Engine::VirtualCamera>();
        adjuster = follow->GetComponent<AircraftCameraAdjuster>();
        zoom = flight.aircraft->InstrumentCluster()->GetInstrument<CameraZoomControls>();
    }

    // Declared first because the driver takes a reference to it. Members are destroyed in reverse
    // order, so the engine also outlives the refs below.
    Tests::HeadlessEngine engine;
    Tests::ScreenDriver driver{engine};
    StripFlight flight;
    Engine::Ref<Engine::SceneObject> follow;
    Engine::Ref<Engine::VirtualCamera> camera;
    Engine::Ref<AircraftCameraAdjuster> adjuster;
    Engine::Ref<CameraZoomControls> zoom;
};

TEST_F(AircraftCamera, TheMainCameraFollowsTheAircraftAndKeepsItAboveTheCockpit) {
    ASSERT_TRUE(camera && adjuster && zoom);
    ASSERT_EQ(zoom->CameraHandle(), camera);
    // The default zoom is a whole number while the lens size is a float. nearbyint rounds a half
    // to the even neighbour in the default rounding mode, so 22.5 would give 22.
    EXPECT_EQ(zoom->DefaultZoom(), static_cast<int>(std::nearbyint(camera->GetOrthographicSize())));
    // As the camera manager does when the controller takes the aircraft.
    auto main = Engine::SceneObject::Create("Main Camera");
    main->SetTag(Engine::Camera::MainCameraTag);
    main->AddComponent<Engine::Camera>();
    main->AddComponent<Engine::CameraDirector>();
    // The main camera with its director must exist by now: the view checked below is the main
    // camera's position, not the follow camera's.
    follow->GetComponent<Ovreline::Gameplay::View::CameraComponent>()->EnableCamera(0);
    engine.StepSeconds(1); // parked: settled on the strip, the blend over
    const Vec2 aircraft = flight.aircraft->GetSceneObject().GetPosition();
    const Vec2 view = Engine::Camera::Main()->GetSceneObject().GetPosition();
    const float size = camera->GetOrthographicSize();
    EXPECT_NEAR(view.x, aircraft.x, 0.01f);
    // Still: the framing alone puts the aircraft at 72 % of the screen's height.
    EXPECT_NEAR((aircraft.y - view.y) / (2 * size) + 0.5f, 0.72f, 0.01f);
}

TEST_F(AircraftCamera, TheFramingLeadsAClimbOrADiveByUpToItsOffsetsAndNotWhenZoomedFullyIn) {
    ASSERT_TRUE(adjuster && zoom);
    // The expected targets come from two factors. The speed is mapped from -m..m onto low..high: m
    // / 2 lands at (0.5 + 1) / 2 = 0.75 of the way. That is then blended in from zero, in full
    // from half the limit on: m / 4 maps to 0.625 but counts only by half. Level flight therefore
    // gives 0, not the middle of the offsets.
    const float m = flight.aircraft->Bcm()->MaxVerticalSpeed();
    const auto size = static_cast<float>(zoom->DefaultZoom());
    const auto low = static_cast<float>(adjuster->minYOffset);
    const auto high = static_cast<float>(adjuster->maxYOffset);
    struct Row {
        const char* what;
        float verticalSpeed;
        float maxVerticalSpeed;
        float size;
        float target;
    };
    const Row rows[] = {
        {"level", 0, m, size, 0},
        {"half the limit up: the full blend", m / 2, m, size, low + (high - low) * 0.75f},
        {"the limit up", m, m, size, high},
        {"the limit down", -m, m, size, low},
        {"a quarter up: half of it", m / 4, m, size, 0.5f * (low + (high - low) * 0.625f)},
        {"no limit", 5, 0, size, 0},
        {"zoomed fully in", m, m, static_cast<float>(zoom->minZoom), 0},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(adjuster->TargetOffset(row.verticalSpeed, row.maxVerticalSpeed, row.size), row.target, 1e-4f)
            << row.what;
    }
}

TEST_F(AircraftCamera, EachZoomPressMovesTheLensOneStepAFrameLaterWithinTheLimits) {
    ASSERT_TRUE(zoom);
    Tests::EventRecorder<Source::Aircrafts::Events::ZoomedEvent> zoomed;
    // Fixed limits make the clamping visible. A smaller orthographic size is a closer view, so
    // zooming in stops at minZoom and zooming out at maxZoom.
    zoom->minZoom = 20;
    zoom->maxZoom = 60;
    camera->SetOrthographicSize(25);
    driver.Click("CameraZoomControls/ZoomIn");
    EXPECT_EQ(camera->GetOrthographicSize(), 25); // not before the next frame
    engine.StepFrames(1);
    EXPECT_EQ(camera->GetOrthographicSize(), 20);
    EXPECT_TRUE(zoom->MaxZoomedIn());
    driver.Click("CameraZoomControls/ZoomIn");
    engine.StepFrames(1);
    EXPECT_EQ(camera->GetOrthographicSize(), 20);
    // The second press could not move the lens, already at 20, yet it raised its event too.
    EXPECT_EQ(zoomed.Events().size(), 2u);

    camera->SetOrthographicSize(58);
    driver.Click("CameraZoomControls/ZoomOut");
    engine.StepFrames(1);
    EXPECT_EQ(camera->GetOrthographicSize(), 60);
    EXPECT_FALSE(zoom->MaxZoomedIn());
    // Quick presses add up, one step each.
    camera->SetOrthographicSize(30);
    // Both presses fall within one frame. The lens must go from 30 to 20 in the single step below,
    // so the first press must not be lost to the second.
    driver.Click("CameraZoomControls/ZoomIn");
    driver.Click("CameraZoomControls/ZoomIn");
    engine.StepFrames(1);
    EXPECT_EQ(camera->GetOrthographicSize(), 20);
}

} // namespace
