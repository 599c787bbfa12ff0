#include "Content/RegisterContent.h"
#include "Content/Scenes/AutoLandingFlight.h"
#include "Engine/Core/Object.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::Landing::LandingAutoPilot;
using Source::Aircrafts::Tracking::FlightStatus;

namespace {

constexpr int Starter = 1;

class AutoLanding : public ::testing::Test {
protected:
    AutoLanding() { Content::RegisterContent(); }

    /// A fresh engine for a fresh flight; the one before is shut down first.
    StripFlight Fly(int id = Starter) {
        engine.reset();
        engine.emplace();
        return StripFlight::SetUp(id);
    }
    void Step(int frames = 1) { engine->StepFrames(frames); }

    std::optional<Engine::HeadlessDriver> engine;
    std::function<void()> step = [this] { Step(); };
};

struct FleetCase {
    int id;
    float approachDistance; ///< metres; the library's aircraft have 600
};

class FleetAutoLanding : public ::testing::TestWithParam<FleetCase> {
protected:
    FleetAutoLanding() { Content::RegisterContent(); }
};

LandingAutoPilot& Lap(const StripFlight& flight) {
    return *flight.aircraft->Bcm()->GetLandingAutoPilot();
}

// A static box from (minX, bottom) to (maxX, top) on `layer`, without child objects.
Engine::Ref<Engine::SceneObject> Obstacle(const char* layer, float minX, float maxX, float top, float bottom = -5) {
    auto object = Engine::SceneObject::Create(fmt::format("{} obstacle", layer));
    object->SetLayer(Engine::Layers::NameToLayer(layer));
    object->SetPosition({(minX + maxX) / 2, (top + bottom) / 2});
    object->AddComponent<Engine::BoxCollider>()->SetSize({maxX - minX, top - bottom});
    return object;
}

float AircraftHeight(const StripFlight& flight) {
    return 2 * flight.aircraft->VehicleBounds().extents.y;
}

} // namespace

// Every aircraft, cruising below its approach altitude, engages the autopilot as soon as it can before the arrival
// airport (with its own approach distance, and with a long one) and is landed on the runway, braked to a stop.
TEST_P(FleetAutoLanding, LandsOnTheArrivalRunwayAndStops) {
    const auto [id, approachDistance] = GetParam();
    Engine::HeadlessDriver driver;
    auto flight = StripFlight::SetUp(id);
    flight.aircraft->Bcm()->limits.landingApproachDistance = approachDistance;
    const AutoLandingLog log = FlyAutoLanding(flight, [&] { driver.StepFrames(1); });
    const float beforeAirport = TestStrip::ArrivalStart - log.engagedX;
    fmt::print("{} ({:.0f} m approach): engaged {:.0f} m before the airport at {:.0f} m (gear {}), touch-down after "
               "{:.1f} s at "
               "{:.1f} m/s "
               "sinking {:.2f} m/s, {:.0f} m into the runway, stopped {:.0f} m into it\n",
               flight.aircraft->VehicleData()->DisplayName(), approachDistance, beforeAirport, log.engagedAltitude,
               log.engagedGearDown ? "down" : "up", log.SecondsToTouchDown(), log.touchDownAirSpeed,
               log.touchDownVerticalSpeed, log.touchDownX - TestStrip::ArrivalStart,
               log.stopX - TestStrip::ArrivalStart);
    ASSERT_TRUE(log.engaged);
    EXPECT_GE(beforeAirport, approachDistance - 5);
    EXPECT_LE(beforeAirport, approachDistance);
    EXPECT_LE(log.engagedAltitude, flight.aircraft->Bcm()->LandingApproachAltitude());
    EXPECT_TRUE(log.touchDownAtArrival);
    EXPECT_TRUE(log.touchDownGearDown) << "a retractable gear is lowered on the approach";
    EXPECT_FALSE(log.crashed);
    EXPECT_EQ(log.forcedArrivals, 0);
    EXPECT_LE(log.touchDownVerticalSpeed, flight.aircraft->Bcm()->OptimalLandingVelocity());
    EXPECT_TRUE(log.usedLap);
    EXPECT_TRUE(log.brakesOn);
    EXPECT_FALSE(Lap(flight).IsEngaged());
    EXPECT_TRUE(log.stoppedOnRunway) << "stopped at x " << log.stopX;
}

