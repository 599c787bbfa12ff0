#include "Content/Scenes/StripFlight.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Source/Aircrafts/Autopilot.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Data/WeatherProfile.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Ovreline/Support/EventRecorder.h"

#include <cmath>
#include <gtest/gtest.h>

using Engine::Vec2;
using Source::Data::WindDirection;
namespace Events = Source::Aircrafts::Tracking::Events;

namespace {

// The starter on the strip, flown by hand through the air the test puts it in.
class Aloft : public ::testing::Test, protected Tests::StarterOnTheStrip {
protected:
    /// Leaves the departure runway and holds the aircraft level at `altitude` until the take-off is confirmed.
    void TakeOff(float altitude = 200) {
        aircraft->OnContactEnd(ContactWith(flight.strip.departure->GetComponent<Engine::Collider>()));
        for (int frame = 0; frame < 150; ++frame) {
            HoldInTheAir({5, 0}, altitude);
        }
        ASSERT_TRUE(tracker->HasTakenOff());
    }
    /// Puts the aircraft at `position`, its nose `degrees` up, moving at `velocity`, gravity and drag off.
    void Pose(Vec2 position, float degrees, Vec2 velocity) {
        Body().SetGravityScale(0);
        Body().SetLinearDrag(0);
        aircraft->GetSceneObject().SetPose(position, degrees);
        Body().SetAngularVelocity(0);
        Body().SetVelocity(velocity);
    }
    Vec2 Velocity() { return Body().Velocity(); }
};

} // namespace

TEST_F(Aloft, WithoutPowerASinkingAircraftDropsItsNoseThroughTheHorizonWithinThreeSeconds) {
    TakeOff();
    // Engine off, far too slow for the wings: it sinks along 31° below the horizon with its nose 20° up.
    Pose({X(), 200}, 20, {5, -3});
    const float pathSine = -3 / std::sqrt(34.0f);
    float nose = bcm->BodyUpOrientation();
    for (int second = 0; second < 3; ++second) {
        engine.StepSeconds(1);
        EXPECT_LT(bcm->BodyUpOrientation(), nose - 0.1f) << "dropping in second " << second + 1;
        nose = bcm->BodyUpOrientation();
    }
    EXPECT_LT(nose, 0) << "through the horizon";
    EXPECT_GT(nose, pathSine) << "not past the flight path";
}

TEST_F(Aloft, BeforeTheTakeOffIsConfirmedTheNoseIsLeftAlone) {
    aircraft->OnContactEnd(ContactWith(flight.strip.departure->GetComponent<Engine::Collider>()));
    Pose({X(), 200}, 20, {5, -3});
    engine.StepSeconds(1);
    ASSERT_FALSE(tracker->HasTakenOff());
    EXPECT_NEAR(bcm->BodyUpOrientation(), std::sin(20 * 0.0174533f), 0.02f);
}

TEST_F(Aloft, ACrashThatLeavesTheAircraftInTheAirDuringTheTakeOffWaitIsNoTakeOff) {
    Tests::EventRecorder<Events::TakeOffEvent> takeOffs;
    aircraft->OnContactEnd(ContactWith(flight.strip.departure->GetComponent<Engine::Collider>()));
    engine.StepSeconds(0.5);
    HoldInTheAir({5, -10}, 200);
    aircraft->OnContactBegin(ContactWith(Ground("Terrain", true), "Hull"));
    ASSERT_TRUE(tracker->HasCrashed());
    ASSERT_FALSE(aircraft->IsGrounded()) << "no touch-down stops the wait";
    for (int frame = 0; frame < 150; ++frame) {
        HoldInTheAir({5, 0}, 200);
    }
    EXPECT_FALSE(tracker->HasTakenOff());
    EXPECT_FALSE(tracker->LeftDepartureAirport());
    EXPECT_TRUE(takeOffs.Events().empty());
}

