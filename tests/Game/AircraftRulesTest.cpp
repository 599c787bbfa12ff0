/*
 * Checks the flight rules of the starter aircraft: crashes, landings, take-off, lift, flaps,
 * engine, fuel, flips and wind. The tests put the aircraft into a known motion, call its contact
 * and overlap handlers directly and read the outcome from the tracker, the modules and recorded
 * events. The motion has to be set before the contact, because the contact rules read the last
 * recorded physics step. Table tests reuse one aircraft for their cases, so each pass first undoes
 * what the last one left behind.
 */
#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/Layers.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Environment/WindSim.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::BodyControlModule;
using Source::Aircrafts::Tracking::FlightStatus;
namespace Events = Source::Aircrafts::Tracking::Events;

namespace {

// The starter on the strip, held in the air: no gravity, no drag, engine off, so each physics step records exactly
// the velocity it is given.
class Starter : public ::testing::Test, protected Tests::StarterOnTheStrip {};

// The speed and nose values are shares of the limits, so 1 stands for exactly the limit whatever
// the tuning is.
struct ContactCase {
    const char* name;
    float verticalSpeedShare; ///< of the critical landing velocity
    float noseSineShare;      ///< of the critical landing angle
    const char* layer;
    // An airport counts as ground to land on only when it has children. Terrain is a crash with
    // them too.
    bool withChildren;
    bool crash;
};

} // namespace

TEST_F(Starter, ContactsCrashOnHardVerticalSpeedSteepNosesAndUnsafeGround) {
    // The two limits treat equality differently: a vertical speed exactly at the limit crashes, a
    // nose exactly at its limit does not.
    const ContactCase cases[] = {
        {"gentle on the runway", 0.5f, 0, "Airport", true, false},
        {"exactly the critical vertical speed", 1, 0, "Airport", true, true},
        {"exactly the critical nose sine", 0, 1, "ArrivalAirport", true, false},
        {"above the critical nose sine", 0, 1.05f, "Airport", true, true},
        {"an airport without tiles", 0, 0, "Airport", false, true},
        {"terrain with children", 0, 0, "Terrain", true, true},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The crash of an earlier case would otherwise still be set and hide the outcome of this
        // one.
        tracker->UnsetFlag(FlightStatus::Crashed);
        aircraft->ReleaseBrakes();
        HoldInTheAir({0, -c.verticalSpeedShare * bcm->CriticalLandingVelocity()});
        // The limit is a sine, not an angle: a share of 1.05 gives 0.1575, which the next line
        // turns into about 9.06 degrees.
        const float nose = c.noseSineShare * 0.15f;
        aircraft->GetSceneObject().SetRotation(std::asin(nose) * 57.29578f);
        // For the case exactly at the limit, the limit is taken from the nose as measured.
        // Rounding on the way through asin and the rotation could otherwise put it a hair above
        // 0.15 and turn the case into a crash.
        bcm->limits.criticalLandingAngle = c.noseSineShare == 1 ? std::abs(bcm->BodyUpOrientation()) : 0.15f;
        // Leave the ground the contact rules last saw, without a take-off wait in the way.
        if (aircraft->IsGrounded()) {
            aircraft->OnContactEnd(ContactWith(Ground("Default", false)));
        }
        // Created after the clean-up above, so it records only the contact of this case.
        Tests::EventRecorder<Events::VehicleCrashedEvent> crashes;
        aircraft->OnContactBegin(ContactWith(Ground(c.layer, c.withChildren)));
        EXPECT_EQ(tracker->HasCrashed(), c.crash);
        EXPECT_EQ(crashes.Events().size(), c.crash ? 1u : 0u);
        // A contact that crashes does not ground the aircraft, so the two results are opposites.
        EXPECT_EQ(aircraft->IsGrounded(), !c.crash);
        EXPECT_EQ(bcm->EngineRunning(), false);
    }
}

// The contact rules work from a recorded step. Before the first one that record must read 0, or a
// contact at the spawn could count as a hard landing.
TEST_F(Starter, ACrashIsRecordedOnceAndAContactInTheFirstStepsReadsNoVerticalSpeed) {
    EXPECT_EQ(aircraft->LastFrame().verticalSpeed, 0.0f) << "a contact right after the spawn reads a calm record";
    HoldInTheAir({0, -10});
    Tests::EventRecorder<Events::VehicleCrashedEvent> crashes;
    aircraft->OnContactBegin(ContactWith(Ground("Terrain", true)));
    // A second contact through another part of the aircraft must not raise a second crash event.
    aircraft->OnContactBegin(ContactWith(Ground("Terrain", true), "Hull"));
    EXPECT_EQ(crashes.Events().size(), 1u);
}