INSTANTIATE_TEST_SUITE_P(Fleet, FleetAutoLanding, ::testing::ValuesIn([] {
                             std::vector<FleetCase> cases;
                             for (int id = 1; id <= 10; ++id) {
                                 cases.push_back({id, 600});
                                 cases.push_back({id, 1500});
                             }
                             return cases;
                         }()),
                         [](const auto& flown) {
                             return fmt::format("Aircraft{}From{:.0f}m", flown.param.id, flown.param.approachDistance);
                         });

// A hill under the approach lifts the beats over it by the aircraft's height and a metre, and the aircraft clears it
// on its way down to the runway.
TEST_F(AutoLanding, LiftsTheApproachOverAHillAndClearsIt) {
    auto flight = Fly();
    constexpr float HillMin = TestStrip::ArrivalStart - 330, HillMax = TestStrip::ArrivalStart - 270, HillTop = 110;
    Obstacle("Terrain", HillMin, HillMax, HillTop);
    AutoLandingPlan plan;
    plan.watchMinX = HillMin;
    plan.watchMaxX = HillMax;
    plan.watchTop = HillTop;
    const AutoLandingLog log = FlyAutoLanding(flight, step, plan);
    ASSERT_TRUE(log.engaged);
    const auto& beats = Lap(flight).approachData.beats;
    int lifted = 0;
    for (const auto& beat : beats) {
        lifted += std::abs(beat.position.y - (HillTop + AircraftHeight(flight) + 1)) < 0.01f ? 1 : 0;
    }
    EXPECT_GE(lifted, 1);
    EXPECT_GT(log.watchClearance, 0);
    EXPECT_FALSE(log.crashed);
    EXPECT_TRUE(log.touchDownAtArrival);
}

// What a cast along the approach meets lifts the beats only when it is an obstacle: not an airport's building, not
// the aircraft itself, not a trigger.
TEST_F(AutoLanding, OnlyObstaclesLiftTheBeats) {
    struct Case {
        const char* layer;
        bool trigger;
        bool lifts;
    };
    const Case cases[] = {{"Terrain", false, true}, {"Airport", false, false}, {"ArrivalAirport", false, false},
                          {"Plane", false, false},  {"Wheels", false, false},  {"Terrain", true, false}};
    auto flight = Fly();
    Step(5);
    auto& lap = Lap(flight);
    const Vec2 start{1000, 100};
    const Vec2 touchDown{1400, 20}; // clear of the ground
    const auto planned = lap.GenerateApproachPath(4, start, touchDown);
    for (const auto& [layer, trigger, lifts] : cases) {
        SCOPED_TRACE(fmt::format("{}{}", layer, trigger ? " trigger" : ""));
        auto obstacle = Obstacle(layer, 1140, 1160, 90);
        obstacle->GetComponent<Engine::BoxCollider>()->SetTrigger(trigger);
        auto beats = planned;
        lap.TraceObstacles(beats);
        const float raised = 90 + AircraftHeight(flight) + 1;
        if (lifts) {
            // The segment 100..200 m in crosses the box: both its ends rise; the next one, from the raised end,
            // clears it.
            EXPECT_FLOAT_EQ(beats[1].position.y, raised);
            EXPECT_FLOAT_EQ(beats[2].position.y, raised);
            EXPECT_FLOAT_EQ(beats[0].position.y, planned[0].position.y);
            EXPECT_FLOAT_EQ(beats[3].position.y, planned[3].position.y);
            EXPECT_FLOAT_EQ(beats[4].position.y, planned[4].position.y);
        } else {
            for (std::size_t i = 0; i < beats.size(); ++i) {
                EXPECT_EQ(beats[i].position, planned[i].position) << "beat " << i;
            }
        }
        Engine::DestroyImmediate(*obstacle);
    }
    // The aircraft's own colliders at the start of the first segment lift nothing either.
    auto beats = lap.GenerateApproachPath(4, flight.aircraft->GetSceneObject().GetPosition(), {400, 0});
    const auto before = beats;
    lap.TraceObstacles(beats);
    EXPECT_EQ(beats.front().position, before.front().position);
}