TEST_F(Aloft, AnAircraftGoneDuringTheTakeOffWaitEndsTheWait) {
    Tests::EventRecorder<Events::TakeOffEvent> takeOffs;
    aircraft->OnContactEnd(ContactWith(flight.strip.departure->GetComponent<Engine::Collider>()));
    engine.StepSeconds(0.5);
    aircraft->Kill();
    engine.StepSeconds(2.5);
    EXPECT_FALSE(aircraft);
    EXPECT_TRUE(takeOffs.Events().empty());
}

TEST_F(Aloft, TheVerticalSpeedHoldClimbsAndSinksAtItsTarget) {
    Content::Scenes::ScriptedPilot pilot(aircraft);
    for (int frame = 0; frame < 60 * 120 && pilot.CurrentPhase() != Content::Scenes::ScriptedPilot::Phase::Cruise;
         ++frame) {
        pilot.Update();
        engine.StepFrames(1);
    }
    ASSERT_EQ(pilot.CurrentPhase(), Content::Scenes::ScriptedPilot::Phase::Cruise);
    engine.StepSeconds(3); // hands off the yoke: the cruise settles at its throttle
    auto hold = bcm->GetAutoPilot();
    ASSERT_TRUE(hold);
    hold->SetEngageAutoPilot(true);
    ASSERT_TRUE(hold->IsEngaged());
    for (const float target : {5.0f, -5.0f}) {
        SCOPED_TRACE(target);
        hold->ChangeVerticalSpeed(target - hold->TargetVerticalSpeed());
        engine.StepSeconds(2); // the hold swings about its target: its mean is what it holds
        const float from = bcm->Altitude();
        engine.StepSeconds(6);
        EXPECT_NEAR((bcm->Altitude() - from) / 6, target, 1.5f);
        ASSERT_FALSE(tracker->HasCrashed());
    }
}

namespace {

struct Air {
    const char* name;
    const char* weather; ///< none: calm
    WindDirection from;
    float push; ///< the sign of the sideways push aloft
};

} // namespace

TEST(FlightForces, TheWindAloftPushesTheWayItBlowsAndCalmAirNotAtAll) {
    const Air airs[] = {
        {"calm", nullptr, WindDirection::Left, 0},
        {"a gale from the left", "Weather/Gale", WindDirection::Left, 1},
        {"a gale from the right", "Weather/Gale", WindDirection::Right, -1},
    };
    for (const Air& air : airs) {
        SCOPED_TRACE(air.name);
        Tests::StarterOnTheStrip starter(air.weather, air.from);
        // Held at twice the maximum altitude, where the wind blows at its full strength, and barely moving.
        const float top = starter.bcm->MaxAltitude() * 2;
        starter.FlyAt({0, top}, {0.5f, 0});
        const float before = starter.Body().Velocity().x;
        starter.engine.StepSeconds(1);
        const float gained = starter.Body().Velocity().x - before;
        if (air.push == 0) {
            EXPECT_NEAR(gained, 0, 0.05f);
        } else {
            EXPECT_GT(gained * air.push, 0.5f) << "gained " << gained << " m/s";
        }
    }
}

TEST(FlightForces, ATurbulentCloudPushesDownFromItsEntryAndTheMomentItIsLeftNoLonger) {
    Tests::StarterOnTheStrip starter("Weather/Gale");
    auto& tracker = *starter.tracker;
    // Above the cloud altitude, held still: only the turbulence moves it up or down.
    const auto still = [&] { starter.FlyAt({0, 60}, {0, 0}); };
    const auto sinking = [&](double seconds) {
        const float before = starter.Body().Velocity().y;
        starter.engine.StepSeconds(seconds);
        return starter.Body().Velocity().y - before;
    };
    still();
    EXPECT_NEAR(sinking(1.5), 0, 0.05f) << "out of cloud";
    tracker.SetInCloud(true);
    still();
    EXPECT_LT(sinking(1.5), -0.2f) << "pushed down in the cloud";
    tracker.SetInCloud(false);
    starter.engine.StepSeconds(3.5); // the release dies out
    still();
    EXPECT_NEAR(sinking(1.5), 0, 0.05f) << "after the release";
}
