/*
 * Fires the cannon's two weapons from its own position along its right axis. The gun keeps its own
 * cooldown in nextGunShot and resolves its hit at once with a ray, while missiles leave their
 * cooldown to the projectile pool. The pool has to be loaded at late begin-play before a missile
 * can come from it.
 */
#include "Source/Combat/BoardCannon.h"

#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics2D.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"
#include "Source/Combat/IHitable.h"
#include "Source/Combat/MissileProjectile.h"
#include "Source/Tools/InterfaceOf.h"

namespace Source::Combat {

namespace {

constexpr float ZeroLength = 0.00001f;

float Now() {
    return static_cast<float>(Engine::Time::SinceSceneLoad());
}

} // namespace

void BoardCannon::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    if (flightProjectilePool) {
        // The pool gets the missile interval here, once, before it loads; this class does not pass
        // on later changes.
        flightProjectilePool->rateOfFire = missileRateOfFire;
        flightProjectilePool->LoadPool();
    }
}

Engine::Vec2 BoardCannon::Direction() const {
    const Engine::Vec2 axis = GetSceneObject().GetRight();
    const float length = axis.Magnitude();
    // Dividing by a length near zero would give a huge or undefined direction.
    return length <= ZeroLength ? Engine::Vec2::Zero() : axis / length;
}

void BoardCannon::ShootGun() {
    const float now = Now();
    if (now < nextGunShot) {
        return;
    }
    const Engine::Vec2 origin = GetSceneObject().GetPosition();
    const Engine::Vec2 direction = Direction();
    const auto hit = Engine::Physics2D::Raycast(origin, direction, bulletScanDistance, hitLayers);
    // Sent before the target is told, hit or miss; from the origin (10, 0) facing right with a
    // scan distance of 250, the trail ends at (260, 0).
    Events::ShooterEffectEvent(origin, Effects::ShooterEffectType::BasicHit, origin + direction * bulletScanDistance)
        .Call();
    if (hit && hit->collider != nullptr && hit->collider->Owner() != nullptr) {
        if (auto* target = Tools::InterfaceOf<IHitable>(
                Engine::Ref<Engine::SceneObject>(&hit->collider->Owner()->GetSceneObject()))) {
            target->Hit();
        }
    }
    // A miss costs the same wait: a shot at 2.00 s with a rate of 0.01 allows the next from 2.01
    // s.
    nextGunShot = now + gunRateOfFire;
}

void BoardCannon::ShootMissile() {
    if (!flightProjectilePool || !flightProjectilePool->CanGetFromPool()) {
        return;
    }
    const auto projectile = flightProjectilePool->GetFromPool();
    if (!projectile) {
        return;
    }
    Engine::SceneObject& missile = projectile->GetSceneObject();
    // Position and bounds are set while the missile is not yet activated by this method, and Fire
    // comes last, once it is active.
    missile.SetPosition(GetSceneObject().GetPosition());
    if (auto guided = projectile.Cast<MissileProjectile>()) {
        // Set on every launch, because a reused missile would otherwise keep the bounds of its
        // last flight; without a provider it gets none.
        guided->SetLevelBounds(levelBounds ? levelBounds() : std::nullopt);
    }
    projectile->SetSceneObjectActive(true);
    projectile->Fire(Direction(), GetSceneObject().GetRotation());
}

Engine::TimeSpan BoardCannon::TimeUntilNextProjectile() const {
    return flightProjectilePool ? flightProjectilePool->TimeUntilNext() : Engine::TimeSpan::Zero();
}

} // namespace Source::Combat
