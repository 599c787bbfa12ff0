/*
 * Checks what colliders add to a body: friction, triggers, enabling, scaled shapes, and edge or
 * concave outlines. Scenes are stepped and judged by where bodies end up, by their bounds, or by
 * the recorder, which logs each event as step number, event, the listening collider's name and the
 * other's. A collider must be handed to the recorder before the steps in which its events are
 * wanted.
 */
#include "Engine/Physics/Box2d/PhysicsCollider.h"

#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "tests/Support/PhysicsScenes.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Tests;

TEST(PhysicsCollider, FrictionChangesReachContactsAlreadyTouching) {
    enum class Change { MaterialValue, SwapMaterial };
    for (Change change : {Change::MaterialValue, Change::SwapMaterial}) {
        SCOPED_TRACE(change == Change::MaterialValue ? "material's friction changed" : "collider's material swapped");
        PhysicsWorld world;
        AddRunway(world, -100, 10, 20.75f);
        auto rolling = std::make_shared<FrictionMaterial>("Rolling", 0.0f);
        auto brake = std::make_shared<FrictionMaterial>("Brake", 1.0f);
        PhysicsBody& sled = world.CreateBody({.position = {0, 0.5f}, .velocity = {20, 0}});
        PhysicsCollider& skid = sled.AddCollider({.material = rolling});
        // The contact has to exist before the friction changes, since a contact made afterwards
        // would pick up the new value anyway.
        StepWorld(world, 30);
        EXPECT_NEAR(sled.Velocity().x, 20, 1e-3f) << "slides freely";

        if (change == Change::MaterialValue) {
            rolling->SetFriction(1);
        } else {
            skid.SetMaterial(brake);
        }
        // The sled stays on the runway throughout, so a contact that kept its old friction would
        // leave it at 20 m/s. With the change it loses about 3.1 and ends near 16.9.
        StepWorld(world, 30);
        // Runway friction 0.4 mixed with 1: sqrt(0.4) g decelerates ~6.2 m/s² for half a second.
        EXPECT_NEAR(sled.Velocity().x, 20 - std::sqrt(0.4f) * 9.81f * 0.5f, 0.2f);
    }
}

TEST(PhysicsCollider, TriggerOverlapBeginsAndEndsOnceForBothColliders) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    PhysicsBody& cloudBody = world.CreateBody({.type = BodyType::Static, .position = {0, 50}});
    PhysicsCollider& cloud = cloudBody.AddCollider(
        {.shape = PolygonShape{{{{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}}}, .isTrigger = true, .name = "Cloud"});
    recorder.Listen(cloud);
    PhysicsBody& aircraft = AddAircraft(world, {-30, 50}, {30, 0});
    // With no gravity or drag the flight stays level at constant speed, so any change to the 30
    // m/s would come from the cloud.
    aircraft.SetGravityScale(0);
    aircraft.SetLinearDrag(0);
    for (const auto& collider : aircraft.Colliders()) {
        recorder.Listen(*collider);
    }
    // Two seconds at 30 m/s carry the aircraft from x -30 to 30, right through the cloud between
    // -10 and 10, so the overlaps both begin and end.
    StepWorld(world, 120, &recorder);
    EXPECT_EQ(recorder.Count("OverlapBegin"), 8u) << "four aircraft colliders, each told and telling the cloud";
    EXPECT_EQ(recorder.Count("OverlapEnd"), 8u);
    EXPECT_EQ(recorder.Count("ContactBegin"), 0u);
    EXPECT_FLOAT_EQ(aircraft.Velocity().x, 30) << "a trigger pushes nothing";
    for (const PhysicsContact& overlap : recorder.contacts) {
        EXPECT_TRUE(overlap.points.empty());
    }
}

