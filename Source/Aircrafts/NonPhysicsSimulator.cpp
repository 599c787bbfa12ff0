/*
 * Records the aircraft's velocity and position once per physics step and derives smoothed speeds
 * and an engine rpm from the last two records. BeginPlay must fill the ring before the first step,
 * because a kinematic velocity is the distance from the previous record.
 */
#include "Source/Aircrafts/NonPhysicsSimulator.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

NonPhysicsSimulator::NonPhysicsSimulator() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(true);
}

float NonPhysicsSimulator::AirSpeed() const {
    // Moves from the older step's speed toward the newer by a limited amount: from 50 to 53 at
    // rate 10 and a delta of 0.02 s, it reads 50.2.
    return MoveTowards(SecondToPreviousFrame().airSpeed, PreviousFrame().airSpeed,
                       interpolationSpeed * ::Engine::Time::Delta());
}

float NonPhysicsSimulator::VerticalSpeed() const {
    return MoveTowards(SecondToPreviousFrame().verticalSpeed, PreviousFrame().verticalSpeed,
                       interpolationSpeed * ::Engine::Time::Delta());
}

int NonPhysicsSimulator::EngineRpm() const {
    return RoundHalfToEven(aircraft->Bcm()->ApproximateRpm(AirSpeed()));
}

void NonPhysicsSimulator::BeginPlay() {
    ActorComponent::BeginPlay();
    // Seeded with where the aircraft starts, so the first step away from the body reads no jump from the origin.
    SimulationFrame start;
    start.position = aircraft->GetSceneObject().GetPosition();
    simulationBuffer.Fill(start);
}

void NonPhysicsSimulator::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    // Written first, so the rpm below already counts this step.
    UpdateSimBuffer();
    if (aircraft->Bcm()->LandingAutoPilotEngaged()) {
        aircraft->Bcm()->ChangeEngineRpm(EngineRpm());
    }
}

void NonPhysicsSimulator::UpdateSimBuffer() {
    const auto& bcm = aircraft->Bcm();
    const ::Engine::Vec2 p = aircraft->GetSceneObject().GetPosition();
    ::Engine::Vec2 v;
    if (bcm->IsSimulated()) {
        v = bcm->Body().Body().Velocity();
    } else {
        // Read before the write below, PreviousFrame is still the last step: 1.2 m in 0.02 s gives
        // 60 m/s.
        v = (p - PreviousFrame().position) / ::Engine::Time::FixedDelta();
    }
    simulationBuffer.Write({v.x, v.y, {}, v, p});
}

} // namespace Source::Aircrafts
