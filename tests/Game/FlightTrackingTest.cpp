/*
 * Puts the starter aircraft over a test strip and checks what its tracker remembers and which
 * events it raises. One test lets a scripted pilot fly the strip and compares the whole event log;
 * the others place the aircraft at chosen points with `FlyAt`, one physics step at a time, and
 * read the tracker after it. Event recorders hear what is raised after their construction, so the
 * place where a test creates its recorder decides which events it counts.
 */
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "tests/Game/StarterOnTheStrip.h"
#include "tests/Ovreline/Support/EventRecorder.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::Tracking::FlightStatus;
namespace Events = Source::Aircrafts::Tracking::Events;

namespace {

// The starter on the strip; `FlyAt` moves it through the air as a pilot flying level would.
class TrackedStarter : public ::testing::Test, protected Tests::StarterOnTheStrip {
protected:
    /// At (x, y) moving right at `speed`, one physics step later.
    void FlyAt(float x, float y, float speed = 30) { StarterOnTheStrip::FlyAt({x, y}, {speed, 0}); }
};

// Every flight event of one flight, as a line each, in order.
struct FlightEventLog {
    // The handlers append here in the order they are called, so comparing the whole vector finds a
    // missing event, a repeated one and a wrong order alike.
    std::vector<std::string> lines;

    // The subscriptions name this very object, so the destructor must take them back and copying
    // is deleted: a copy would unregister handlers it never registered.
    FlightEventLog() { Subscribe(true); }
    ~FlightEventLog() { Subscribe(false); }
    FlightEventLog(const FlightEventLog&) = delete;
    FlightEventLog& operator=(const FlightEventLog&) = delete;

    void StartedMoving(const Events::VehicleStartedMovingEvent& e) {
        // fmt writes a bool as `true` or `false`, and the expected lines of the test spell the
        // flag that way.
        lines.push_back(fmt::format("started moving, in departure {}", e.IsInDepartureAirport));
    }
    void TakeOffStarted(const Events::TakeOffStartedEvent&) { lines.emplace_back("take-off started"); }
    void TakeOff(const Events::TakeOffEvent&) { lines.emplace_back("take-off"); }
    void Left(const Events::LeftAirportAirspaceEvent&) { lines.emplace_back("left the airspace"); }
    void HalfWay(const Events::PastHalfWayEvent&) { lines.emplace_back("past half-way"); }
    void Entered(const Events::EnteredAirportAirspaceEvent& e) {
        lines.push_back(fmt::format("entered the airspace, over arrival {}", e.IsOverArrivalAirport));
    }
    void TouchDownStarted(const Events::TouchDownStarted&) { lines.emplace_back("touch-down started"); }
    void TouchDown(const Events::TouchDownEvent& e) {
        lines.push_back(fmt::format("touch-down, at arrival {}", e.AtArrivalAirport));
    }
    void Stopped(const Events::VehicleStoppedEvent& e) {
        lines.push_back(fmt::format("stopped, in departure {}", e.IsInDepartureAirport));
    }

private:
    // `E` is deduced from the handler's parameter, so passing the member pointer is enough to
    // choose the event type. A handler with the wrong parameter type would subscribe to the wrong
    // event.
    template <class E>
    void On(bool subscribe, void (FlightEventLog::*method)(const E&)) {
        subscribe ? E::Register(*this, method) : E::Unregister(*this, method);
    }
    // One list serves both directions, so a handler added here is registered and unregistered
    // together. A new event needs a handler and one line here.
    void Subscribe(bool on) {
        On(on, &FlightEventLog::StartedMoving);
        On(on, &FlightEventLog::TakeOffStarted);
        On(on, &FlightEventLog::TakeOff);
        On(on, &FlightEventLog::Left);
        On(on, &FlightEventLog::HalfWay);
        On(on, &FlightEventLog::Entered);
        On(on, &FlightEventLog::TouchDownStarted);
        On(on, &FlightEventLog::TouchDown);
        On(on, &FlightEventLog::Stopped);
    }
};

} // namespace

