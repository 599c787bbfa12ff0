/*
 * Steps a moving object through headless frames to check how a trail gains and loses points, then
 * checks a line whose points are set directly and need no frames. Both renderers draw a
 * TrailShape, which the tests read back from the first command of a fresh list.
 */
#include "Engine/Render/TrailRenderer.h"

#include "Engine/Render/LineRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The reference points into the list, which has to outlive it. An empty list or another kind of
// shape throws here and fails the test.
const TrailShape& Drawn(const DrawList& list) {
    return std::get<TrailShape>(list.Commands().at(0).shape);
}

} // namespace

TEST(TrailRenderer, LaysPointsAsItMovesAndLetsThemAgeOut) {
    Tests::HeadlessEngine engine;
    auto plane = engine.Create("Plane");
    auto trail = plane->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 1;
    trail->startWidth = 2;
    trail->endWidth = 0;
    for (int frame = 0; frame < 40; ++frame) { // 0.5 m a frame: a point every other frame
        // Moved before the step, so the last frame, 39, leaves the object at x = 19.5, half a
        // metre past the newest point.
        plane->SetPosition({0.5f * static_cast<float>(frame), 0});
        engine.StepFrames(1);
    }
    // Points at x = 0, 1, 2, ...; those older than 0.5 s (30 frames) are gone: x = 5 to 19 remain.
    EXPECT_EQ(trail->GetPointCount(), 15u);
    DrawList list;
    trail->Draw(list, {});
    const TrailShape& shape = Drawn(list);
    EXPECT_EQ(shape.points.front().position, Vec2(19.5f, 0)) << "from the object";
    EXPECT_FLOAT_EQ(shape.points.front().width, 2);
    EXPECT_GT(shape.points.front().color.a, 0.9f);
    EXPECT_LT(shape.points.back().width, 0.3f) << "thin and faded at the oldest point";
    EXPECT_LT(shape.points.back().color.a, 0.15f);
    EXPECT_EQ(shape.points.back().position, Vec2(5, 0));
    // The margin is half the start width of 2, although the trail is much thinner at this end.
    EXPECT_NEAR(trail->GetBounds().min.x, 5 - 1, 1e-4f);

    // Laying stops but ageing goes on: 0.6 s is longer than the 0.5 s a point lasts.
    trail->SetEmitting(false);
    engine.StepSeconds(0.6);
    EXPECT_EQ(trail->GetPointCount(), 0u);
}

// No frame is stepped while the trail is off, so switching it must itself drop the two old points.
// The one left is laid at the new place.
TEST(TrailRenderer, StartsAfreshWhenSwitchedBackOn) {
    Tests::HeadlessEngine engine;
    auto plane = engine.Create("Plane");
    auto trail = plane->AddComponent<TrailRenderer>();
    engine.StepFrames(1);
    plane->SetPosition({5, 0});
    engine.StepFrames(1);
    EXPECT_EQ(trail->GetPointCount(), 2u);
    trail->SetEnabled(false);
    plane->SetPosition({500, 0});
    trail->SetEnabled(true);
    engine.StepFrames(1);
    EXPECT_EQ(trail->GetPointCount(), 1u) << "no streak across the jump";
}

TEST(LineRenderer, PointsInWorldOrObjectUnitsWithWidthAndColourAlongIt) {
    Tests::HeadlessEngine engine;
    auto object = engine.Create("Guide");
    object->SetPosition({10, 0});
    auto line = object->AddComponent<LineRenderer>();
    line->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    line->startWidth = 1;
    line->endWidth = 3;
    line->startColor = Color(1, 0, 0);
    line->endColor = Color(0, 0, 1);
    DrawList list;
    line->Draw(list, {});
    EXPECT_EQ(list.Commands()[0].at.transform.tx, 0) << "world space";
    const TrailShape& shape = Drawn(list);
    ASSERT_EQ(shape.points.size(), 3u);
    // Halfway along: width (1 + 3) / 2 = 2, and red halfway from 1 to 0.
    EXPECT_FLOAT_EQ(shape.points[1].width, 2);
    EXPECT_FLOAT_EQ(shape.points[1].color.r, 0.5f);

    // The same points now count from the object, so its x of 10 moves into the transform.
    line->SetUseWorldSpace(false);
    line->SetLoop(true);
    DrawList local;
    line->Draw(local, {});
    EXPECT_EQ(local.Commands()[0].at.transform.tx, 10);
    EXPECT_EQ(Drawn(local).points.back().position, Vec2(0, 0)) << "a loop closes on its first point";
    // The farthest point is at 10 + 2, widened by half the larger width, 3 / 2.
    EXPECT_NEAR(line->GetBounds().max.x, 12 + 1.5f, 1e-5f);
}
