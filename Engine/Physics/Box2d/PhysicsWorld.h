#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Loop/IFrameSystem.h"
#include "Engine/Physics/Box2d/PhysicsBody.h"
#include "Engine/Physics/Box2d/PhysicsContact.h"
#include "Engine/Physics/CollisionMatrix.h"
#include "Engine/Scene/Layers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f}; ///< m/s²
    /// The floating origin moves to the moving bodies once they are this far from it (metres).
    float originShiftDistance = 500;
    int velocityIterations = 8;
    int positionIterations = 3;
};

/// A query result. `distance` is 0 and `point` the query's start when the query starts inside it.
struct CastHit {
    PhysicsCollider* collider = nullptr;
    Vec2 point{};  ///< world metres
    Vec2 normal{}; ///< unit, the surface's outward normal (against the cast when it starts inside)
    float distance = 0;
    float fraction = 0; ///< distance over the cast's length
    bool isTrigger = false;
};

/// The floating origin in world metres: bodies are simulated relative to it so that precision stays
/// the same kilometres from the start. Nothing outside the physics layer needs it.
struct WorldOrigin {
    double x = 0, y = 0;
};

/// A 2-D physics world on Box2D, driven by the frame loop's fixed step.
///
/// FixedStep splits the step into equal sub-steps so that no body moves more than a metre in one
/// (Box2D clamps faster motion, which would slow an aircraft at top speed), then delivers the contact
/// and overlap callbacks of the whole step: once per pair of colliders, ends before begins within a
/// sub-step, pairs in the order their colliders were made. While callbacks run, changes to bodies
/// and colliders are queued and applied in order afterwards. Main thread only.
class PhysicsWorld final : public IFrameSystem {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float fixedDeltaSeconds) override;

    /// The body lives until DestroyBody or the world's end.
    PhysicsBody& CreateBody(const BodyDesc& desc = {});
    /// Ends the body's contacts silently (nobody is told about a collider that is gone).
    void DestroyBody(PhysicsBody& body);
    PhysicsBody* FindBody(std::uint32_t id) const;
    PhysicsCollider* FindCollider(std::uint32_t id) const;
    /// In creation order.
    const std::vector<std::unique_ptr<PhysicsBody>>& Bodies();
    /// The bodies that are not static, in creation order: what a step moves.
    const std::vector<PhysicsBody*>& Movers();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    const CollisionMatrix& Collisions() const { return matrix; }
    /// Throws EngineError for a layer outside 0..31.
    void SetLayersCollide(int layerA, int layerB, bool collide);

    /// Every collider of `layerMask` that the ray crosses, nearest first, at most `results.size()`.
    /// Returns the number written. Triggers count.
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask, std::span<CastHit> results) const;
    std::optional<CastHit> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) const;
    /// A circle of `radius` swept from `origin`: every collider it meets, nearest first.
    int CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                      std::span<CastHit> results) const;
    std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      LayerMask layerMask) const;
    /// Colliders overlapping the circle, in creation order, at most `results.size()`.
    int OverlapCircle(Vec2 centre, float radius, LayerMask layerMask, std::span<PhysicsCollider*> results) const;

    /// Runs after the sub-steps of each FixedStep, before its callbacks (the scene writes poses back here).
    void SetAfterStep(std::function<void()> hook) { afterStep = std::move(hook); }

    /// True while contact callbacks run.
    bool IsDelivering() const { return delivering; }
    WorldOrigin Origin() const { return origin; }
    /// Sub-steps the last FixedStep took.
    int LastSubstepCount() const { return lastSubsteps; }
    /// Box2D's own step alone, in as many sub-steps as FixedStep would take, with none of this world's work
    /// around it (no contact tracking, no callbacks): the reference the benchmarks hold FixedStep against.
    /// Contacts that begin or end meanwhile go untracked, so use it on a world kept for that comparison.
    void StepBox2dOnly(float fixedDeltaSeconds);

private:
    friend class PhysicsBody;
    friend class PhysicsCollider;
    struct Impl;

    template <class T, class Apply>
    bool DeferIfDelivering(T& target, Apply&& apply);
    void Find(std::uint32_t id, PhysicsBody*& out) const { out = FindBody(id); }
    void Find(std::uint32_t id, PhysicsCollider*& out) const { out = FindCollider(id); }
    void ShiftOriginIfFar();
    int SubstepCount(float dt) const;
    void Deliver();
    void Forget(PhysicsCollider& collider);
    void DropDestroyedBodies();
    void StartsInside(Vec2 point, Vec2 direction, LayerMask layerMask, std::vector<CastHit>& hits) const;

    std::unique_ptr<Impl> impl;
    CollisionMatrix matrix;
    PhysicsSettings settings;
    WorldOrigin origin;
    /// A destroyed body leaves an empty slot until DropDestroyedBodies, so that destroying many is linear.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::size_t destroyedBodies = 0;
    std::unordered_map<std::uint32_t, PhysicsBody*> bodyById;
    std::unordered_map<std::uint32_t, PhysicsCollider*> colliderById;
    std::uint32_t nextId = 1;
    bool delivering = false;
    std::vector<std::function<void()>> deferred;
    std::function<void()> afterStep;
    int lastSubsteps = 0;
};

template <class T, class Apply>
bool PhysicsWorld::DeferIfDelivering(T& target, Apply&& apply) {
    if (!delivering) {
        return false;
    }
    deferred.push_back([this, id = target.Id(), apply = std::forward<Apply>(apply)]() mutable {
        T* found = nullptr;
        Find(id, found);
        if (found) {
            apply(*found);
        }
    });
    return true;
}

} // namespace Engine
