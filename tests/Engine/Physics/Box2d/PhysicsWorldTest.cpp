/*
 * Checks the world as a whole: stepping, the delivery of contacts and overlaps, layers, queries,
 * destruction of bodies, and the origin that moves along with distant flights. Scenes come from
 * shared helpers, and a recorder turns callbacks into strings of step number, event, listening
 * collider and other collider. Many tests compare those strings exactly, so the order in which
 * bodies are made and the number of steps taken are part of what they check. Bodies belong to the
 * world; the tests hold references that end when a body is destroyed.
 */
#include "Engine/Physics/Box2d/PhysicsWorld.h"

#include "Engine/Core/EngineError.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PhysicsScenes.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Tests;

// Gives the body and its collider the same name, so the recorder's events can be matched to the
// body. The world owns the body, and the reference holds until it is destroyed.
PhysicsBody& DropBox(PhysicsWorld& world, Vec2 at, const char* name = "Box", Vec2 size = {1, 1}) {
    PhysicsBody& body = world.CreateBody({.position = at, .name = name});
    body.AddCollider({.shape = BoxShape{size}, .name = name});
    return body;
}

TEST(PhysicsWorld, DroppedBodyRestsOnCompositeRunwayAndSlidesAcrossSeamsWithoutCatching) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    recorder.Listen(AddRunway(world, -40, 8, 20.75f));
    PhysicsBody& box = DropBox(world, {-30, 2});
    // Two seconds are ample for the 1.5 m drop, so the box is at rest before the slide starts.
    StepWorld(world, 120, &recorder);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f) << "rests on the top";
    EXPECT_NEAR(box.Velocity().y, 0, 1e-3f);

    // Slide over six tile seams with no friction: a seam that catches would bump or slow the box.
    auto ice = std::make_shared<FrictionMaterial>("Ice", 0.0f);
    // The material is swapped while the box already rests on the runway, so the slide goes on with
    // the contact made on landing.
    box.Colliders()[0]->SetMaterial(ice);
    box.SetVelocity({12, 0});
    float lowestSpeed = 12, highestBump = 0;
    // At 12 m/s the box covers 0.2 m a step and needs about 700 steps for the 140 m. The limit of
    // 800 stops the loop if the box gets stuck.
    for (int i = 0; i < 800 && box.Position().x < 110; ++i) {
        StepWorld(world, 1, &recorder);
        lowestSpeed = std::min(lowestSpeed, box.Velocity().x);
        highestBump = std::max(highestBump, std::abs(box.Velocity().y));
        // Asserted on each step so that a failure tells the place where the box tipped.
        ASSERT_LT(std::abs(box.RotationDegrees()), 0.5f) << "tipped over a seam at x " << box.Position().x;
    }
    EXPECT_GT(box.Position().x, 100);
    EXPECT_GT(lowestSpeed, 11.99f);
    EXPECT_LT(highestBump, 0.01f);
    // Only the runway listens, so the landing gives a single begin. The slide must add no other,
    // though it crosses several tiles.
    ASSERT_EQ(recorder.Count("ContactBegin"), 1u);
    EXPECT_EQ(recorder.Count("ContactEnd"), 0u) << "one surface: no end at any seam";
}