struct WaterCase {
    const char* name;
    float airSpeedOver; ///< m/s above the water-landing air speed
    // Added to the permitted sink speed, so a positive value sinks faster than the limit.
    float verticalSpeedOver;
    bool landed;
};

TEST_F(Starter, WaterEntryLandsWithinBothLimitsAndCrashesBeyondEither) {
    // Both water limits are inclusive, unlike the vertical speed limit on the ground. Passing
    // either one is enough to crash.
    const WaterCase cases[] = {
        {"exactly at both limits", 0, 0, true},
        {"too fast", 0.5f, 0, false},
        {"sinking too fast", 0, 0.1f, false},
    };
    for (const WaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the water landing of the previous case, since only the first entry into the water
        // counts.
        tracker->ResetTracking();
        // Started anew for each case, so that the check for a stopped engine has something to
        // show.
        bcm->EngineOn();
        // Down is negative, so the sink speed is negated as a whole: limit plus excess first, then
        // the sign.
        HoldInTheAir(
            {bcm->WaterLandingAirSpeed() + c.airSpeedOver, -(bcm->WaterLandingVelocity() + c.verticalSpeedOver)});
        Tests::EventRecorder<Events::WaterLandEvent> water;
        aircraft->OnOverlapBegin(*flight.strip.sea->GetComponent<Engine::Collider>());
        ASSERT_EQ(water.Events().size(), 1u);
        EXPECT_EQ(water.Events()[0].LandedSuccessfully, c.landed);
        EXPECT_TRUE(tracker->HasWaterLanded()) << "a crash in water is a water landing too";
        EXPECT_EQ(tracker->HasCrashed(), !c.landed);
        EXPECT_FALSE(bcm->EngineRunning());
        // The same overlap again, as a bouncing aircraft might cause, must leave the event count
        // at 1.
        aircraft->OnOverlapBegin(*flight.strip.sea->GetComponent<Engine::Collider>());
        EXPECT_EQ(water.Events().size(), 1u) << "only the first entry counts";
    }
}

struct TakeOffCase {
    const char* name;
    const char* groundLayer;
    // Passed to StepSeconds, so 1 puts the event one second into the two-second wait.
    int secondsBeforeEvent; ///< frames of the event after leaving: 0 none
    enum { Nothing, TouchDown, Crash } during;
    bool tookOff;
};

TEST_F(Starter, TheTakeOffIsConfirmedTwoSecondsAfterLeavingAnAirportUnlessItLandsOrCrashes) {
    const TakeOffCase cases[] = {
        {"from the runway", "Airport", 0, TakeOffCase::Nothing, true},
        {"a hop back onto the runway", "Airport", 1, TakeOffCase::TouchDown, false},
        {"a crash during the wait", "Airport", 1, TakeOffCase::Crash, false},
        {"from terrain", "Terrain", 0, TakeOffCase::Nothing, false},
    };
    for (const TakeOffCase& c : cases) {
        SCOPED_TRACE(c.name);
        tracker->ResetTracking();
        HoldInTheAir({5, 0}, 5); // too slow for the wings to lift
        auto ground = Ground(c.groundLayer, true);
        if (!aircraft->IsGrounded()) {
            // There must be a ground to leave, and a case may begin in the air. The airport is
            // used even for the terrain case, because the ground passed to OnContactEnd decides
            // whether a take-off can follow.
            aircraft->OnContactBegin(ContactWith(Ground("Airport", true)));
        }
        Tests::EventRecorder<Events::TakeOffEvent> takeOffs;
        aircraft->OnContactEnd(ContactWith(ground));
        EXPECT_TRUE(tracker->IsAirborne());
        if (c.during == TakeOffCase::TouchDown) {
            // One second is inside the wait, so this touch-down has to cancel the take-off that is
            // pending.
            engine.StepSeconds(c.secondsBeforeEvent);
            aircraft->OnContactBegin(ContactWith(Ground("Airport", true)));
        } else if (c.during == TakeOffCase::Crash) {
            engine.StepSeconds(c.secondsBeforeEvent);
            // Stepped before the contact, so that the record the contact rules read holds the
            // fall.
            HoldInTheAir({5, -10}, 5);
            aircraft->OnContactBegin(ContactWith(Ground("Terrain", true)));
            ASSERT_TRUE(tracker->HasCrashed());
        }
        // Longer than the two-second wait even without the earlier second, so a take-off that was
        // not cancelled would have been confirmed by now.
        engine.StepSeconds(2.5);
        EXPECT_EQ(tracker->HasTakenOff(), c.tookOff);
        EXPECT_EQ(tracker->LeftDepartureAirport(), c.tookOff);
        EXPECT_EQ(takeOffs.Events().size(), c.tookOff ? 1u : 0u);
        if (c.during == TakeOffCase::TouchDown) {
            EXPECT_FALSE(tracker->IsAirborne());
        }
        if (!aircraft->IsGrounded()) {
            tracker->UnsetFlag(FlightStatus::Crashed);
        }
    }
}