// The plan follows the configured approach distance, one beat more than segments; it runs from the aircraft's
// speed and attitude to the slow, level touch-down.
TEST_F(AutoLanding, PlansABeatPerHundredMetresOfApproachDistance) {
    struct Case {
        float distance;
        int beats;
    };
    for (const auto& [distance, beatCount] : {Case{250, 3}, Case{350, 5}, Case{600, 7}, Case{50, 1}, Case{149, 2}}) {
        SCOPED_TRACE(distance);
        EXPECT_EQ(LandingAutoPilot::SegmentCount(distance) + 1, beatCount);
    }
    auto flight = Fly();
    auto& lap = Lap(flight);
    EXPECT_TRUE(lap.GenerateApproachPath(-1, {0, 0}, {10, 0}).empty());
    const auto beats = lap.GenerateApproachPath(4, {0, 100}, {400, 0});
    ASSERT_EQ(beats.size(), 5u);
    EXPECT_EQ(beats[1].position, Vec2(100, 75));
    const auto& bcm = *flight.aircraft->Bcm();
    EXPECT_FLOAT_EQ(beats.back().targetSpeed, bcm.FlapStressSpeed() - bcm.WingLiftBufferZoneSpeed());
    EXPECT_EQ(beats[2].orientation, 0);
}

// The autopilot engages only in the air below its altitude, facing the airport ahead, once past the departure
// airport and above neither airport.
TEST_F(AutoLanding, CanEngageTable) {
    struct Case {
        const char* name;
        Vec2 at;
        bool leftDeparture;
        bool expected;
    };
    constexpr float Approach = TestStrip::ArrivalStart - 400;
    const Case cases[] = {
        {"approaching below the altitude", {Approach, 100}, true, true},
        {"above the approach altitude", {Approach, 230}, true, false},
        {"before leaving the departure airport", {Approach, 100}, false, false},
        {"above the arrival airport", {TestStrip::ArrivalStart + 100, 40}, true, false},
        {"far from the arrival, the departure behind", {TestStrip::ArrivalStart - 2000, 100}, true, false},
        {"steeply above the airport ahead", {TestStrip::ArrivalStart - 20, 199}, true, false},
    };
    for (const auto& [name, at, leftDeparture, expected] : cases) {
        SCOPED_TRACE(name);
        auto flight = Fly();
        flight.aircraft->PauseSimulation(false);
        flight.aircraft->GetSceneObject().SetPosition(at);
        if (leftDeparture) {
            flight.aircraft->FlightTracker()->SetFlag(FlightStatus::LeftDepartureAirport);
        }
        Step(1);
        EXPECT_EQ(Lap(flight).CanEngage(), expected);
    }
    // Grounded: on the departure runway, with the departure box moved ahead so nothing else forbids it.
    auto flight = Fly();
    Step(30);
    ASSERT_TRUE(flight.aircraft->IsGrounded());
    auto& tracker = *flight.aircraft->FlightTracker();
    tracker.SetFlag(FlightStatus::LeftDepartureAirport);
    tracker.DepartureAirportBounds.center.x += 700;
    EXPECT_FALSE(Lap(flight).CanEngage());
}