TEST(PhysicsWorld, ContactBeginsAndEndsOncePerColliderPairOnBothSides) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    recorder.Listen(AddGround(world, -50, 50, 0));
    // Three shapes in one collider (a capsule on its side) and an aircraft of four colliders.
    PhysicsBody& log = world.CreateBody({.position = {-10, 1}, .name = "Log"});
    recorder.Listen(log.AddCollider({.shape = CapsuleShape{{1, 4}, CapsuleDirection::Horizontal}, .name = "LogShape"}));
    PhysicsBody& aircraft = AddAircraft(world, {10, 0}, {}); // wheels on the ground
    for (const auto& collider : aircraft.Colliders()) {
        recorder.Listen(*collider);
    }
    StepWorld(world, 90, &recorder);
    // Thrown up at 15 m/s, the bodies are still about 10 m up after one second, so the ends are
    // recorded and no second landing adds more begins.
    log.SetVelocity({0, 15});
    aircraft.SetVelocity({0, 15});
    StepWorld(world, 60, &recorder);

    std::vector<std::string> expected = {
        // step 1: ground made first, so its pairs come first; each pair tells the lower id first.
        "1 ContactBegin Ground LogShape",   "1 ContactBegin LogShape Ground",  "1 ContactBegin Ground FrontWheel",
        "1 ContactBegin FrontWheel Ground", "1 ContactBegin Ground BackWheel", "1 ContactBegin BackWheel Ground",
    };
    ASSERT_GE(recorder.events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(recorder.events.begin(), recorder.events.begin() + 6), expected);
    // Three pairs touch, the log and the two wheels with the ground, and both sides listen: six
    // begins. The aircraft's other two colliders stay clear of the ground.
    EXPECT_EQ(recorder.Count("ContactBegin"), 6u);
    EXPECT_EQ(recorder.Count("ContactEnd"), 6u) << ::testing::PrintToString(recorder.events);
    for (const PhysicsContact& contact : recorder.contacts) {
        // The first event is the ground's, so this picks the contacts told to the ground. Contacts
        // without points are passed over because they have no normal to check.
        if (recorder.contacts.front().collider == contact.collider && !contact.points.empty()) {
            EXPECT_NEAR(contact.points[0].normal.y, -1, 1e-3f) << "the ground's normal points away from the log";
        }
    }
}

TEST(PhysicsWorld, ContactTellsWhereAndHowFastTheCollidersMet) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    recorder.Listen(AddGround(world, -50, 50, 0));
    PhysicsBody& ball = world.CreateBody({.position = {3, 5}, .velocity = {2, -10}, .name = "Ball"});
    recorder.Listen(ball.AddCollider({.shape = CircleShape{0.5f}, .name = "Ball"}));
    StepWorld(world, 60, &recorder);
    ASSERT_GE(recorder.contacts.size(), 2u);
    // The two sides of the contact arrive one after the other, so the ball's is picked by name
    // rather than by position.
    const PhysicsContact& ballSide =
        recorder.contacts[0].collider->Name() == "Ball" ? recorder.contacts[0] : recorder.contacts[1];
    ASSERT_EQ(ballSide.points.size(), 1u);
    EXPECT_NEAR(ballSide.points[0].point.y, 0, 0.05f);
    EXPECT_NEAR(ballSide.points[0].normal.x, 0, 1e-4f);
    // The normal points towards the collider that is told: up for the ball here, and down when the
    // ground is the listener.
    EXPECT_NEAR(ballSide.points[0].normal.y, 1, 1e-4f) << "from the ground towards the ball";
    EXPECT_NEAR(ballSide.relativeVelocity.x, 2, 0.01f);
    // The ball starts at -10 m/s and falls 4.5 m more, so it meets the ground at about -13.7. A
    // value read after the solver had run would be near zero.
    EXPECT_LT(ballSide.relativeVelocity.y, -10) << "taken before the solver stopped the fall";
}

TEST(PhysicsWorld, KinematicBodyWithFullContactsTouchesStaticGroundAndWater) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full kinematic contacts" : "plain kinematic");
        PhysicsWorld world;
        PhysicsRecorder recorder;
        AddGround(world, -100, 0, 0);
        PhysicsCollider& water = AddGround(world, 0, 100, -2, Layer::Water, "Water");
        water.SetTrigger(true);
        recorder.Listen(water);
        // In 4 seconds the aircraft goes from (-60, 10) to (20, -10). It sinks through the ground
        // left of x 0 and then reaches the water, whose surface is at -2 on the right.
        PhysicsBody& aircraft = AddAircraft(world, {-60, 10}, {20, -5}, BodyType::Kinematic);
        aircraft.SetFullKinematicContacts(full);
        for (const auto& collider : aircraft.Colliders()) {
            recorder.Listen(*collider);
        }
        StepWorld(world, 240, &recorder);
        if (!full) {
            // Without full contacts a kinematic body meets neither static ground nor a static
            // trigger, so nothing at all is told.
            EXPECT_TRUE(recorder.events.empty());
            continue;
        }
        ASSERT_FALSE(recorder.events.empty());
        // The step number before the first space is cut off, so the check rests on which wheel
        // touches first and not on when.
        EXPECT_EQ(recorder.events.front().substr(recorder.events.front().find(' ') + 1),
                  "ContactBegin FrontWheel Ground");
        EXPECT_GE(recorder.Count("ContactBegin"), 1u);
        EXPECT_GE(recorder.Count("OverlapBegin"), 1u) << "entered the water";
        EXPECT_LT(aircraft.Position().y, 0) << "not pushed: a kinematic body goes where it is sent";
    }
}