TEST_F(Starter, OnlyTheFirstTouchDownAfterTheTakeOffIsATouchDownEvent) {
    // Set directly, which spares the test the wait for a confirmed take-off.
    tracker->SetFlag(FlightStatus::TookOff);
    Tests::EventRecorder<Events::TouchDownEvent> touchDowns;
    Tests::EventRecorder<Events::LandedEvent> landings;
    auto arrival = flight.strip.arrival->GetComponent<Engine::Collider>();
    for (int bounce = 0; bounce < 3; ++bounce) {
        aircraft->OnContactEnd(ContactWith(arrival));
        // Goes straight to the tracker, so the aircraft's crash rules take no part in the count of
        // events.
        tracker->TouchDown(Source::Aircrafts::Tracking::ContactInfo::Of(ContactWith(arrival)), false);
    }
    // Three bounces give one touch-down but three landings: the first event belongs to the flight,
    // the second to each grounding.
    EXPECT_EQ(touchDowns.Events().size(), 1u);
    EXPECT_TRUE(tracker->HasReachedDestinationAirport());
    EXPECT_EQ(landings.Events().size(), 3u) << "every grounding on the arrival airport lands";
}

// Covers both ends of the speed ramp, a stall stronger than the lift, and a ramp without width.
TEST_F(Starter, LiftFollowsTheSpeedAndTheStallNeverPullsDown) {
    auto& wings = *bcm->GetWings();
    HoldInTheAir({wings.tuning.wingLiftMaxSpeed, 0});
    EXPECT_NEAR(bcm->WingLiftPercent(), 1, 1e-4f) << "full lift at the top of the ramp";
    HoldInTheAir({wings.tuning.wingLiftMinSpeed, 0});
    EXPECT_EQ(wings.WingLift(), 0.0f);
    // No frame is stepped from here on, so the wing values must come from the body's current speed
    // and rotation.
    Body().SetVelocity({wings.tuning.wingLiftMaxSpeed * 0.6f, 0});
    aircraft->GetSceneObject().SetRotation(-60); // deep in the stall curve
    // Makes sure the case is the intended one: with an effect of 0.4 and a stall of 0.7 a plain
    // difference would be -0.3, where the lift has to stop at 0.
    EXPECT_GT(wings.WingStall(), wings.WingEffectFactor());
    EXPECT_EQ(wings.WingLift(), 0.0f) << "a stall beyond the lift effect is no lift, not a downward force";
    const float saved = wings.tuning.wingLiftMinSpeed;
    // With equal ends the ramp has no width, and a share of it would divide by zero. The effect
    // must then be the curve's value at 0.
    wings.tuning.wingLiftMinSpeed = wings.tuning.wingLiftMaxSpeed;
    aircraft->GetSceneObject().SetRotation(0);
    EXPECT_EQ(wings.WingEffectFactor(), wings.tuning.liftCurve.Evaluate(0));
    wings.tuning.wingLiftMinSpeed = saved;
}

