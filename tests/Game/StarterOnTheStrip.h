#pragma once

#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

namespace Tests {

/// The starter on the test strip two frames after its spawn, and a test's hand to move it through the air: no
/// gravity, no drag, so each physics step records exactly the velocity it is given.
struct StarterOnTheStrip {
    StarterOnTheStrip() {
        Content::RegisterContent();
        flight = Content::Scenes::StripFlight::SetUp(1);
        engine.StepFrames(2);
        aircraft = flight.aircraft;
        bcm = aircraft->Bcm();
        tracker = aircraft->FlightTracker();
    }
    StarterOnTheStrip(const StarterOnTheStrip&) = delete;
    StarterOnTheStrip& operator=(const StarterOnTheStrip&) = delete;

    Engine::PhysicsBody& Body() { return bcm->Body().Body(); }
    float X() const { return aircraft->GetSceneObject().GetPosition().x; }

    /// Puts the aircraft level at `position` with `velocity` and steps one frame (one physics step).
    void FlyAt(Engine::Vec2 position, Engine::Vec2 velocity) {
        Body().SetGravityScale(0);
        Body().SetLinearDrag(0);
        aircraft->GetSceneObject().SetPose(position, 0);
        Body().SetAngularVelocity(0);
        Body().SetVelocity(velocity);
        engine.StepFrames(1);
    }
    /// Lifts the aircraft to `altitude` where it is, with `velocity` in its last physics step.
    void HoldInTheAir(Engine::Vec2 velocity, float altitude = 50) { FlyAt({X(), altitude}, velocity); }

    LogCapture logs;
    HeadlessEngine engine;
    Content::Scenes::StripFlight flight;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    Engine::Ref<Source::Aircrafts::BodyControlModule> bcm;
    Engine::Ref<Source::Aircrafts::Tracking::FlightTracker> tracker;
};

} // namespace Tests
