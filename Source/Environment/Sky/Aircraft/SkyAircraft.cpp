/*
 * Runs a pooled aircraft through its life: hidden and not ticking after BeginPlay, shown and timed
 * from OnDePool, then moved and faded on each tick. When its time is over, the tick itself calls
 * OnPool, which hides it and stops the ticking until the next OnDePool.
 */
#include "Source/Environment/Sky/Aircraft/SkyAircraft.h"

#include "Engine/Core/Time.h"
#include "Source/Environment/FlightAircraft.h"
#include "Source/Environment/Sky/ScreenSizeMatchingElement.h"

#include <cmath>

namespace Source::Environment::Sky::Aircraft {

SkyAircraft::SkyAircraft() {
    ActorTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
    ActorTick().SetStartWithTickEnabled(false);
}

void SkyAircraft::BeginPlay() {
    Actor::BeginPlay();
    SetSceneObjectActive(false);
    SetEnableTick(false);
    if (const auto matching = GetSceneObject().GetComponentInChildren<ScreenSizeMatchingElement>(true)) {
        matching->Prepare(FlightAircraftIn(GetWorld().TryGet()));
    }
}

void SkyAircraft::SetDirection(Go direction) {
    goDirection = direction;
    ::Engine::SceneObject& object = GetSceneObject();
    ::Engine::Vec2 scale = object.GetLocalScale();
    // Taking the absolute value first makes repeated calls harmless: an x scale of -2 stays -2
    // going left and becomes 2 going right.
    scale.x = direction == Go::Left ? -std::abs(scale.x) : std::abs(scale.x);
    object.SetLocalScale(scale);
}

void SkyAircraft::OnDePool() {
    const double now = ::Engine::Time::GameTime();
    timeOfDeath = now + lifetime;
    timeOfLastSpawn = now;
    SetSceneObjectActive(true);
    ActorTick().SetStartWithTickEnabled(true);
    SetEnableTick(true);
}

void SkyAircraft::OnPool() {
    SetSceneObjectActive(false);
    SetEnableTick(false);
}

void SkyAircraft::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Actor::ProcessTick(deltaTime, tickGroup);
    const double now = ::Engine::Time::GameTime();
    // Checked first, so an expired aircraft is neither faded nor moved again.
    if (now > timeOfDeath) {
        OnPool();
        return;
    }
    if (aircraftSprite) {
        const double life = timeOfDeath - timeOfLastSpawn;
        // Spawned at 100 with a lifetime of 30, the share at 115 is 0.5. A lifetime of zero would
        // divide by zero, so it reads the curve at 1.
        const float share = life > 0 ? static_cast<float>((now - timeOfLastSpawn) / life) : 1.0f;
        aircraftSprite->SetColor(aircraftSprite->GetColor().WithAlpha(alphaOverLifetime.Evaluate(share)));
    }
    ::Engine::SceneObject& object = GetSceneObject();
    // The actor ticks in the physics group, so the step uses the fixed delta: speed 10 at a delta
    // of 0.02 moves 0.2.
    const float step = movementSpeed * ::Engine::Time::FixedDelta();
    ::Engine::Vec2 at = object.GetLocalPosition();
    at.x += goDirection == Go::Right ? step : -step;
    object.SetLocalPosition(at);
}

} // namespace Source::Environment::Sky::Aircraft