TEST_F(TrackedStarter, TheScriptedFlightTellsEachEventOnceInOrderAndScoresFull) {
    // The aircraft comes to rest before the log subscribes, so nothing raised while it settles
    // gets into the expected list.
    engine.StepFrames(30);
    ASSERT_TRUE(tracker->HasStopped());
    ASSERT_TRUE(tracker->IsInAirportAirspace()) << "the starter stands on the departure runway";
    FlightEventLog events;
    ScriptedPilot pilot(aircraft);
    // Both flags latch over the frames of the flight: `overSea` needs one frame with water below,
    // `wrongWater` is spoilt by a single frame of water outside the sea.
    bool overSea = false, wrongWater = false;
    const FlightLog log = FlyStrip(flight, pilot, [&] {
        engine.StepFrames(1);
        // The scan runs at the physics step, from where the aircraft was then: allow one step's travel.
        const bool sea = X() > TestStrip::SeaStart - 1 && X() < TestStrip::SeaStart + TestStrip::SeaLength + 1;
        overSea = overSea || tracker->IsAboveWater();
        // Only water reported outside the widened range counts as wrong. A frame over the sea that
        // reports no water is not held against the tracker here.
        wrongWater = wrongWater || (tracker->IsAboveWater() && !sea);
    });
    // A flight that was cut short would give a partial log, so the comparison below is not worth
    // making unless the pilot finished.
    ASSERT_TRUE(pilot.Done());

    std::vector<std::string> lines = events.lines;
    // Take-off and leaving the airspace may come in either order.
    const auto takeOff = std::find(lines.begin(), lines.end(), "take-off");
    // The expected list has leaving the airspace first, so just the opposite order is swapped. The
    // two lines must be neighbours: with another event between them nothing is swapped and the
    // comparison fails. The check against `end()` comes before the dereference, for a log that
    // stops at the take-off.
    if (takeOff != lines.end() && takeOff + 1 != lines.end() && *(takeOff + 1) == "left the airspace") {
        std::iter_swap(takeOff, takeOff + 1);
    }
    const std::vector<std::string> expected = {
        "started moving, in departure true",
        "take-off started",
        "left the airspace",
        "take-off",
        "past half-way",
        "entered the airspace, over arrival true",
        "touch-down started",
        "touch-down, at arrival true",
        "stopped, in departure false",
    };
    EXPECT_EQ(lines, expected);
    // The take-off event is not raised at lift-off but two seconds later, with 0.05 s allowed for
    // the frame steps.
    EXPECT_NEAR(log.takeOffEventSeconds - log.liftOffSeconds, 2.0, 0.05);
    EXPECT_TRUE(overSea);
    EXPECT_FALSE(wrongWater) << "water is found below the sea only";
    EXPECT_TRUE(tracker->HasTakenOff());
    EXPECT_TRUE(tracker->LeftDepartureAirport());
    EXPECT_TRUE(tracker->HasTouchedDown());
    EXPECT_TRUE(tracker->HasReachedDestinationAirport());
    EXPECT_TRUE(tracker->HasPastHalfWay());
    EXPECT_FALSE(tracker->HasCrashed());
    EXPECT_FLOAT_EQ(flight.mode->Quality().Quality(), 100);
    EXPECT_EQ(flight.mode->Quality().QualityInt(), 100);
}

TEST_F(TrackedStarter, TerrainAheadIsToldOnceWithItsPointAndClearedOverTheHill) {
    // No take-off is flown in this test, so the airborne state is set by hand.
    tracker->SetFlag(FlightStatus::Airborne);
    Tests::EventRecorder<Events::TerrainImminentEvent> warnings;
    // Up to the hill's foot, not into it.
    for (float x = TestStrip::HillCentre - 1200; x < TestStrip::HillCentre - TestStrip::HillHalfWidth; x += 20) {
        FlyAt(x, 40);
    }
    // The loop makes many steps towards the same hill, yet one event is expected: the warning is
    // told when it changes, not at each step that finds terrain.
    ASSERT_EQ(warnings.Events().size(), 1u);
    const auto& ahead = warnings.Events()[0];
    EXPECT_TRUE(ahead.TerrainIsImminent);
    // The point has to lie on the near slope, between the hill's foot and its centre, since the
    // aircraft comes from the left.
    EXPECT_GT(ahead.ImpactPoint.x, TestStrip::HillCentre - TestStrip::HillHalfWidth);
    EXPECT_LT(ahead.ImpactPoint.x, TestStrip::HillCentre);
    EXPECT_NEAR(ahead.ImpactPoint.y, TestStrip::GroundHeight(ahead.ImpactPoint.x), 1.0f) << "a point on the hill";
    EXPECT_TRUE(tracker->TerrainImminent());
    ASSERT_FALSE(tracker->HasCrashed());

    // Climbed over the top, nothing lies ahead.
    FlyAt(TestStrip::HillCentre + 10, 100);
    ASSERT_EQ(warnings.Events().size(), 2u);
    EXPECT_FALSE(warnings.Events()[1].TerrainIsImminent);
    // The all-clear is the same event with the flag false, and with no impact to report its point
    // is zero.
    EXPECT_EQ(warnings.Events()[1].ImpactPoint, Vec2::Zero());
    EXPECT_FALSE(tracker->TerrainImminent());
}

