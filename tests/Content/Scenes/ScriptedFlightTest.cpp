/*
 * Flies an object along a path and checks its position, heading, loop time and trail. Each case
 * builds a Flyer with its path and speed, then either jumps to a moment with FlyTo or lets the
 * engine step frames. A path of a single point must leave the pose alone and give a loop of 0 s.
 */
#include "Content/Scenes/ScriptedFlight.h"

#include "Engine/Render/TrailRenderer.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using Content::Scenes::ScriptedFlight;
using Engine::Vec2;

namespace {

struct Flyer {
    // Stays first among the members, because the objects below are created through it.
    Tests::HeadlessEngine engine;
    Engine::Ref<Engine::SceneObject> aircraft = engine.Create("Aircraft");
    Engine::Ref<ScriptedFlight> flight = aircraft->AddComponent<ScriptedFlight>();
    Engine::Ref<Engine::TrailRenderer> trail =
        engine.Create("Exhaust", aircraft)->AddComponent<Engine::TrailRenderer>();

    Flyer(std::vector<Vec2> waypoints, float speed) {
        flight->waypoints = std::move(waypoints);
        flight->speedMetresPerSecond = speed;
    }
};

} // namespace

TEST(ScriptedFlight, PassesEveryWaypointOnTimeWithTheNoseAlongTheCurve) {
    Flyer flyer({{0, 0}, {40, 10}, {80, 30}, {120, 30}}, 20);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The last waypoint lies at the end of the loop, where the flight starts over, so it is
        // sampled a millisecond early: 0.02 m short at 20 m/s.
        flyer.flight->FlyTo(flyer.flight->SecondsAt(i) - (i == 3 ? 0.001f : 0));
        Vec2 at = flyer.aircraft->GetPosition();
        EXPECT_NEAR(at.x, flyer.flight->waypoints[i].x, 0.05f);
        EXPECT_NEAR(at.y, flyer.flight->waypoints[i].y, 0.05f);
    }
    float straight = 0;
    for (std::size_t i = 1; i < 4; ++i) {
        straight += Vec2::Distance(flyer.flight->waypoints[i - 1], flyer.flight->waypoints[i]);
    }
    EXPECT_GT(flyer.flight->LoopSeconds(), straight / 20) << "the curve is longer than the straight lines";

    // At a waypoint the curve runs parallel to the line joining its neighbours.
    flyer.flight->FlyTo(flyer.flight->SecondsAt(1));
    EXPECT_NEAR(flyer.aircraft->GetRotation(), 20.56f, 0.25f) << "atan(30 / 80)";
}

TEST(ScriptedFlight, FliesAtItsSpeedAndStartsOverWithItsTrailCleared) {
    Flyer flyer({{0, 0}, {10, 0}, {20, 0}}, 10); // a straight 20 m: a 2 s loop
    flyer.flight->startSeconds = 0.5f;
    ASSERT_FLOAT_EQ(flyer.flight->LoopSeconds(), 2);

    flyer.engine.StepSeconds(1);
    EXPECT_NEAR(flyer.aircraft->GetPosition().x, 15, 0.2f);
    EXPECT_FLOAT_EQ(flyer.aircraft->GetRotation(), 0);
    EXPECT_GT(flyer.trail->GetPointCount(), 20u);

    flyer.engine.StepSeconds(0.6);
    // 0.5 + 1 + 0.6 = 2.1 s, so 0.1 s into the second loop.
    EXPECT_NEAR(flyer.aircraft->GetPosition().x, 1, 0.2f) << "past the end, back near the start";
    // A trail kept across the restart would still reach back to x near 20.
    EXPECT_LT(flyer.trail->GetBounds().Size().x, 3) << "no streak back across the screen";
}

TEST(ScriptedFlight, WithoutAPathTheObjectStaysPut) {
    Flyer flyer({{5, 5}}, 10);
    flyer.aircraft->SetPose({1, 2}, 30);
    flyer.engine.StepFrames(10);
    EXPECT_EQ(flyer.aircraft->GetPosition(), Vec2(1, 2));
    EXPECT_FLOAT_EQ(flyer.aircraft->GetRotation(), 30);
    EXPECT_EQ(flyer.flight->LoopSeconds(), 0);
}