TEST(PhysicsCollider, SurfaceSwappedUnderABodyEndsTheOldBeforeBeginningTheNew) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    PhysicsCollider& lower = AddGround(world, -50, 50, 0, Layer::Terrain, "First");
    // Both surfaces lie at the same height; with the first one off, the box settles on the second.
    lower.SetEnabled(false);
    PhysicsCollider& upper = AddGround(world, -50, 50, 0, Layer::Terrain, "Second");
    PhysicsBody& box = world.CreateBody({.position = {0, 0.5f}, .name = "Box"});
    recorder.Listen(box.AddCollider({.name = "Box"}));
    StepWorld(world, 10, &recorder);
    upper.SetEnabled(false);
    lower.SetEnabled(true);
    // One step sees both changes. The end has to come first: a handler that remembers a single
    // current surface would otherwise clear the new one when the old one ends.
    StepWorld(world, 1, &recorder);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1 ContactBegin Box Second", "11 ContactEnd Box Second",
                                                         "11 ContactBegin Box First"}));
    EXPECT_FALSE(world.Raycast({0, 10}, {0, -1}, 20, LayerMask::All())->collider == &upper)
        << "a disabled collider is not found";
}

TEST(PhysicsCollider, ShapesFollowScaleAndMirroringOfTheirObject) {
    PhysicsWorld world;
    PhysicsBody& body = world.CreateBody({.type = BodyType::Static, .position = {100, 0}});
    PhysicsCollider& wing = body.AddCollider({.shape = BoxShape{{2, 0.5f}, {3, 0}}});
    // The box is 2 m wide around x 3, so it spans 2 to 4 from the body, or 102 to 104 in the
    // world.
    EXPECT_NEAR(wing.Bounds().min.x, 102, 1e-4f);
    // A negative x scale flips the offset as well as the shape: 2 to 4 becomes -4 to -2, which is
    // 96 to 98.
    wing.SetPose({{}, 0, {-1, 1}}); // the aircraft turns to face left
    EXPECT_NEAR(wing.Bounds().min.x, 96, 1e-4f);
    EXPECT_NEAR(wing.Bounds().max.x, 98, 1e-4f);
    wing.SetPose({{}, 0, {4.15f, 4.15f}}); // the terrain builder's scale
    EXPECT_NEAR(wing.Bounds().max.x, 100 + 4 * 4.15f, 1e-3f);
    EXPECT_NEAR(wing.Bounds().max.y, 0.25f * 4.15f, 1e-3f);
    // The offset scales too: the centre moves from 3 to 12.45 m, so the point at x 112.45 lies
    // inside.
    EXPECT_TRUE(wing.OverlapPoint({100 + 3 * 4.15f, 0}));
}

TEST(PhysicsCollider, EdgeChainsHoldFromBothSidesAndPolygonsMayBeConcave) {
    PhysicsWorld world;
    PhysicsBody& ground = world.CreateBody({.type = BodyType::Static});
    ground.AddCollider({.shape = EdgeChainShape{{{-20, 0}, {-5, 0}, {0, 1}, {5, 0}, {20, 0}}}});
    // A U-shaped cup, concave, well to the side.
    ground.AddCollider(
        {.shape = PolygonShape{{{{40, 0}, {50, 0}, {50, 5}, {48, 5}, {48, 2}, {42, 2}, {42, 5}, {40, 5}}}}});
    PhysicsBody& above = world.CreateBody({.position = {-10, 3}});
    above.AddCollider({.shape = CircleShape{0.5f}});
    // Reversed gravity makes this ball fall upwards, onto the underside of the same flat stretch
    // of the line.
    PhysicsBody& below = world.CreateBody({.position = {-10, -3}, .gravityScale = -1});
    below.AddCollider({.shape = CircleShape{0.5f}});
    PhysicsBody& inCup = world.CreateBody({.position = {45, 4}});
    inCup.AddCollider({.shape = CircleShape{0.5f}});
    StepWorld(world, 180);
    EXPECT_NEAR(above.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(below.Position().y, -0.5f, 0.02f) << "pressed up against the line from beneath";
    // The hollow's floor is at y 2, so a ball of radius 0.5 rests at 2.5. A convex hull around the
    // cup would fill it up to y 5 and leave no room for the ball.
    EXPECT_NEAR(inCup.Position().y, 2.5f, 0.02f) << "rests in the hollow";
    EXPECT_NEAR(inCup.Position().x, 45, 0.01f);
}

} // namespace