TEST_F(TrackedStarter, InsideAnApproachZoneTheTerrainWarningHoldsUntilTheScanRunsAgain) {
    tracker->SetFlag(FlightStatus::Airborne);
    // The warning is raised first, outside the approach zone, so that there is something to hold.
    FlyAt(TestStrip::HillCentre - 500, 40);
    ASSERT_TRUE(tracker->TerrainImminent());
    // Created after the first warning, so its count starts at zero and the single event at the end
    // is the all-clear.
    Tests::EventRecorder<Events::TerrainImminentEvent> warnings;
    const float approach = aircraft->Bcm()->LandingApproachDistance();
    // The zone starts `approach` before the arrival airport, so half that distance puts the
    // aircraft well inside it. The hill is behind by now, and the old warning still stands.
    FlyAt(TestStrip::ArrivalStart - approach / 2, 100);
    ASSERT_TRUE(tracker->IsApproachingArrivalCity());
    EXPECT_TRUE(tracker->TerrainImminent()) << "no scan in an approach zone";
    EXPECT_TRUE(warnings.Events().empty());
    // Beyond the airport's far end the approach zone is over, the scan runs again and finds
    // nothing ahead.
    FlyAt(TestStrip::ArrivalEnd + 50, 100);
    EXPECT_FALSE(tracker->TerrainImminent());
    ASSERT_EQ(warnings.Events().size(), 1u);
}

TEST_F(TrackedStarter, LeavingAndReenteringTheLevelBoundsIsToldAndRemembered) {
    flight.mode->Flight().SetLevelBounds(Engine::Bounds::FromMinMax({-100, -500, -30}, {2000, 500, 30}), std::nullopt);
    Tests::EventRecorder<Events::VehicleOutOfBoundsEvent> bounds;
    struct Step {
        float x;
        bool outside;
        std::size_t events;
    };
    // The edge itself is inside: 2000 raises nothing, 2001 raises the first event. At 3000 the
    // aircraft is still outside and the count stays at 1; 1500 brings it back in and raises the
    // second.
    const Step steps[] = {{1000, false, 0}, {2000, false, 0}, {2001, true, 1}, {3000, true, 1}, {1500, false, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(fmt::format("x {}", s.x));
        // Speed 0 adds no travel to x, which matters for the row that sits exactly on the edge.
        FlyAt(s.x, 100, 0);
        EXPECT_EQ(tracker->IsOutOfBounds(), s.outside);
        EXPECT_EQ(bounds.Events().size(), s.events);
    }
    EXPECT_TRUE(bounds.Events()[0].IsOutOfBounds);
    EXPECT_FALSE(bounds.Events()[1].IsOutOfBounds);
    // The last step ended inside the bounds, so this flag is a memory of the flight and not the
    // present state.
    EXPECT_TRUE(tracker->WasOutOfBounds());
}

TEST_F(TrackedStarter, FlyingBackShrinksTheProgressBelowZeroAndHalfWayStaysSet) {
    const float distance = tracker->GetFlightDistance();
    ASSERT_NEAR(distance, TestStrip::TerrainLength, 5);
    // The flight starts over the terrain, so no airport box is crossed.
    const float start = TestStrip::TerrainStart + 0.3f * distance;
    // From 0.3 of the distance the legs below reach 0.9 at the far end and 0.1 at the near end, so
    // both turning points stay over the terrain.
    FlyAt(start, 100, 0);
    // Resetting after the move makes `start` the zero point of the progress; the jump from the
    // runway is not counted.
    tracker->ResetTracking();
    Tests::EventRecorder<Events::PastHalfWayEvent> halfWay;
    struct Leg {
        float toX;
        float progress; ///< of the flight distance, after the leg
        bool pastHalfWay;
    };
    // Progress is the net distance from the start, not the sum of the legs: out to 0.4 and 0.6,
    // back to 0, then to -0.2 on the other side. Half-way is passed in the second leg and remains
    // set on the way back.
    const Leg legs[] = {
        {start + 0.4f * distance, 0.4f, false},
        {start + 0.6f * distance, 0.6f, true},
        {start, 0, true},
        {start - 0.2f * distance, -0.2f, true},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(fmt::format("to x {}", leg.toX));
        const float from = X();
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            // Each leg goes on from where the last one ended, in 20 equal steps. The first covers
            // 0.4 of the distance, so a step is 0.02 of it, and `i == steps` lands on `toX`.
            FlyAt(from + (leg.toX - from) * static_cast<float>(i) / steps, 100, 0);
        }
        EXPECT_NEAR(tracker->TotalFlightProgress(), leg.progress, 0.001f);
        EXPECT_EQ(tracker->HasPastHalfWay(), leg.pastHalfWay);
    }
    // The way back crosses the half-way mark a second time without another event.
    EXPECT_EQ(halfWay.Events().size(), 1u);
}

