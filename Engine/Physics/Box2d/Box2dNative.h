#pragma once

// The Box2D side of the physics types. Included only by Engine/Physics sources, never by a header
// that the rest of the engine or the game sees.

#include "Engine/Physics/Box2d/ContactTracker.h"
#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "Engine/Physics/Box2d/ShapeGeometry.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <vector>

namespace Engine {

inline constexpr float DegreesPerRadian = 57.29577951308232f;
inline constexpr float RadiansPerDegree = 0.017453292519943295f;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
/// World metres to the simulation's frame around the floating origin, subtracting in double.
inline b2Vec2 ToLocal(const WorldOrigin& origin, Vec2 world) {
    return {static_cast<float>(world.x - origin.x), static_cast<float>(world.y - origin.y)};
}
inline Vec2 ToWorld(const WorldOrigin& origin, b2Vec2 local) {
    return {static_cast<float>(local.x + origin.x), static_cast<float>(local.y + origin.y)};
}

inline PhysicsCollider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsCollider*>(fixture->GetUserData().pointer);
}
inline PhysicsBody* BodyOf(b2Body* body) {
    return reinterpret_cast<PhysicsBody*>(body->GetUserData().pointer);
}

struct PhysicsBody::Native {
    b2Body* body = nullptr;
};

struct PhysicsCollider::Native {
    std::vector<b2Fixture*> fixtures;
    std::vector<Outline> loops; ///< body space: the solid inside of merged outlines, for queries
    float appliedFriction = -1;
    float appliedBounciness = -1;
};

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    Impl(PhysicsWorld& owner, Vec2 gravity);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// Kinematic bodies with full kinematic contacts against static and kinematic colliders, which
    /// Box2D never pairs.
    void FindKinematicContacts();
    void FillSnapshot(ContactTracker::Snapshot& snapshot, PhysicsCollider& a, PhysicsCollider& b,
                      const b2WorldManifold* manifold, int pointCount);
    /// Box2D makes the contacts of bodies whose type or simulation changed only after the next step
    /// solved, and marks them touching a step later: a gap in which every contact would end and begin
    /// again. Settle makes and updates them at once, without moving anything.
    void Settle();
    /// Composite colliders with their solid insides, which the broad-phase (holding only their edges)
    /// cannot find from a point inside.
    void Composites(const b2AABB& box, LayerMask layerMask, std::vector<PhysicsCollider*>& out) const;

    /// The bodies that are not static, in creation order; rebuilt after a body is made, destroyed or
    /// changes type, so a step's own work never walks the (many) static bodies.
    const std::vector<PhysicsBody*>& Movers();

    PhysicsWorld& owner;
    b2World world;
    ContactTracker tracker;
    std::vector<ContactTracker::Event> pending;
    std::vector<PhysicsCollider*> composites;
    std::vector<PhysicsBody*> movers;
    bool moversStale = true;
    std::uint64_t materialChanges = 0; ///< FrictionMaterial::ChangeCount() when materials were last applied
    // Scratch of the queries, kept so that a cast allocates nothing once warm.
    std::vector<b2Fixture*> foundFixtures;
    std::vector<PhysicsCollider*> foundColliders;
    std::vector<CastHit> foundHits;
    bool unsettled = false;
    b2Body* anchor = nullptr; ///< a static body without shapes, for Settle
};

} // namespace Engine