TEST(PhysicsWorld, BodyAtTopSpeedKeepsItsSpeedAndHitsAThinWall) {
    for (float speed : {200.0f, 300.0f}) {
        SCOPED_TRACE(speed);
        // No gravity, so the shot flies straight along y 0 into the wall.
        PhysicsWorld world({.gravity = {0, 0}});
        PhysicsRecorder recorder;
        PhysicsBody& wall = world.CreateBody({.type = BodyType::Static, .position = {400, 0}, .name = "Wall"});
        recorder.Listen(wall.AddCollider({.shape = BoxShape{{0.05f, 20}}, .name = "Wall"}));
        PhysicsBody& shot =
            world.CreateBody({.position = {0, 0}, .velocity = {speed, 0}, .angularDrag = 0, .name = "Shot"});
        shot.AddCollider({.shape = CircleShape{0.25f}, .name = "Shot"});
        int steps = 0;
        // Stepping ends at the first event, which makes the step count the arrival time. The limit
        // ends the loop if the shot misses.
        while (recorder.events.empty() && steps < 600) {
            StepWorld(world, 1, &recorder);
            ++steps;
        }
        ASSERT_FALSE(recorder.events.empty()) << "passed through the wall";
        EXPECT_EQ(recorder.events[0], fmt::format("{} ContactBegin Wall Shot", steps));
        // Contact comes when the centre is 0.275 m from the wall's, the ball's radius plus half
        // the wall's thickness. At 200 m/s that takes 119.9 steps, so it is seen in step 120; at
        // 300 m/s it is step 80.
        EXPECT_EQ(steps, static_cast<int>(std::ceil((400 - 0.275f) / speed * 60))) << "arrived at full speed";
        // At 300 m/s one step covers 5 m, a hundred times the wall's thickness. At least 5
        // substeps keep each of them to 1 m or less.
        EXPECT_GE(world.LastSubstepCount(), static_cast<int>(std::ceil(speed / 60)));
        EXPECT_LT(shot.Position().x, 400);
    }
}

TEST(PhysicsWorld, LayerMatrixKeepsLayersApartAndAppliesToLiveContacts) {
    PhysicsWorld world;
    world.SetLayersCollide(Layer::Plane, Layer::Cloud, false);
    PhysicsRecorder recorder;
    AddGround(world, -50, 50, 0, Layer::Terrain);
    PhysicsCollider& cloud = AddGround(world, -50, 50, 10, Layer::Cloud, "Cloud");
    cloud.SetTrigger(true);
    recorder.Listen(cloud);
    PhysicsBody& plane = DropBox(world, {0, 12}, "Plane");
    // The layer is changed before the first step, so the plane has not yet met the cloud under its
    // default layer.
    plane.Colliders()[0]->SetLayer(Layer::Plane);
    PhysicsBody& crate = DropBox(world, {5, 12}, "Crate");
    StepWorld(world, 120, &recorder);
    EXPECT_NEAR(plane.Position().y, 0.5f, 0.05f) << "fell through the cloud onto the ground";
    // The crate's underside starts 1.5 m above the cloud's top and takes about 0.55 s to fall that
    // far, 33.2 steps, so the overlap shows in step 34.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"34 OverlapBegin Cloud Crate"}))
        << "only the crate, whose layer meets clouds";

    // Terrain stops colliding with the default layer while the crate rests on it: it falls through.
    world.SetLayersCollide(Layer::Terrain, Layer::Default, false);
    StepWorld(world, 60);
    EXPECT_LT(crate.Position().y, -4);
    EXPECT_EQ(recorder.Count("OverlapEnd"), 1u) << "fell out of the cloud too";
    EXPECT_NEAR(plane.Position().y, 0.5f, 0.05f);
    // Layer numbers stay below 32, and one outside that range throws instead of being ignored.
    EXPECT_THROW(world.SetLayersCollide(32, 0, true), EngineError);
}