// A second engagement in the same flight goes on from the segment the first one reached, and asks for an altitude
// lowered in proportion.
TEST_F(AutoLanding, ASecondEngagementStartsFromTheEarlierIndex) {
    auto flight = Fly();
    ASSERT_GE(FlyToApproach(flight, step), 0);
    auto& lap = Lap(flight);
    lap.Engage();
    Step(5 * 60);
    const int reached = lap.lastApproachIndex;
    ASSERT_GT(reached, 0);
    lap.Disengage(false);
    EXPECT_FALSE(lap.IsEngaged());
    const float legal = flight.aircraft->Bcm()->LandingApproachAltitude() * (1 - lap.ApproachPercent());
    EXPECT_LT(legal, flight.aircraft->Bcm()->LandingApproachAltitude());
    EXPECT_EQ(lap.CanEngage(), flight.aircraft->GetSceneObject().GetPosition().y <= legal);
    lap.Engage();
    EXPECT_EQ(lap.lastApproachIndex, reached);
    Step(1);
    EXPECT_GE(lap.lastApproachIndex, reached);
}

// An approach that ends in the air, over an obstacle lifting the touch-down beat or over an airport whose box tops
// out at a building, still comes down within 30 s of the path's end instead of hovering there for ever.
TEST_F(AutoLanding, AnApproachEndingInTheAirStillComesDown) {
    for (const bool building : {false, true}) {
        SCOPED_TRACE(building ? "building top" : "obstacle on the final segment");
        auto flight = Fly();
        if (building) {
            auto& box = flight.aircraft->FlightTracker()->ArrivalAirportBounds;
            const float top = 18;
            box = Engine::Bounds::FromMinMax(box.Min(), {box.Max().x, top, 0});
        } else {
            Obstacle("Terrain", TestStrip::ArrivalStart + 50, TestStrip::ArrivalStart + 54, 15);
        }
        AutoLandingPlan plan;
        plan.maxSeconds = 300;
        const AutoLandingLog log = FlyAutoLanding(flight, step, plan);
        ASSERT_TRUE(log.engaged);
        ASSERT_FALSE(Lap(flight).approachData.beats.empty());
        const auto& end = Lap(flight).approachData.beats.back().position;
        EXPECT_GT(end.y, 10) << "the path ends in the air";
        ASSERT_GE(log.pathEndSeconds, 0);
        ASSERT_GE(log.touchDownSeconds, 0) << "never came down";
        EXPECT_LE(log.touchDownSeconds - log.pathEndSeconds, 30);
        EXPECT_FALSE(log.crashed);
        EXPECT_FALSE(Lap(flight).IsEngaged());
        fmt::print("{}: down {:.1f} s after the path's end, {:.0f} m into the runway, {} forced arrival(s)\n",
                   building ? "building top" : "obstacle", log.touchDownSeconds - log.pathEndSeconds,
                   log.touchDownX - TestStrip::ArrivalStart, log.forcedArrivals);
    }
}

// Hitting something while the autopilot flies is no crash: "OOPSI!", and the aircraft is set down at rest over the
// centre of the airport it approached, brakes on.
TEST_F(AutoLanding, ACrashWhileEngagedForcesTheArrival) {
    auto flight = Fly();
    AutoLandingPlan plan;
    // A wall put up after planning, so the path runs into it.
    plan.onEngaged = [&] {
        const float x = flight.aircraft->GetSceneObject().GetPosition().x + 120;
        Obstacle("Terrain", x, x + 5, 400);
    };
    const AutoLandingLog log = FlyAutoLanding(flight, step, plan);
    EXPECT_EQ(log.forcedArrivals, 1);
    EXPECT_FALSE(log.crashed);
    EXPECT_FALSE(Lap(flight).IsEngaged());
    const auto& airport = flight.aircraft->FlightTracker()->ArrivalAirportBounds;
    EXPECT_NEAR(log.stopX, airport.center.x, 1);
    EXPECT_TRUE(log.stopped);
    EXPECT_TRUE(log.brakesOn);
    EXPECT_TRUE(flight.aircraft->Bcm()->IsSimulated());
}