TEST_F(Starter, FlapsAimAtStagesAndDragOnlyFromEightMetresPerSecond) {
    auto& flaps = *bcm->GetWings()->Flaps();
    flaps.tuning.flapStages = 3;
    // The stage is clamped to 0..3 and divided by 3: 2 aims at 2/3, 5 counts as 3 and gives 1, -1
    // counts as 0.
    const std::pair<int, float> stages[] = {{2, 2.0f / 3}, {5, 1}, {-1, 0}, {1, 1.0f / 3}};
    for (auto [stage, aim] : stages) {
        bcm->SetWingFlapStage(stage);
        EXPECT_NEAR(flaps.TargetFlapAlpha(), aim, 1e-5f) << "stage " << stage;
    }
    bcm->SetWingFlapStage(2);
    // The flaps travel over several frames and must end exactly on the target, as the loop
    // compares for equality. The limit of 600 frames keeps it finite.
    for (int frame = 0; frame < 600 && flaps.CurrentFlapAlpha() != flaps.TargetFlapAlpha(); ++frame) {
        EXPECT_LE(flaps.CurrentFlapStage(), 2);
        engine.StepFrames(1);
    }
    EXPECT_EQ(flaps.CurrentFlapStage(), 2);
    EXPECT_FALSE(flaps.IsEnabled()) << "no per-frame work once in place";
    // Just below and exactly at the threshold: at 7.99 there is no drag yet, at 8 there is.
    Body().SetVelocity({7.99f, 0});
    EXPECT_EQ(flaps.FlapDragForce(), 0.0f);
    Body().SetVelocity({8, 0});
    EXPECT_GT(flaps.FlapDragForce(), 0.0f);
    flaps.FailComponent();
    // The request for stage 0 comes after the failure, so the target must stay at the 2/3 set
    // before it.
    bcm->SetWingFlapStage(0);
    EXPECT_NEAR(flaps.TargetFlapAlpha(), 2.0f / 3, 1e-5f) << "failed flaps freeze";
    // Destroying goes further than failing: the stage drops to 0 and the uplift to its minimum.
    flaps.DestroyComponent();
    EXPECT_EQ(flaps.CurrentFlapStage(), 0);
    EXPECT_EQ(flaps.Uplift(), flaps.tuning.minStageLift);
}

TEST_F(Starter, TheThrottleClampsToIdleAndRedLineAndTheEngineSpoolsAtItsInertia) {
    auto& engineModule = *bcm->GetEngine();
    // Asked for before the start, so the request must neither set a target nor be remembered: the
    // start below goes to idle.
    bcm->ChangeEngineRpm(5000);
    EXPECT_EQ(bcm->EngineTargetRpm(), 0) << "off: the throttle does nothing";
    EXPECT_EQ(bcm->CurrentEngineThrust(), 0.0f);
    bcm->EngineOn();
    bcm->ForceEngageBrakes(); // held on the spot while it spools
    EXPECT_EQ(bcm->EngineTargetRpm(), engineModule.tuning.idleRpm);
    bcm->ChangeEngineRpm(9000);
    EXPECT_EQ(bcm->EngineTargetRpm(), engineModule.tuning.redLineRpm);
    bcm->ChangeEngineRpm(500);
    EXPECT_EQ(bcm->EngineTargetRpm(), engineModule.tuning.idleRpm);
    bcm->ChangeEngineRpm(engineModule.tuning.redLineRpm);
    // The engine starts from rest, so the rpm reached after one second is the inertia itself, read
    // as rpm gained per second.
    engine.StepSeconds(1);
    EXPECT_NEAR(engineModule.SmoothedRpm(), engineModule.tuning.rpmInertia, engineModule.tuning.rpmInertia * 0.05f);
    engine.StepSeconds(8);
    EXPECT_NEAR(engineModule.SmoothedRpm(), engineModule.tuning.redLineRpm, 1);
    EXPECT_NEAR(bcm->EngineLoad(), 1, 0.01f) << "full thrust at the red line, level";
    engineModule.FailComponent();
    engine.StepSeconds(8);
    // A failure scales the rpm that can be reached: a red line of 6000 with a penalty of 0.5 would
    // settle at 3000.
    EXPECT_NEAR(engineModule.SmoothedRpm(), engineModule.tuning.redLineRpm * engineModule.tuning.failureRpmPenalty, 1);
    bcm->GetFuelSystem()->SetCurrentFuel(0);
    // Without fuel the rpm runs down to exactly 0 while the switch stays on, so running and
    // turning are separate states.
    engine.StepSeconds(10);
    EXPECT_TRUE(bcm->EngineRunning()) << "a dry engine stays switched on";
    EXPECT_EQ(engineModule.SmoothedRpm(), 0.0f);
}