TEST(PhysicsWorld, QueriesHonourTheLayerMaskAndReportWhatTheyStartIn) {
    PhysicsWorld world;
    AddGround(world, -100, 100, -10, Layer::Terrain, "Seabed"); // under water 10 m deep
    PhysicsCollider& water = AddGround(world, -100, 100, 0, Layer::Water, "Water");
    water.SetTrigger(true);
    std::array<CastHit, 4> hits;

    // From inside the water, straight down.
    ASSERT_EQ(world.RaycastAll({0, -5}, {0, -1}, 100, MaskOf({Layer::Water, Layer::Terrain}), hits), 2);
    EXPECT_EQ(hits[0].collider, &water);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_TRUE(hits[0].isTrigger);
    EXPECT_EQ(hits[1].collider->Name(), "Seabed");
    EXPECT_NEAR(hits[1].distance, 5, 1e-3f);
    EXPECT_NEAR(hits[1].normal.y, 1, 1e-5f);
    EXPECT_FALSE(hits[1].isTrigger);

    // The water scan: from above, water only.
    std::optional<CastHit> below = world.Raycast({0, 500}, {0, -1}, 20000, MaskOf({Layer::Water}));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider, &water);
    EXPECT_NEAR(below->point.y, 0, 1e-3f);
    // The fraction is the distance over the full length of the cast: 500 of 20000 is 0.025.
    EXPECT_NEAR(below->fraction, 500.0f / 20000, 1e-6f);
    EXPECT_FALSE(world.Raycast({0, 500}, {0, -1}, 20000, MaskOf({Layer::Plane})));

    // The terrain scan: a circle swept sideways into a hill.
    PhysicsBody& hill = world.CreateBody({.type = BodyType::Static, .position = {300, 0}, .name = "Hill"});
    hill.AddCollider({.shape = PolygonShape{{{{-20, 0}, {20, 0}, {0, 40}}}}, .layer = Layer::Terrain, .name = "Hill"});
    std::optional<CastHit> ahead = world.CircleCast({200, 10}, 2, {1, 0}, 500, MaskOf({Layer::Terrain}));
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider->Name(), "Hill");
    // The flank is the line 2x - y = 560; the circle's centre stops 2 m from it.
    float stopX = 285 - std::sqrt(5.0f);
    EXPECT_NEAR(ahead->distance, stopX - 200, 0.02f);
    EXPECT_NEAR(ahead->fraction, (stopX - 200) / 500, 1e-4f);
    // The point of contact lies one radius from the stopped centre, against the normal: 2 * (2,
    // -1) / sqrt(5) is added to it.
    EXPECT_NEAR(ahead->point.x, stopX + 4 / std::sqrt(5.0f), 0.02f);
    EXPECT_NEAR(ahead->point.y, 10 - 2 / std::sqrt(5.0f), 0.02f);
    EXPECT_NEAR(ahead->normal.x, -2 / std::sqrt(5.0f), 1e-3f) << "the flank's outward normal";
    EXPECT_NEAR(ahead->normal.y, 1 / std::sqrt(5.0f), 1e-3f);
    EXPECT_FALSE(ahead->isTrigger);
    // Swept the other way the circle moves off from the hill, and the seabed is far below its
    // path.
    EXPECT_FALSE(world.CircleCast({200, 10}, 2, {-1, 0}, 500, MaskOf({Layer::Terrain})));

    // Overlap: a circle inside the water and touching the seabed.
    std::array<PhysicsCollider*, 4> overlapping{};
    // The circle reaches down to -10.5, half a metre into the seabed, while all of it above -10 is
    // in the water.
    EXPECT_EQ(world.OverlapCircle({0, -9.5f}, 1, LayerMask::All(), overlapping), 2);
    EXPECT_EQ(overlapping[0]->Name(), "Seabed");
    EXPECT_EQ(overlapping[1], &water);
    EXPECT_EQ(world.OverlapCircle({0, -9.5f}, 1, MaskOf({Layer::Water}), overlapping), 1);
    EXPECT_EQ(overlapping[0], &water);
    // The span gives room for one collider, so the count returned is what was written and not how
    // many overlap.
    EXPECT_EQ(world.OverlapCircle({0, -9.5f}, 1, LayerMask::All(), std::span(overlapping).first(1)), 1)
        << "no more than room for";
}

