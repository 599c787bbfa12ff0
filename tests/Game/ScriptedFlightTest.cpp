/*
 * Flies a whole strip flight with a scripted pilot and checks the figures it leaves behind, then
 * checks that the recorded inputs reproduce it. Fly sets up the aircraft, the camera and the
 * pilot, and hands FlyStrip a callback that advances the game one frame at a time. Everything the
 * tests need is copied into a FlownStrip before the scene goes away. The inputs of one such result
 * can be passed back to Fly as the replay of the next.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace Content::Scenes;
using Engine::Vec2;

namespace {

constexpr int Starter = 1;

// What remains of a flight once Fly has returned and its aircraft is gone: the log, the inputs for
// a replay, the end state, and the aircraft's own limits that the log is measured against.
struct FlownStrip {
    FlightLog log;
    std::vector<PilotInput> inputs;
    Vec2 finalPosition;
    float finalNoseSine = 0;
    float maxVerticalSpeed = 0;
    float optimalLandingVelocity = 0;
};

// One strip flight; with `screenshots` the offscreen back-end draws three frames of it, named after the moment.
FlownStrip Fly(int id, const std::vector<PilotInput>& replay = {}, bool screenshots = false) {
    // Declared before the platform and so destroyed after it, which is why the platform is taken
    // out of the loop by hand at the end.
    Engine::HeadlessDriver driver;
    std::unique_ptr<Engine::Platform> platform;
    if (screenshots) {
        platform = Engine::Platform::Create(Tests::OffscreenOptions());
        driver.Loop().AddSystem(*platform);
    }
    auto flight = StripFlight::SetUp(id);
    auto camera = Engine::SceneObject::Create("Main Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    lens->SetOrthographicSize(9);

    // With an empty replay the pilot makes its own inputs, and either way they can be read back
    // afterwards.
    ScriptedPilot pilot(flight.aircraft, replay);
    auto& aircraft = *flight.aircraft;
    bool takenOff = false, cruised = false, touchedDown = false;
    // Requests a picture the first time its moment is seen, and tells whether the coming frame has
    // to be drawn. Without a platform it does nothing, so the flags stay false.
    auto shoot = [&](bool& taken, bool now, const char* name) {
        if (platform && !taken && now) {
            taken = true;
            driver.Loop().SetHeadless(false);
            platform->RequestScreenshot(fmt::format("artefacts/ScriptedFlight-{}-{}.png", id, name));
            return true;
        }
        return false;
    };
    FlownStrip flown;
    flown.log = FlyStrip(flight, pilot, [&] {
        const Vec2 at = aircraft.GetSceneObject().GetPosition();
        // Keeps the camera 3 units ahead and never lower than 5: an aircraft at (100, 2) is seen
        // from (103, 5), one at (100, 50) from (103, 50).
        camera->SetPosition({at.x + 3, std::max(at.y, 5.0f)});
        const auto& tracker = *aircraft.FlightTracker();
        // The chain stops at the first request, so a frame serves one picture at most. A second
        // moment due in the same frame keeps its flag unset and gets its turn in the next.
        const bool drawn = shoot(takenOff, at.y > 4, "TakeOff") ||
                           shoot(cruised, pilot.CurrentPhase() == ScriptedPilot::Phase::Cruise, "Cruise") ||
                           shoot(touchedDown, tracker.HasTouchedDown(), "TouchDown");
        driver.StepFrames(1);
        if (drawn) {
            // Drawing is on for the requested frame alone; the rest of the flight runs headless.
            driver.Loop().SetHeadless(true);
        }
    });
    flown.inputs = pilot.Inputs();
    flown.finalPosition = aircraft.GetSceneObject().GetPosition();
    flown.finalNoseSine = aircraft.Bcm()->BodyUpOrientation();
    flown.maxVerticalSpeed = aircraft.Bcm()->MaxVerticalSpeed();
    flown.optimalLandingVelocity = aircraft.Bcm()->OptimalLandingVelocity();
    if (platform) {
        driver.Loop().RemoveSystem(*platform);
    }
    return flown;
}

class ScriptedFlight : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the content is registered before Fly sets up a
    // strip.
    ScriptedFlight() { Content::RegisterContent(); }
};

} // namespace

// The scripted pilot flies the starter over the strip with key-like inputs; the figures are printed and the
// flight is kept as artefacts/ScriptedFlight-1.csv with three screenshots.
TEST_F(ScriptedFlight, TheStarterTakesOffCruisesAndLandsOnTheArrivalRunway) {
    // Starts before the flight, so the error and warning counts at the end cover all of it.
    Tests::LogCapture logs;
    const FlownStrip flown = Fly(Starter, {}, true);
    const FlightLog& log = flown.log;
    std::filesystem::create_directories("artefacts");
    std::ofstream(fmt::format("artefacts/ScriptedFlight-{}.csv", Starter)) << log.csv;
    fmt::print("starter: lift-off after {:.1f} m, climb {:.2f} m/s, cruise {:.1f}..{:.1f} m at {:.1f} m/s, touch-down "
               "at {:.2f} m/s, stop {:.1f} m after touch-down, fuel {:.1f} l, {:.0f} s\n",
               log.liftOffDistance, log.maxClimbRate, log.cruiseMin, log.cruiseMax, log.cruiseSpeed,
               log.touchDownVerticalSpeed, log.stopX - log.touchDownX, log.fuelUsed, log.seconds);

    EXPECT_GT(log.liftOffDistance, 0);
    EXPECT_LE(log.liftOffDistance, 250);
    // A lift-off at 12.0 s has to be followed by its event between 13.95 and 14.05 s.
    EXPECT_NEAR(log.takeOffEventSeconds - log.liftOffSeconds, 2.0, 0.05) << "the take-off is confirmed 2 s later";
    EXPECT_LE(log.maxClimbRate, flown.maxVerticalSpeed);
    EXPECT_GE(log.cruiseMin, ScriptedPilot::CruiseAltitude - 10);
    // The lowest and the highest cruise figures both have to stay within 10 m of the planned
    // altitude, so a good average cannot hide a swing.
    EXPECT_LE(log.cruiseMax, ScriptedPilot::CruiseAltitude + 10);
    EXPECT_FALSE(log.stalled);
    EXPECT_FALSE(log.crashed);
    EXPECT_TRUE(log.touchDownEvent);
    EXPECT_TRUE(log.touchDownAtArrival);
    // The limit is the aircraft's own, so retuning the aircraft moves the bound with it.
    EXPECT_LE(log.touchDownVerticalSpeed, flown.optimalLandingVelocity);
    EXPECT_TRUE(log.stoppedOnRunway) << "stopped at x " << log.stopX;
    // A sine of 0.1 is an angle of about 5.7 degrees, so the aircraft has to end nearly level.
    EXPECT_LT(std::abs(flown.finalNoseSine), 0.1f);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0u);
}

// The same inputs played back fly the same flight.
TEST_F(ScriptedFlight, AReplayOfTheInputsEndsWithinAMillimetre) {
    const FlownStrip first = Fly(Starter);
    // An empty list would make the second flight another free one, and the comparison would say
    // nothing about replaying.
    ASSERT_FALSE(first.inputs.empty());
    const FlownStrip replay = Fly(Starter, first.inputs);
    EXPECT_NEAR(replay.finalPosition.x, first.finalPosition.x, 0.001f);
    EXPECT_NEAR(replay.finalPosition.y, first.finalPosition.y, 0.001f);
    EXPECT_EQ(replay.log.crashed, first.log.crashed);
}
