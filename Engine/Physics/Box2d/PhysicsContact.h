#pragma once

#include "Engine/Core/Vec2.h"

#include <vector>

namespace Engine {

class PhysicsCollider;

struct ContactPoint {
    Vec2 point{};         ///< world metres
    Vec2 normal{};        ///< unit, pointing from the other collider towards this one
    float separation = 0; ///< negative while the surfaces overlap
};

/// What a collider is told when it starts or stops touching another, once per pair of colliders
/// however many shapes each is made of. Delivered after the physics step; the colliders live at
/// least until the callback returns.
struct PhysicsContact {
    PhysicsCollider* collider = nullptr;      ///< the collider being told
    PhysicsCollider* otherCollider = nullptr; ///< the one it touches
    /// At a begin: where the surfaces met. Empty at an end and for trigger overlaps.
    std::vector<ContactPoint> points{};
    /// This collider's velocity minus the other's at the first point (or between the body centres),
    /// taken when they met, before the solver pushed them apart. m/s.
    Vec2 relativeVelocity{};
};

/// Receives a collider's contact and overlap callbacks (set with PhysicsCollider::SetListener).
/// Changes to bodies and colliders asked for inside a callback are queued and applied, in order,
/// once every callback of the step has run; until then they read as before.
class IPhysicsListener {
public:
    virtual ~IPhysicsListener() = default;
    virtual void OnContactBegin(const PhysicsContact& contact) { (void)contact; }
    virtual void OnContactEnd(const PhysicsContact& contact) { (void)contact; }
    /// A trigger collider is involved: either this one or the other.
    virtual void OnOverlapBegin(const PhysicsContact& contact) { (void)contact; }
    virtual void OnOverlapEnd(const PhysicsContact& contact) { (void)contact; }
};

} // namespace Engine