TEST(PhysicsWorld, QueriesStartingInsideACompositeReportIt) {
    PhysicsWorld world;
    PhysicsCollider& runway = AddRunway(world, 0, 4, 20);
    EXPECT_TRUE(runway.OverlapPoint({30, -1}));
    EXPECT_FALSE(runway.OverlapPoint({30, 1}));
    // The 5 m ray stays within the solid and crosses no outer edge, so a query that only looked
    // for crossed edges would find nothing.
    std::optional<CastHit> ray = world.Raycast({30, -1}, {1, 0}, 5, LayerMask::All());
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->distance, 0);
    // The swept circle starts wholly below the surface, which checks the same rule for a shape
    // that has a size.
    std::optional<CastHit> circle = world.CircleCast({30, -2}, 0.5f, {1, 0}, 5, LayerMask::All());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->distance, 0);
    std::array<PhysicsCollider*, 1> found{};
    EXPECT_EQ(world.OverlapCircle({30, -2}, 0.5f, LayerMask::All(), found), 1);
}

TEST(PhysicsWorld, DestroyedBodiesLeaveTheOthersInOrderAndTakeTheirCollidersAlong) {
    PhysicsWorld world;
    PhysicsBody& runway = AddRunway(world, 0, 4, 20).Body();
    std::vector<PhysicsBody*> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(&DropBox(world, {static_cast<float>(i) * 3, 10}, "Box"));
    }
    // The ids are noted first because the body and its collider cannot be asked once they are
    // destroyed.
    std::uint32_t goneId = boxes[1]->Id();
    std::uint32_t goneColliderId = boxes[1]->Colliders()[0]->Id();
    world.DestroyBody(*boxes[1]);
    world.DestroyBody(*boxes[3]);
    // The vector still holds pointers to the two destroyed boxes; from here on only entries 0, 2
    // and 4 may be used.
    world.DestroyBody(runway); // a composite: queries from inside its outline must not reach it any more
    PhysicsBody& late = DropBox(world, {20, 10}, "Late");

    std::vector<PhysicsBody*> left;
    for (const auto& body : world.Bodies()) {
        left.push_back(body.get());
    }
    // The order of creation must survive removal. Filling a gap with the last body would put a
    // later box ahead of boxes[2].
    EXPECT_EQ(left, (std::vector<PhysicsBody*>{boxes[0], boxes[2], boxes[4], &late}));
    EXPECT_EQ(world.FindBody(goneId), nullptr);
    EXPECT_EQ(world.FindCollider(goneColliderId), nullptr);
    EXPECT_FALSE(world.Raycast({30, -1}, {1, 0}, 5, LayerMask::Of(Layer::Airport)));
    std::array<PhysicsCollider*, 1> found{};
    EXPECT_EQ(world.OverlapCircle({30, -2}, 0.5f, LayerMask::Of(Layer::Airport), found), 0);
    StepWorld(world, 120);
    // Two seconds of free fall from y 10 end near -9.6; a runway still in place would have stopped
    // the box above 0.
    EXPECT_LT(late.Position().y, 0) << "nothing to land on: the runway went";
    // The three boxes left and the late one are the bodies that move; the destroyed ones are gone
    // from this list too.
    EXPECT_EQ(world.Movers().size(), 4u);
}

// A handler that changes bodies while the world delivers.
struct Bouncer : IPhysicsListener {
    PhysicsWorld* world = nullptr;
    PhysicsBody* victim = nullptr;
    Vec2 velocitySeenAfterSet;
    int calls = 0;
    void OnContactBegin(const PhysicsContact& contact) override {
        ++calls;
        PhysicsBody& self = contact.collider->Body();
        self.SetVelocity({0, 20});
        velocitySeenAfterSet = self.Velocity();
        if (victim) {
            world->DestroyBody(*victim);
            victim = nullptr;
        }
    }
};

