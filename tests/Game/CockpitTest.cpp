/*
 * Drives an aircraft's cockpit through a simulated pointer and checks that the levers, key, brake
 * and displays move the aircraft and report it back. The fixture builds an engine without drawing,
 * sets up the strip scene, and lets tests press and drag named controls, step frames, and then
 * read the instrument, the control module or the recorded events. The take-off helper is shared by
 * the flying tests and by the screenshots, which use the same fixture outside the test macro.
 * Turning the screen swaps the shown cockpit, so instruments are looked up afresh after a turn.
 * Frames last 1/60 s, and the counts in the tests rest on that.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Slider.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/FlipButton.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/WingFlapsControls.h"
#include "Source/Aircrafts/Instruments/Yoke.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::Instruments::EngineKey;
using Source::Aircrafts::Instruments::FlipButton;
using Source::Aircrafts::Instruments::InstrumentCluster;
using Source::Aircrafts::Instruments::Throttle;
using Source::Aircrafts::Instruments::WingFlapsControls;
using Source::Aircrafts::Instruments::Yoke;
using Source::Tools::OrientationChangedEvent;
namespace Events = Source::Aircrafts::Tracking::Events;

namespace {

// These are the raw numbers OrientationChangedEvent carries. The value 2 also occurs below, as
// upside down, and leaves the portrait cockpit in place.
constexpr int Portrait = 1;
constexpr int Landscape = 3;

// The pointer on a lever's travel: the handle's slide area, measured from its bottom.
const char* FlapsTrack = "WingFlapsControls/Slider/Handle Slide Area";
const char* YokeTrack = "Yoke/Slider/Handle Slide Area";

// The starter on the strip, its cockpit on the screen, worked by the pointer as a player's thumb would.
class Cockpit : public ::testing::Test {
public:
    // The engine member is ready before this body runs, so the content is registered and the scene
    // built inside a live engine. The tests expect a cockpit to be on the screen once the two
    // frames have passed.
    explicit Cockpit(const Engine::PlatformOptions& options = {}) : engine({}, options) {
        Content::RegisterContent();
        flight = StripFlight::SetUp(1);
        aircraft = flight.aircraft;
        bcm = aircraft->Bcm();
        engine.StepFrames(2);
    }

    // Asked of the aircraft on each call, so after a turn it gives the cockpit now shown. It
    // dereferences the result unchecked: a cockpit has to exist.
    InstrumentCluster& Shown() { return *aircraft->InstrumentCluster(); }
    template <class T>
    Engine::Ref<T> Get() {
        return Shown().GetInstrument<T>();
    }
    // Linear from idle at 0 to redline at 1, with the fraction kept: idle 800 and redline 2700 at
    // 0.5 give 1750. A caller comparing with the engine's target has to cut it to an int, as the
    // target is whole.
    float ExactRpmFor(float throttle) const {
        return static_cast<float>(bcm->EngineIdleRpm()) +
               throttle * static_cast<float>(bcm->EngineRedlineRpm() - bcm->EngineIdleRpm());
    }
    // A lever's position seen from the bottom of its travel.
    static float FromBottom(float value, float min, float max, bool topToBottom) {
        // With four stages, stage 1 of a lever that runs from top to bottom has a share of 0.25
        // and so sits 0.75 from the bottom. The range must not be empty, since max - min is the
        // divisor.
        const float share = (value - min) / (max - min);
        return topToBottom ? 1 - share : share;
    }

    /// Takes a lever by its handle at `from` (of its travel, from the bottom) and lets go at `to`.
    void DragLever(const char* track, float from, float to) {
        // The press has to land on the handle, so `from` must match where the lever stands now.
        // The move goes through the midpoint, so the lever sees a drag in steps and not a single
        // jump.
        driver.Press(track, {0.5f, from});
        driver.Move(track, {0.5f, (from + to) / 2});
        driver.Move(track, {0.5f, to});
        driver.Release();
    }

    /// Engine key, full throttle, flaps 1, then the yoke pulled while fast enough, held and let go to keep the
    /// nose near 9°; stops at the take-off or after `maxSeconds`. `eachFrame` runs before every frame.
    void TakeOffByPointer(
        double maxSeconds, const std::function<void()>& eachFrame = [] {}) {
        driver.Click("EngineKey/EngineControlButton");
        driver.Press("Throttle/Slider", {0.5f, 0.99f}); // past the handle's travel: full
        driver.Release();
        const float stages = static_cast<float>(bcm->WingFlapsStages());
        DragLever(FlapsTrack, FromBottom(0, 0, stages, true), FromBottom(1, 0, stages, true));
        // A little past the middle of the lift range: with limits of 20 and 30 the pull would
        // begin above 25.5.
        const float rotate = bcm->MinWingLiftSpeed() + 0.55f * (bcm->MaxWingLiftSpeed() - bcm->MinWingLiftSpeed());
        bool pulling = false;
        // The limit is counted in frames, so 90 seconds allow 5400 of them. A take-off recorded
        // earlier in the same test would end the loop before its first frame.
        for (int frame = 0; frame < maxSeconds * 60 && takeOffs.Events().empty(); ++frame) {
            // The yoke is decided on ten times a second, so the pointer isn't pressed and let go
            // on successive frames when the nose hovers about the limit.
            if (frame % 6 == 0) {
                // 0.16 is just over the sine of 9°. Above it the yoke is let go and springs back,
                // which lets the nose sink until the next pull.
                const bool pull = bcm->AirSpeed() > rotate && bcm->BodyUpOrientation() < 0.16f;
                // The pointer acts only when the decision changes. Pressing again while already
                // holding would take hold in the middle of the track, where the handle no longer
                // is.
                if (pull && !pulling) {
                    driver.Press(YokeTrack, {0.5f, 0.5f}); // the handle, in the middle
                    // A tenth of the way up from the bottom is a share of 0.9, so on the yoke's
                    // range of -1 to 1 this pulls to about 0.8, nose up.
                    driver.Move(YokeTrack, {0.5f, 0.1f});
                } else if (!pull && pulling) {
                    driver.Release();
                }
                pulling = pull;
            }
            eachFrame();
            engine.StepFrames(1);
        }
        // The loop can end in the middle of a pull. Without this the pointer would stay down and
        // the yoke would stay pulled in whatever the test does next.
        if (pulling) {
            driver.Release();
        }
    }

    // Members are built in this order and destroyed in reverse. The log capture is there before
    // the engine starts and outlasts it, and the scene's references go before the engine does.
    Tests::LogCapture logs;
    Tests::HeadlessEngine engine;
    Tests::ScreenDriver driver{engine};
    StripFlight flight;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    Engine::Ref<Source::Aircrafts::BodyControlModule> bcm;
    Tests::EventRecorder<Events::TakeOffEvent> takeOffs;
};

} // namespace

TEST_F(Cockpit, ThePointerAloneTakesTheStarterOffAndTheBrakeHoldsOnlyWhilePressed) {
    ASSERT_TRUE(aircraft->InstrumentCluster());
    EXPECT_EQ(aircraft->InstrumentCluster(), aircraft->LandscapeCockpit()) << "the screen is landscape";
    // Goes past the first second after spawning, when the parking brake comes on. Without the wait
    // the next check would find the brakes free.
    engine.StepSeconds(1.2);
    EXPECT_TRUE(aircraft->BrakesEngaged()) << "parked";

    driver.Click("EngineKey/EngineControlButton");
    EXPECT_TRUE(bcm->EngineRunning());
    EXPECT_FALSE(aircraft->BrakesEngaged()) << "the key releases the brakes";
    driver.Press("BrakeControl/ButtonEvents", {0.5f, 0.5f});
    EXPECT_TRUE(aircraft->BrakesEngaged());
    engine.StepFrames(10);
    EXPECT_TRUE(aircraft->BrakesEngaged()) << "held";
    driver.Release();
    EXPECT_FALSE(aircraft->BrakesEngaged());
    // The key is a toggle. The engine must be off again here, because TakeOffByPointer begins with
    // its own click and would otherwise switch it off.
    driver.Click("EngineKey/EngineControlButton");
    EXPECT_FALSE(bcm->EngineRunning());

    TakeOffByPointer(90);
    // The helper also returns when its time runs out, so the count tells a take-off from a
    // timeout. The message prints the flight's state for the second case.
    ASSERT_EQ(takeOffs.Events().size(), 1u)
        << "altitude " << bcm->Altitude() << " speed " << bcm->AirSpeed() << " rpm " << bcm->EngineRpm() << " thrust "
        << bcm->CurrentEngineThrust() << " simulated " << bcm->IsSimulated() << " x "
        << aircraft->GetSceneObject().GetPosition().x << " grounded " << aircraft->IsGrounded() << " fuel "
        << bcm->Fuel();
    EXPECT_FLOAT_EQ(Get<Throttle>()->CurrentValue(), 1);
    EXPECT_EQ(Get<WingFlapsControls>()->CurrentValue(), 1);
    EXPECT_GT(bcm->Altitude(), 3);
    EXPECT_FALSE(aircraft->FlightTracker()->HasCrashed());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

// The parking brake comes a second after spawning: a pilot quicker than that is not held back by it.
TEST_F(Cockpit, AnEngineStartedInTheFirstSecondIsNotHeldByTheParkingBrake) {
    // Clicked after just the fixture's two frames, well inside the first second. The five seconds
    // that follow cover the moment when the parking brake would have come on.
    driver.Click("EngineKey/EngineControlButton");
    driver.Press("Throttle/Slider", {0.5f, 0.99f});
    driver.Release();
    engine.StepSeconds(5);
    EXPECT_FALSE(aircraft->BrakesEngaged());
    EXPECT_GT(bcm->AirSpeed(), 3);
}

TEST_F(Cockpit, ThroughAPointerTakeOffTheAltimeterDigitsRiseAndTheMilesToGoCountDown) {
    engine.StepSeconds(1.2);
    const std::string parked = driver.Text("FlightDistanceIndicator/TotalMilesDisplay");
    EXPECT_EQ(driver.Text("Altimeter/AltitudeDisplay"), "0 ft") << "parked on the ground";
    // The list starts with the parked reading and takes a new text only when it differs from the
    // last one, so neighbouring entries are never equal.
    std::vector<std::string> miles{parked};
    int frame = 0;
    TakeOffByPointer(90, [&] {
        // Looks once in 120 frames, that is every two seconds of flight. The counter lives outside
        // the callback, so it runs on from one call to the next.
        if (++frame % 120 == 0 && miles.back() != driver.Text("FlightDistanceIndicator/TotalMilesDisplay")) {
            miles.push_back(driver.Text("FlightDistanceIndicator/TotalMilesDisplay"));
        }
    });
    ASSERT_EQ(takeOffs.Events().size(), 1u);
    // Away from the airport, where the distance counts.
    for (int second = 0; second < 30; ++second) {
        engine.StepSeconds(1);
        if (miles.back() != driver.Text("FlightDistanceIndicator/TotalMilesDisplay")) {
            miles.push_back(driver.Text("FlightDistanceIndicator/TotalMilesDisplay"));
        }
    }
    const std::string altitude = driver.Text("Altimeter/AltitudeDisplay");
    EXPECT_NE(altitude, "0 ft");
    // std::stoi reads the leading digits and stops at the space, so "120 ft" gives 120.
    EXPECT_GT(std::stoi(altitude), 30) << altitude << " at " << bcm->Altitude() << " m";
    EXPECT_EQ(altitude.substr(altitude.size() - 3), " ft");
    ASSERT_GE(miles.size(), 2u) << "the miles counted down on the way, in steps of 5";
    // Strictly less is the right test, because repeated readings were never stored. An equal or
    // rising pair would mean the count went back up.
    for (std::size_t i = 1; i < miles.size(); ++i) {
        EXPECT_LT(std::stoi(miles[i]), std::stoi(miles[i - 1])) << miles[i - 1] << " then " << miles[i];
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(Cockpit, TheThrottleAsksForWholeRpmBetweenIdleAndRedlineAndTheKeyTakesItAtOnce) {
    auto& motor = *bcm->GetEngine();
    // Fixed limits make the expected numbers below exact: the lever spans 1900 rpm above an idle
    // of 800.
    motor.tuning.idleRpm = 800;
    motor.tuning.redLineRpm = 2700;
    auto throttle = Get<Throttle>();
    throttle->SetCurrentValue(0.5f);
    EXPECT_EQ(bcm->EngineTargetRpm(), 0) << "the engine is off: the lever asks nothing";
    driver.Click("EngineKey/EngineControlButton");
    EXPECT_EQ(bcm->EngineTargetRpm(), 1750) << "switched on, the engine takes the lever at once";
    struct Case {
        float lever;
        int rpm;
    };
    // The target is cut to a whole number, not rounded: 800 + 0.99999 * 1900 is 2699.98 and gives
    // 2699. A quarter of the travel gives 800 + 475 = 1275.
    for (const Case& c : {Case{0, 800}, Case{0.99999f, 2699}, Case{1, 2700}, Case{0.25f, 1275}}) {
        SCOPED_TRACE(c.lever);
        throttle->SetCurrentValue(c.lever);
        EXPECT_EQ(bcm->EngineTargetRpm(), c.rpm);
    }
    // A value beyond the lever's range ends at its limit, so 3 acts as 1 and asks for the redline.
    throttle->OverrideThrottle(3);
    EXPECT_FLOAT_EQ(throttle->CurrentValue(), 1);
    EXPECT_EQ(bcm->EngineTargetRpm(), 2700);
}

TEST_F(Cockpit, TheYokeSpringsBackInATenthOfASecondUnlessGrabbedAgain) {
    auto yoke = Get<Yoke>();
    driver.Press("Yoke/Slider", {0.5f, 0.99f});
    EXPECT_FLOAT_EQ(yoke->CurrentValue(), -1) << "pushed to the top: nose down";
    engine.StepFrames(5);
    EXPECT_FLOAT_EQ(yoke->CurrentValue(), -1) << "held";
    driver.Release(); // the return's first step runs at the release
    // With the step made at the release these four make five of six, so the yoke is still off
    // centre. The next frame makes the sixth and lands on exactly 0.
    engine.StepFrames(4);
    EXPECT_NE(yoke->CurrentValue(), 0);
    engine.StepFrames(1);
    EXPECT_EQ(yoke->CurrentValue(), 0) << "six frames of 1/60 s";
    // The value reaches 0 a frame before this check, which gives the return one more frame to end.
    engine.StepFrames(1);
    EXPECT_FALSE(yoke->IsReturning());

    driver.Press("Yoke/Slider", {0.5f, 0.01f});
    EXPECT_FLOAT_EQ(yoke->CurrentValue(), 1) << "pulled to the bottom: nose up";
    driver.Release();
    engine.StepFrames(1);
    const float onTheWay = yoke->CurrentValue();
    ASSERT_GT(onTheWay, 0.1f);
    // Takes the handle where the return has brought it. A value of 0.6 is a share of 0.8 and so
    // lies 0.2 from the bottom; pressing elsewhere would move the yoke and spoil the comparison.
    driver.Press(YokeTrack, {0.5f, FromBottom(onTheWay, -1, 1, true)});
    const float grabbed = yoke->CurrentValue();
    EXPECT_NEAR(grabbed, onTheWay, 0.02f);
    // Twenty frames are more than three times a full return, so a return still running under the
    // grab would have reached 0 by now.
    engine.StepFrames(20);
    EXPECT_EQ(yoke->CurrentValue(), grabbed) << "grabbed, it stays";
    driver.Release();
    engine.StepFrames(10);
    EXPECT_EQ(yoke->CurrentValue(), 0);
}

TEST_F(Cockpit, TheFlapLeverAsksForItsStageAndTheLightsFollowTheLeverAndTheFlaps) {
    auto flaps = Get<WingFlapsControls>();
    const int stages = bcm->WingFlapsStages();
    ASSERT_GE(stages, 2);
    EXPECT_EQ(flaps->slider->GetMaxValue(), static_cast<float>(stages));
    EXPECT_EQ(flaps->targetStage[0]->GetSprite(), flaps->stageActiveSprite) << "prepared from the flaps";
    DragLever(FlapsTrack, FromBottom(0, 0, static_cast<float>(stages), true),
              FromBottom(2, 0, static_cast<float>(stages), true));
    EXPECT_EQ(flaps->CurrentValue(), 2);
    EXPECT_FLOAT_EQ(bcm->GetWings()->Flaps()->TargetFlapAlpha(), 2.0f / static_cast<float>(stages));
    // Exactly one of the first four target lights may be lit. Checking the others too catches a
    // light left on at stage 0 or 1 as the lever passed.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(flaps->targetStage[static_cast<std::size_t>(i)]->GetSprite(),
                  i == 2 ? flaps->stageActiveSprite : flaps->stageInactiveSprite);
    }
    EXPECT_EQ(flaps->LastFlapStage(), 0) << "the flaps take time to move";
    // Only the silent device keeps the history of played clips that the servo count reads, so the
    // test stops here if another device is in use.
    const auto* device = dynamic_cast<const Engine::SilentAudioDevice*>(&Engine::Audio::Device());
    ASSERT_NE(device, nullptr);
    // Counts over the device's whole history, not from a mark, so the later check for 1 also
    // proves that nothing was added after the failure.
    const auto servos = [device] {
        return std::count_if(device->History().begin(), device->History().end(),
                             [](const auto& played) { return played.clip == "FlapsServo"; });
    };
    EXPECT_EQ(servos(), 1) << "the servo runs once, however far the lever went while it ran";
    engine.StepSeconds(10);
    EXPECT_EQ(flaps->LastFlapStage(), 2);
    EXPECT_EQ(flaps->stage[2]->GetSprite(), flaps->stageActiveSprite);
    bcm->GetDamage()->ForceFlapsFail();
    driver.Click("FlapsFailPanel/Card/Close"); // the failure's notice covers the cockpit until closed
    DragLever(FlapsTrack, FromBottom(2, 0, static_cast<float>(stages), true),
              FromBottom(1, 0, static_cast<float>(stages), true));
    EXPECT_EQ(flaps->CurrentValue(), 1) << "a failed flap is still asked for its stage";
    EXPECT_EQ(servos(), 1) << "but its servo stays silent";
}

TEST_F(Cockpit, TurningTheScreenHandsTheLeversKeyAndFlipOverAndPreparesEachCockpitOnce) {
    auto landscape = aircraft->LandscapeCockpit();
    driver.Click("EngineKey/EngineControlButton");
    Get<Throttle>()->SetCurrentValue(0.7f);
    Get<WingFlapsControls>()->slider->SetValue(1);
    Get<Throttle>()->Disable(); // as the landing autopilot does
    Get<FlipButton>()->Disable();
    // Taken before the first turn as the number one preparation leaves. A cockpit prepared again
    // on a later turn would have more listeners, and each lever move would then be handled twice.
    const std::size_t listeners = Get<Throttle>()->slider->ValueChanged().Count();

    OrientationChangedEvent(Portrait).Call();
    auto portrait = aircraft->PortraitCockpit();
    ASSERT_TRUE(portrait);
    EXPECT_EQ(aircraft->InstrumentCluster(), portrait);
    EXPECT_FALSE(landscape->IsShown());
    EXPECT_TRUE(portrait->IsShown());
    // Going back and then to portrait again brings each cockpit up a second time, which is when a
    // repeated spawn or preparation would show.
    OrientationChangedEvent(Landscape).Call();
    EXPECT_EQ(aircraft->InstrumentCluster(), landscape);
    OrientationChangedEvent(Portrait).Call();
    OrientationChangedEvent(2).Call(); // upside down: not a cockpit of its own
    EXPECT_EQ(aircraft->InstrumentCluster(), portrait);
    EXPECT_EQ(aircraft->PortraitCockpit(), portrait) << "spawned once";

    // Looks at the hidden cockpit as well as the shown one, since both have to agree on the lever,
    // flaps, key and disabled state.
    for (InstrumentCluster* cockpit : {landscape.Get(), portrait.Get()}) {
        SCOPED_TRACE(cockpit->GetSceneObject().GetName());
        auto throttle = cockpit->GetInstrument<Throttle>();
        EXPECT_FLOAT_EQ(throttle->CurrentValue(), 0.7f);
        EXPECT_FALSE(throttle->slider->GetInteractable()) << "a disabled throttle stays disabled";
        EXPECT_EQ(throttle->slider->ValueChanged().Count(), listeners) << "prepared once";
        EXPECT_EQ(cockpit->GetInstrument<WingFlapsControls>()->CurrentValue(), 1);
        EXPECT_TRUE(cockpit->GetInstrument<EngineKey>()->IsEngineOn());
        EXPECT_FALSE(cockpit->GetInstrument<FlipButton>()->button->GetInteractable());
    }
    EXPECT_TRUE(bcm->EngineRunning());
    EXPECT_FALSE(aircraft->BrakesEngaged()) << "a running engine's key releases the brakes again";
    EXPECT_EQ(bcm->EngineTargetRpm(), static_cast<int>(ExactRpmFor(0.7f)));
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(Cockpit, AWaterLandingStopsTheEngineForGoodWhateverTheScreenDoes) {
    driver.Click("EngineKey/EngineControlButton");
    ASSERT_TRUE(bcm->EngineRunning());
    // Gently onto the sea.
    auto& body = bcm->Body().Body();
    // Without gravity the sink rate set below stays as given, so the touch is gentle enough to
    // count as a landing on water.
    body.SetGravityScale(0);
    aircraft->GetSceneObject().SetPose({TestStrip::SeaStart + 100, 2}, 0);
    body.SetVelocity({bcm->WaterLandingAirSpeed() - 5, -0.5f});
    engine.StepFrames(1);
    Tests::EventRecorder<Events::WaterLandEvent> water;
    // Reports the contact with the sea by hand, so the test needn't wait for the aircraft to sink
    // onto it. The recorder has to exist before this call to catch the event.
    aircraft->OnOverlapBegin(*flight.strip.sea->GetComponent<Engine::Collider>());
    ASSERT_EQ(water.Events().size(), 1u);
    EXPECT_FALSE(bcm->EngineRunning());
    EXPECT_FALSE(Get<EngineKey>()->IsEngineOn()) << "the key follows the engine";
    EXPECT_EQ(Get<EngineKey>()->engineRunningIndicator->GetSprite(), Get<EngineKey>()->engineLightOff);

    // A turn hands the key's state to the other cockpit, and a running engine's key stays on
    // through it. Here that handover must not start the engine again.
    for (int orientation : {Portrait, Landscape, Portrait}) {
        OrientationChangedEvent(orientation).Call();
        engine.StepFrames(1);
        EXPECT_FALSE(bcm->EngineRunning());
        EXPECT_FALSE(Get<EngineKey>()->IsEngineOn());
    }
}

namespace {

// Drawn frames of a pointer take-off, kept for a person to look at (artefacts/Cockpit*.png), not compared.
void ShootTakeOff(Engine::ScreenOrientation orientation, const char* name) {
    Engine::PlatformOptions options = Tests::OffscreenOptions();
    options.orientation = orientation;
    // Gives the fixture an empty test body, so it can be built as a plain local object with its
    // own platform options. Failed checks inside it still count against the test that called this
    // function.
    struct Shooting : Cockpit {
        explicit Shooting(const Engine::PlatformOptions& o) : Cockpit(o) {}
        void TestBody() override {}
    } run(options);
    auto camera = Engine::SceneObject::Create("Main Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    lens->SetOrthographicSize(Engine::IsPortrait(orientation) ? 16 : 9);
    auto follow = [&] {
        const Vec2 at = run.aircraft->GetSceneObject().GetPosition();
        // The aircraft above the panel.
        camera->SetPosition({at.x + 3, at.y + (Engine::IsPortrait(orientation) ? -2.0f : 2.0f)});
    };
    // Drawing is on for the one frame that is saved and off again afterwards, so the long flight
    // between pictures runs without it. The camera is placed first, or the picture would show
    // where the aircraft was.
    auto shoot = [&](const std::string& moment) {
        follow();
        run.engine.Loop().SetHeadless(false);
        run.engine.Platform().RequestScreenshot("artefacts/Cockpit" + std::string(name) + "-" + moment + ".png");
        run.engine.StepFrames(1);
        run.engine.Loop().SetHeadless(true);
        EXPECT_EQ(run.engine.Platform().LastScreenshotWritten(), true) << moment;
    };
    run.engine.StepSeconds(1.2); // parked: the brakes set
    shoot("Parked");
    run.TakeOffByPointer(90, follow);
    EXPECT_EQ(run.takeOffs.Events().size(), 1u);
    // Two more seconds after the take-off event, with the camera moved before each frame, so the
    // picture shows the aircraft clear of the ground.
    for (int frame = 0; frame < 120; ++frame) {
        follow();
        run.engine.StepFrames(1);
    }
    shoot("Climb");
}

} // namespace

TEST(CockpitScreenshots, BothCockpitsOverATakeOff) {
    // The engine and scene are local to each call and gone when it returns, so the second
    // orientation starts from a fresh flight.
    ShootTakeOff(Engine::ScreenOrientation::LandscapeLeft, "Landscape");
    ShootTakeOff(Engine::ScreenOrientation::Portrait, "Portrait");
}
