#pragma once

#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "Engine/Scene/Layers.h"

#include <optional>
#include <span>

namespace Engine {

/// Queries on the running engine's physics world (each hit's `collider->Owner()` is the collider
/// component). Triggers count; a query starting inside a collider reports it at distance 0.
class Physics2D {
public:
    /// The running engine's world, made on first use and stepped by its frame loop.
    static PhysicsWorld& World();

    static std::optional<CastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                          LayerMask layerMask = LayerMask::All());
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask, std::span<CastHit> results);
    static std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                             LayerMask layerMask = LayerMask::All());
    static int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                             std::span<CastHit> results);
    static int OverlapCircle(Vec2 centre, float radius, LayerMask layerMask, std::span<PhysicsCollider*> results);
    /// The layer collision matrix (layers 0..31; EngineError outside).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// The project's collision matrix: a project setting, set at start-up; each engine's physics world starts
    /// with it (tests reset it with `ResetProjectCollisions`).
    static void SetProjectLayerCollision(int layerA, int layerB, bool collide);
    static const CollisionMatrix& ProjectCollisions();
    static void ResetProjectCollisions();
};

} // namespace Engine
