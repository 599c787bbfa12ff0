/*
 * Checks how a physics body keeps its mass data, answers forces and drag, leaves and rejoins the
 * simulation, and refuses bad numbers. The tests build their own world, create bodies from a
 * settings struct, add colliders, then advance time in fixed steps and read the state back. Torque
 * and inertia are in newton metres and kg m², but rotation and angular velocity are read in
 * degrees, hence the factor 57.29578 in the expectations. The last test flies a whole take-off
 * twice to compare the results bit for bit.
 */
#include "Engine/Physics/Box2d/PhysicsBody.h"

#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PhysicsScenes.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Tests;

PhysicsSettings Weightless() {
    return {.gravity = {0, 0}};
}

TEST(PhysicsBody, MassCentreAndInertiaAreKeptWhenCollidersChange) {
    PhysicsWorld world(Weightless());
    // Angular drag is zero so that the spin measured further down is exactly torque over inertia.
    PhysicsBody& body = world.CreateBody({.mass = 3, .angularDrag = 0});
    PhysicsCollider& box = body.AddCollider({.shape = BoxShape{{2, 1}, {1, 0}}});
    EXPECT_FLOAT_EQ(body.Mass(), 3) << "set by hand, not by the shapes";
    EXPECT_NEAR(body.CenterOfMass().x, 1, 1e-5f);
    // A solid box has inertia m(w² + h²)/12 about its own centre: 3 kg and 2 by 1 m give 1.25 kg
    // m².
    EXPECT_NEAR(body.Inertia(), 3 * (4 + 1) / 12.0f, 1e-4f) << "the box's, spread over 3 kg";

    // The twin box sits at x -1, so two equal areas at 1 and -1 average to a centre at 0.
    body.AddCollider({.shape = BoxShape{{2, 1}, {-1, 0}}});
    EXPECT_NEAR(body.CenterOfMass().x, 0, 1e-5f) << "computed ones follow the shapes";
    EXPECT_FLOAT_EQ(body.Mass(), 3);

    body.SetCenterOfMass({0.5f, 0.25f});
    body.SetInertia(7);
    // Stretching a box and adding an off-centre circle would both move computed values, so they
    // show that hand-set ones win over a recalculation.
    box.SetPose({{}, 0, {-3, 2}});
    body.AddCollider({.shape = CircleShape{2, {5, 5}}});
    EXPECT_EQ(body.CenterOfMass(), (Vec2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(body.Inertia(), 7);
    EXPECT_FLOAT_EQ(body.Mass(), 3);

    // A torque of 7 N m on 7 kg m² spins up by 1 rad/s each second.
    body.AddTorque(7);
    world.FixedStep(1);
    EXPECT_NEAR(body.AngularVelocity(), 57.29578f, 0.01f) << "degrees per second";
    // Turning 1 rad about the body's origin instead would carry this point to x 0.5 cos 1 - 0.25
    // sin 1, about 0.06.
    EXPECT_NEAR(body.WorldCenterOfMass().x, 0.5f, 1e-4f) << "it turns about the centre it was given";

    body.ResetCenterOfMass();
    body.ResetInertia();
    // After the resets both values come from the shapes again, so it is enough that they differ
    // from the ones set by hand.
    EXPECT_NE(body.CenterOfMass(), (Vec2{0.5f, 0.25f}));
    EXPECT_NE(body.Inertia(), 7);
}

TEST(PhysicsBody, ForcesAndImpulsesMoveAndTurnIt) {
    struct Case {
        const char* name;
        ForceMode mode;
        bool aboveCentre;
    };
    // 2 kg, 1 kg m²; 4 N (or N s) along x at the centre or 0.5 m above it, for one step.
    for (Case c :
         {Case{"force at centre", ForceMode::Force, false}, Case{"impulse at centre", ForceMode::Impulse, false},
          Case{"force above centre", ForceMode::Force, true}, Case{"impulse above centre", ForceMode::Impulse, true}}) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world(Weightless());
        PhysicsBody& body = world.CreateBody({.position = {10, 0}, .mass = 2, .angularDrag = 0});
        body.AddCollider({});
        body.SetInertia(1);
        if (c.aboveCentre) {
            // The push passes 0.5 m above the centre along +x, so its torque is -0.5 * 4 = -2, a
            // clockwise turn. With inertia 1 that is -2 rad/s for each second of force, or at once
            // for an impulse.
            body.AddForceAtPosition({4, 0}, {10, 0.5f}, c.mode);
        } else {
            body.AddForce({4, 0}, c.mode);
        }
        world.FixedStep(Step);
        float perStep = c.mode == ForceMode::Force ? Step : 1; // a force acts for the one step
        EXPECT_NEAR(body.Velocity().x, 2 * perStep, 1e-5f);
        EXPECT_NEAR(body.AngularVelocity(), c.aboveCentre ? -2 * perStep * 57.29578f : 0, 1e-3f);
        // A force that stayed on the body would double the speed in this second step.
        world.FixedStep(Step);
        EXPECT_NEAR(body.Velocity().x, 2 * perStep, 1e-5f) << "forces clear after the step";
    }
    PhysicsWorld world(Weightless());
    PhysicsBody& wheel = world.CreateBody({.angularDrag = 0});
    wheel.AddCollider({});
    wheel.SetInertia(0.5f);
    wheel.AddTorque(1, ForceMode::Impulse);
    // Read without a step in between: an impulse changes the spin at once, here 1 / 0.5 = 2 rad/s.
    EXPECT_NEAR(wheel.AngularVelocity(), 2 * 57.29578f, 1e-3f);
}

TEST(PhysicsBody, DragGravityScaleAndAngularVelocityInDegrees) {
    PhysicsWorld world;
    PhysicsBody& floating = world.CreateBody({.velocity = {10, 0}, .linearDrag = 1, .gravityScale = 0});
    PhysicsBody& heavy = world.CreateBody({.position = {0, -10}, .gravityScale = 2});
    PhysicsBody& spinner =
        world.CreateBody({.position = {0, 10}, .angularVelocity = 90, .angularDrag = 0, .gravityScale = 0});
    for (PhysicsBody* body : {&floating, &heavy, &spinner}) {
        body->AddCollider({});
    }
    StepWorld(world, 60);
    // Drag divides the speed by 1 + drag * step on each step, so 10 m/s falls to about 3.7 after
    // 60 steps.
    EXPECT_NEAR(floating.Velocity().x, 10 / std::pow(1 + Step, 60.0f), 1e-3f);
    EXPECT_EQ(floating.Velocity().y, 0);
    EXPECT_NEAR(heavy.Velocity().y, -2 * 9.81f, 1e-3f);
    EXPECT_NEAR(spinner.RotationDegrees(), 90, 0.01f);
    EXPECT_NEAR(spinner.AngularVelocity(), 90, 1e-4f);
}

TEST(PhysicsBody, UnsimulatedBodyStandsStillOutOfTheWorldAndResumes) {
    PhysicsWorld world;
    PhysicsBody& body = world.CreateBody({.position = {0, 10}, .velocity = {5, 0}});
    body.AddCollider({});
    body.SetSimulated(false);
    StepWorld(world, 30);
    EXPECT_EQ(body.Position(), (Vec2{0, 10}));
    EXPECT_EQ(body.Velocity(), (Vec2{5, 0})) << "kept for when it resumes";
    EXPECT_FALSE(world.Raycast({0, 20}, {0, -1}, 20, LayerMask::All())) << "no query finds it";
    body.SetSimulated(true);
    StepWorld(world, 30);
    // Half a second at the kept 5 m/s is about 2.5 m, while gravity pulls the body below its
    // starting height.
    EXPECT_GT(body.Position().x, 2);
    EXPECT_LT(body.Position().y, 10);
}

TEST(PhysicsBody, BadNumbersAreRefusedWithAWarning) {
    LogCapture log;
    PhysicsWorld world;
    PhysicsBody& body = world.CreateBody({.velocity = {1, 2}, .name = "Aircraft"});
    body.AddCollider({});
    body.SetVelocity({NAN, 0});
    body.AddForce({INFINITY, 0});
    body.SetMass(-5);
    // The step comes after the bad calls so that an infinite force, had it been stored, would
    // spoil the position.
    StepWorld(world, 1);
    EXPECT_EQ(body.Velocity().x, 1);
    EXPECT_TRUE(std::isfinite(body.Position().x));
    // A negative mass is not ignored like the other two: it is raised to the smallest mass
    // allowed.
    EXPECT_FLOAT_EQ(body.Mass(), 0.0001f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Physics body 'Aircraft': SetVelocity refused"));
}

// A take-off roll and climb under scripted thrust, lift and pitch: the same inputs give the same
// flight to the last bit, and the flight ends where it always has.
TEST(PhysicsBody, ScriptedFlightReplaysExactly) {
    struct State {
        Vec2 position, velocity;
        float rotation, angularVelocity;
        // The defaulted comparison tests the floats for exact equality, without a tolerance.
        bool operator==(const State&) const = default;
    };
    // A new world for each flight keeps anything left over from the first out of the second.
    auto fly = [] {
        PhysicsWorld world;
        AddRunway(world, -50, 10, 20.75f);
        PhysicsBody& aircraft = AddAircraft(world, {0, 0}, {});
        for (int step = 0; step < 600; ++step) {
            float speed = aircraft.Velocity().x;
            aircraft.AddForce({9000, 0});                                             // thrust
            // Lift grows with forward speed and is capped at 30 m/s: at 15 m/s it is half of the
            // full 15304 N or so.
            aircraft.AddForce({0, std::min(1.0f, speed / 30) * 1200 * 9.81f * 1.3f}); // lift
            // The torque acts on steps 401 to 459 only.
            aircraft.AddTorque(step > 400 && step < 460 ? 600.0f : 0.0f);             // pitch up once airborne
            world.FixedStep(Step);
        }
        return State{aircraft.Position(), aircraft.Velocity(), aircraft.RotationDegrees(), aircraft.AngularVelocity()};
    };
    State first = fly();
    EXPECT_EQ(fly(), first) << "deterministic";
    // These figures pin the state after 600 steps, so a change to the solver, the step or the
    // aircraft's setup shows up here even when both flights still agree.
    EXPECT_NEAR(first.position.x, 214.59f, 0.05f);
    EXPECT_NEAR(first.position.y, 20.55f, 0.05f);
    EXPECT_NEAR(first.velocity.x, 42.42f, 0.02f);
    EXPECT_NEAR(first.velocity.y, 9.59f, 0.02f);
    EXPECT_NEAR(first.rotation, 15.90f, 0.05f);
}

} // namespace