TEST_F(TrackedStarter, WithoutAFlightDistanceTheProgressReadsZeroAndHalfWayNeverComes) {
    // Progress is a share of the flight distance, so a distance of zero leaves nothing to divide
    // by and has to read as 0.
    tracker->SetFlightDistance(0);
    Tests::EventRecorder<Events::PastHalfWayEvent> halfWay;
    for (float x = TestStrip::TerrainStart; x < TestStrip::TerrainStart + 1000; x += 50) {
        FlyAt(x, 100, 0);
    }
    // The last x is 950 past the start: the travelled distance is still counted when the share of
    // it cannot be.
    EXPECT_GT(tracker->TravelledDistance(), 900);
    EXPECT_EQ(tracker->TotalFlightProgress(), 0);
    EXPECT_FALSE(tracker->HasPastHalfWay());
    EXPECT_TRUE(halfWay.Events().empty());
}

TEST_F(TrackedStarter, AirportBoxEdgesAreStrictAndApproachEdgesInclusive) {
    const auto& box = tracker->ArrivalAirportBounds;
    EXPECT_FLOAT_EQ(box.Min().x, TestStrip::ArrivalStart);
    EXPECT_FLOAT_EQ(box.Max().x, TestStrip::ArrivalEnd);
    // The aircraft flies at 100, far over the box's top at 0, so being above the airport is
    // decided by x and not by touching the box.
    EXPECT_FLOAT_EQ(box.Max().y, 0) << "the box's top is the runway surface";
    const float approach = aircraft->Bcm()->LandingApproachDistance();
    struct Edge {
        const char* name;
        float x;
        bool above;
        bool approaching;
    };
    // The edge rows carry the rule. At both ends of the box `above` is false and 1 further in it
    // is true, while `approaching` is already true at the zone's first x and still true at the
    // box's right edge.
    const Edge edges[] = {
        {"before the approach zone", box.Min().x - approach - 1, false, false},
        {"the approach zone's edge", box.Min().x - approach, false, true},
        {"the box's left edge", box.Min().x, false, true},
        {"inside the box", box.Min().x + 1, true, true},
        {"the box's right edge", box.Max().x, false, true},
        {"past the box, flying right", box.Max().x + 1, false, false},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        FlyAt(e.x, 100, 0);
        // An edge row means something only at the exact x, so a step that moved the aircraft must
        // end the test.
        ASSERT_EQ(X(), e.x);
        EXPECT_EQ(tracker->IsAboveArrivalAirport(), e.above);
        EXPECT_EQ(tracker->IsApproachingArrivalCity(), e.approaching);
    }
}