TEST(PhysicsWorld, HandlersMayChangeBodiesAndTheChangesApplyAfterTheCallbacks) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    recorder.Listen(AddGround(world, -50, 50, 0));
    PhysicsBody& a = DropBox(world, {0, 0.5f}, "A");
    PhysicsBody& b = DropBox(world, {5, 0.5f}, "B");
    Bouncer bouncer;
    bouncer.world = &world;
    bouncer.victim = &b;
    // A's side of its contacts goes to the bouncer and not to the recorder, which is why no "A
    // Ground" line is expected below.
    a.Colliders()[0]->SetListener(&bouncer);
    recorder.Listen(*b.Colliders()[0]);
    StepWorld(world, 1, &recorder);

    EXPECT_EQ(bouncer.calls, 1);
    // The new velocity is 20 upwards, so a reading below 1 shows that the call has not taken
    // effect yet.
    EXPECT_LT(bouncer.velocitySeenAfterSet.y, 1) << "queued: reads as before inside the callback";
    EXPECT_NEAR(a.Velocity().y, 20, 1e-4f) << "applied once the callbacks ran";
    EXPECT_EQ(world.Bodies().size(), 2u) << "B destroyed after its own callbacks were delivered";
    // A's handler asks for B's destruction before B's pair is told. Both lines about B still
    // arrive, so the request waits until the callbacks are done.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1 ContactBegin Ground A", "1 ContactBegin Ground B",
                                                         "1 ContactBegin B Ground"}));
    StepWorld(world, 30, &recorder);
    EXPECT_EQ(recorder.events.back(), "3 ContactEnd Ground A") << "A bounced off; B's contacts ended silently";
}

TEST(PhysicsWorld, ContactsCarryOverTypeChangesAndEndWhenSimulationStops) {
    PhysicsWorld world;
    PhysicsRecorder recorder;
    // Only the ground listens, so each wheel that touches or leaves it gives one event and not
    // two.
    recorder.Listen(AddGround(world, -50, 50, 0));
    PhysicsBody& aircraft = AddAircraft(world, {0, 0.5f}, {});
    StepWorld(world, 30, &recorder);
    // The landing's own events are dropped, so the list shows only what the changes below cause.
    recorder.events.clear();

    // The landing autopilot takes the aircraft out of simulation and gives it back.
    aircraft.SetType(BodyType::Kinematic);
    // Set before the next step, because a plain kinematic body has no contacts with static ground
    // and the wheels' contacts would end.
    aircraft.SetFullKinematicContacts(true);
    StepWorld(world, 10, &recorder);
    aircraft.SetType(BodyType::Dynamic);
    aircraft.SetFullKinematicContacts(false);
    StepWorld(world, 10, &recorder);
    // Mirroring replaces the shapes of a collider while the aircraft stands on its wheels. The
    // contact belongs to the pair of colliders, so it must go on.
    aircraft.Colliders()[1]->SetPose({{}, 0, {-1, 1}}); // rebuilt shapes, not new contacts
    StepWorld(world, 10, &recorder);
    EXPECT_TRUE(recorder.events.empty()) << ::testing::PrintToString(recorder.events);

    // The flight ends: the simulation pauses and the contacts end.
    aircraft.SetSimulated(false);
    StepWorld(world, 1, &recorder);
    // Two wheels leave the ground's contacts when simulation stops, and the same two come back
    // when it resumes.
    EXPECT_EQ(recorder.Count("ContactEnd"), 2u);
    aircraft.SetSimulated(true);
    StepWorld(world, 1, &recorder);
    EXPECT_EQ(recorder.Count("ContactBegin"), 2u);
}

