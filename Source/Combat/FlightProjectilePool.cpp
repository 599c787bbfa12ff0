/*
 * Limits how often a pool hands out missiles by keeping one scene-time deadline, which each
 * successful hand-out moves forward.
 */
#include "Source/Combat/FlightProjectilePool.h"

#include "Engine/Core/Time.h"

namespace Source::Combat {

namespace {

float Now() {
    return static_cast<float>(Engine::Time::SinceSceneLoad());
}

} // namespace

void FlightProjectilePool::BeginPlay() {
    ActorPool::BeginPlay();
    nextPossibleRetrieval = 0;
}

Engine::Ref<FlightProjectile> FlightProjectilePool::GetFromPool() {
    auto projectile = Get();
    if (projectile) {
        nextPossibleRetrieval = Now() + rateOfFire;
    }
    return projectile;
}

bool FlightProjectilePool::CanGetFromPool() const {
    return nextPossibleRetrieval < Now();
}

Engine::TimeSpan FlightProjectilePool::TimeUntilNext() const {
    const float now = Now();
    return nextPossibleRetrieval < now ? Engine::TimeSpan::Zero()
                                       : Engine::TimeSpan::FromSeconds(nextPossibleRetrieval - now);
}

} // namespace Source::Combat