TEST_F(Starter, FuelDrainsWithFlowAndLeakAndNeverLeavesTheTank) {
    auto& fuel = *bcm->GetFuelSystem();
    // A tank of 300 makes the share easy to follow: 7 percent is 21, which leaves 279.
    fuel.maxFuelCapacity = 300;
    fuel.Refill();
    fuel.DrainPercent(7);
    EXPECT_NEAR(fuel.CurrentFuelCapacity(), 279, 1e-3f);
    // A quarter of the tank, 75 of 300, already counts as nearly empty and as critical.
    fuel.SetCurrentFuel(75);
    EXPECT_TRUE(fuel.TankNearlyEmpty());
    EXPECT_TRUE(bcm->FuelCritical());
    fuel.SetCurrentFuel(1000);
    EXPECT_EQ(fuel.CurrentFuelCapacity(), 300.0f);
    // Taken before the failure, so that the difference below leaves only the leak: its rate per
    // second times one frame of 1/60 s.
    const float calm = fuel.CurrentFuelFlowRate();
    fuel.FailComponent();
    EXPECT_NEAR(fuel.CurrentFuelFlowRate() - calm, fuel.tuning.leakDrainRate * 0.016667f, 1e-4f);
    fuel.DestroyComponent();
    EXPECT_EQ(fuel.CurrentFuelFlowRate(), 0.0f);
    fuel.RepairComponent();
    fuel.SetCurrentFuel(5);
    // The percentage refers to the full tank, so 21 are asked of the 5 left and the level stops at
    // 0. Seven percent of the rest would have left 4.65.
    fuel.DrainPercent(7);
    EXPECT_EQ(fuel.CurrentFuelCapacity(), 0.0f);
}

TEST_F(Starter, AFlipTurnsTheAircraftInAFifthOfASecondForSevenPercentAndIsRefusedOnTheGround) {
    auto& fuel = *bcm->GetFuelSystem();
    // Gives the aircraft time to settle on its wheels, because the refusal is tested on the
    // ground.
    engine.StepSeconds(1);
    ASSERT_TRUE(aircraft->IsGrounded());
    Tests::EventRecorder<Events::FlipRefusedEvent> refusals;
    const float full = fuel.CurrentFuelCapacity();
    bcm->FlipAircraft();
    EXPECT_EQ(refusals.Events().size(), 1u);
    // A refused flip must not cost fuel.
    EXPECT_EQ(fuel.CurrentFuelCapacity(), full);

    aircraft->OnContactEnd(ContactWith(flight.strip.departure->GetComponent<Engine::Collider>()));
    HoldInTheAir({5, 0});
    Tests::EventRecorder<Events::VehicleFlippedEvent> flips;
    const float before = fuel.CurrentFuelCapacity();
    bcm->FlipAircraft();
    // The second request falls into the running flip and must be ignored, or the fuel would be
    // charged twice.
    bcm->FlipAircraft();
    EXPECT_NEAR(fuel.CurrentFuelCapacity(), before - fuel.MaxFuelCapacity() * 0.07f, 1e-3f) << "one flip, one charge";
    // The flip takes 0.2 s, so it is still running after 0.15 s and over after 0.25 s.
    engine.StepSeconds(0.15);
    EXPECT_TRUE(bcm->IsFlipping());
    engine.StepSeconds(0.1);
    EXPECT_FALSE(bcm->IsFlipping());
    ASSERT_EQ(flips.Events().size(), 1u);
    EXPECT_TRUE(flips.Events()[0].FacingLeft);
    EXPECT_TRUE(aircraft->IsFlipped());
    EXPECT_EQ(bcm->DirectionIndicator(), -1);
    // The flip mirrors the motion from 5 to about -5, while the air speed is measured along the
    // new heading and stays positive.
    EXPECT_NEAR(bcm->BodyVelocity().x, -5, 0.5f);
    EXPECT_GE(bcm->AirSpeed(), 0.0f);
}

TEST_F(Starter, TheWindGrowsWithAltitudeUpToTwiceTheMaximum) {
    auto wind = flight.mode->WindSim();
    ASSERT_TRUE(wind);
    const float top = bcm->MaxAltitude();
    // The upper bounds fit a maximum strength of 5 scaled by altitude over `top`: half way gives
    // 2.5 and twice the height gives 10. At three times the height the bound stays at 10, because
    // the factor is capped at 2.
    const std::pair<float, std::pair<float, float>> heights[] = {
        {0, {0, 0}}, {top / 2, {0, 2.5f}}, {top * 2, {0, 10}}, {top * 3, {0, 10}}};
    for (auto [altitude, range] : heights) {
        aircraft->GetSceneObject().SetPosition({0, altitude});
        // Called by hand after the move, so that the strength belongs to the new altitude.
        wind->UpdateWind();
        EXPECT_GE(wind->CurrentWindStrength(), range.first) << altitude;
        EXPECT_LE(wind->CurrentWindStrength(), range.second) << altitude;
        EXPECT_GE(wind->CurrentWind(), 0.0f) << "a wind from the left blows to the right";
    }
}