TEST(PhysicsWorld, BodyFarFromTheStartBehavesAsAtTheStart) {
    struct Result {
        std::vector<Vec2> path;
        WorldOrigin origin;
    };
    // Runs the same flight at any starting x and stores the path relative to it, so two runs can
    // be compared step by step.
    auto fly = [](float startX) {
        PhysicsWorld world;
        AddRunway(world, startX - 100, 10, 20.75f);
        PhysicsBody& aircraft = AddAircraft(world, {startX, 3}, {25, 0});
        Result result;
        for (int i = 0; i < 300; ++i) {
            aircraft.AddForce({1500, 0});
            // The torque turns round halfway, so rotation in both directions is part of the
            // comparison.
            aircraft.AddTorque(i < 150 ? 40.0f : -40.0f);
            world.FixedStep(Step);
            result.path.push_back(aircraft.Position() - Vec2{startX, 0});
        }
        // Asked in world coordinates, so the query also has to allow for an origin that has moved.
        std::optional<CastHit> ground =
            world.Raycast(aircraft.Position() + Vec2{0, 10}, {0, -1}, 50, MaskOf({Layer::Airport}));
        EXPECT_TRUE(ground);
        if (ground) {
            EXPECT_NEAR(ground->point.y, 0, 1e-3f);
        }
        result.origin = world.Origin();
        return result;
    };
    Result home = fly(0);
    Result far = fly(20000);
    EXPECT_EQ(home.origin.x, 0);
    // The origin has moved close to the far flight, so the solver works with small numbers there
    // as well.
    EXPECT_NEAR(far.origin.x, 20000, 300);
    for (size_t i = 0; i < home.path.size(); ++i) {
        // Near 20000 neighbouring floats are about 0.002 m apart, so 4 mm is roughly two rounding
        // steps of the world position. Simulating directly at that distance would build up such
        // errors over 300 steps.
        ASSERT_NEAR(far.path[i].x, home.path[i].x, 0.004f) << "step " << i;
        ASSERT_NEAR(far.path[i].y, home.path[i].y, 0.004f) << "step " << i;
    }
}

TEST(PhysicsWorld, OriginFollowsAFlightWhileStaticBodiesStayPut) {
    PhysicsWorld world({.gravity = {0, 0}});
    // A tower 1 m wide with its top at 50 stands under the flight path at y 100, so the aircraft
    // passes over it untouched.
    PhysicsCollider& tower = AddGround(world, 999.5f, 1000.5f, 50, Layer::Terrain, "Tower");
    PhysicsBody& aircraft = AddAircraft(world, {0, 100}, {300, 0});
    aircraft.SetLinearDrag(0);
    StepWorld(world, 60 * 20);
    EXPECT_NEAR(aircraft.Position().x, 300 * 20, 1);
    // By now the origin has gone well past the tower at x 1000, so the tower's place relative to
    // it has changed.
    EXPECT_GT(world.Origin().x, 5000);
    // Compared exactly: the position of a static body must not pick up rounding each time the
    // origin moves.
    EXPECT_EQ(tower.Body().Position(), (Vec2{1000, 45}));
    EXPECT_NEAR(tower.Bounds().max.y, 50, 0.02f);
    ASSERT_TRUE(world.Raycast({1000, 100}, {0, -1}, 100, LayerMask::All()));
    // The aircraft is about 5 km further on, yet a ray at the tower still finds its top at the old
    // height.
    EXPECT_NEAR(world.Raycast({1000, 100}, {0, -1}, 100, LayerMask::All())->point.y, 50, 1e-3f);
}

TEST(PhysicsWorld, AnExceptionInAHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : IPhysicsListener {
        void OnContactBegin(const PhysicsContact&) override { throw std::runtime_error("handler failed"); }
    } thrower;
    LogCapture log;
    PhysicsWorld world;
    PhysicsRecorder recorder;
    // The throwing handler sits on the ground and the recorder on the box, so the two sides of one
    // contact go to different listeners.
    AddGround(world, -50, 50, 0).SetListener(&thrower);
    recorder.Listen(*DropBox(world, {0, 0.5f}).Colliders()[0]);
    StepWorld(world, 1, &recorder);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler failed"));
    // The box is still told of the contact, and the step returns normally instead of passing the
    // exception on to its caller.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"1 ContactBegin Box Ground"}));
}

} // namespace
