#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/Box2d/PhysicsCollider.h"
#include "Engine/Physics/RigidBody.h"
#include "Source/Combat/Effects/ShooterEffectType.h"
#include "Source/Combat/FlightProjectile.h"

#include <optional>
#include <vector>

namespace Source::Combat {

/// Flies straight until it meets something: any contact, or a trigger of something a gun could hit, sets off its
/// blast. A missile that meets nothing goes back to its pool once it has left the level bounds it was fired in.
/// It moves itself each physics step on a kinematic body that reports contacts with static colliders too.
class MissileProjectile : public FlightProjectile {
public:
    // Set by the "Missile" template in Content/Templates/CombatTemplates.cpp.
    Engine::Ref<Engine::RigidBody> rigidBody;
    float radius = 0;           ///< of the blast, world units
    int maxObjectsToDetect = 0; ///< the most colliders one blast examines
    Effects::ShooterEffectType effectType = Effects::ShooterEffectType::Explosion;

    void BeginPlay() override;
    /// Flies along `direction` at `speed` from the next physics step on.
    void Fire(Engine::Vec2 direction, float rotation) override;
    /// Every IExplodeable within `radius` explodes, the explosion is shown, and the missile goes back to its pool.
    void Detonate();
    /// The box the missile may fly in before it counts as lost; none flies on (the cannon gives the flight's).
    void SetLevelBounds(std::optional<Engine::Bounds> bounds) { levelBounds = bounds; }

    void OnContactBegin(const Engine::Contact& contact) override;
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnPhysicsStep() override;

private:
    void ReturnToPool();

    std::optional<Engine::Bounds> levelBounds;
    Engine::Vec2 velocity{};                        ///< world units per second, set by Fire
    std::vector<Engine::PhysicsCollider*> detected; ///< the blast's result array, made once
};

} // namespace Source::Combat
