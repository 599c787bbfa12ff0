/*
 * Caps the owning aircraft's horizontal speed after the flight model's physics step. The
 * constructor sets the tick's place, BeginPlay finds the aircraft, and ProcessTick rewrites the
 * body's velocity.
 */
#include "Source/System/Shooter/AircraftSpeedLimiter.h"

#include "Engine/Physics/RigidBody.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

#include <algorithm>

namespace Source::System::Shooter {

namespace {
// The aircraft's own step ticks at the default priority; the cap must see what that step made.
constexpr int AfterTheFlightModel = 1;
} // namespace

AircraftSpeedLimiter::AircraftSpeedLimiter() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
    ComponentTick().SetPriority(AfterTheFlightModel);
    ComponentTick().SetStartWithTickEnabled(true);
}

void AircraftSpeedLimiter::BeginPlay() {
    ActorComponent::BeginPlay();
    aircraft = Owner() ? Owner().Cast<Aircrafts::VehicleController>() : Engine::Ref<Aircrafts::VehicleController>();
}

void AircraftSpeedLimiter::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!aircraft || !aircraft->Bcm()) {
        // Nothing here turns the tick on again, so the aircraft must be ready by the first one.
        SetEnableTick(false);
        return;
    }
    Engine::PhysicsBody& body = aircraft->Bcm()->Body().Body();
    Engine::Vec2 velocity = body.Velocity();
    // std::clamp needs an upper bound no lower than the lower one, so a limit of -5 counts as 0. A
    // backward speed of -3 also becomes 0.
    velocity.x = std::clamp(velocity.x, 0.0f, std::max(SpeedLimit, 0.0f));
    body.SetVelocity(velocity);
}

} // namespace Source::System::Shooter
