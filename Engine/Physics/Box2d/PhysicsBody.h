#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Physics/Box2d/PhysicsCollider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class PhysicsWorld;
class RigidBody;

/// Static bodies never move by themselves; kinematic ones move by their velocity and are not pushed;
/// dynamic ones obey forces, gravity and contacts.
enum class BodyType { Static, Kinematic, Dynamic };

/// A force acts over the physics step (newtons, newton-metres); an impulse changes velocity at once
/// (newton-seconds).
enum class ForceMode { Force, Impulse };

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Vec2 position{}; ///< world metres
    float rotationDegrees = 0;
    Vec2 velocity{};           ///< m/s
    float angularVelocity = 0; ///< degrees per second
    float mass = 1;            ///< kg; kept whatever the colliders are
    float linearDrag = 0;      ///< per second
    float angularDrag = 0.05f; ///< per second
    float gravityScale = 1;
    bool simulated = true;
    /// A kinematic body that also reports contacts and overlaps with static and kinematic colliders.
    bool fullKinematicContacts = false;
    std::string name{}; ///< for messages
};

/// A rigid body in a PhysicsWorld, made with PhysicsWorld::CreateBody. Positions and velocities are
/// world values whatever the world's floating origin. Setters called inside a contact callback are
/// queued until the callbacks of the step have run.
class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    std::uint32_t Id() const { return id; }
    const std::string& Name() const { return name; }
    PhysicsWorld& World() const { return *world; }

    BodyType Type() const { return type; }
    /// Contacts carry over: a change of type reports no end and no new begin for surfaces still touched.
    void SetType(BodyType value);
    bool Simulated() const { return simulated; }
    /// An unsimulated body keeps its state but takes no part in the world: its contacts end.
    void SetSimulated(bool value);
    bool FullKinematicContacts() const { return fullKinematicContacts; }
    void SetFullKinematicContacts(bool value);

    Vec2 Position() const;
    /// Moves the body there at once (no sweep: it may end up inside another collider).
    void SetPosition(Vec2 position);
    float RotationDegrees() const;
    void SetRotation(float degrees);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Velocity of the body at a world point, m/s.
    Vec2 PointVelocity(Vec2 worldPoint) const;

    float Mass() const { return mass; }
    /// Values of 0 or below become 0.0001 kg with a warning.
    void SetMass(float kilograms);
    /// Centre of mass in body space: computed from the colliders until set, then kept.
    Vec2 CenterOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    Vec2 WorldCenterOfMass() const;
    /// Rotational inertia about the centre of mass, kg m²: computed from the colliders (spread over
    /// the body's mass) until set, then kept.
    float Inertia() const;
    void SetInertia(float value);
    void ResetInertia();

    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);

    /// At the centre of mass. Forces add up until the end of the next physics step.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    bool IsAwake() const;

    /// The new collider lives until RemoveCollider or the body's end. Allowed inside callbacks
    /// (its contacts start at the next step).
    PhysicsCollider& AddCollider(ColliderDesc desc);
    void RemoveCollider(PhysicsCollider& collider);
    const std::vector<std::unique_ptr<PhysicsCollider>>& Colliders() const { return colliders; }

    /// The rigid body component this belongs to, if any.
    RigidBody* Owner() const { return owner; }
    void SetOwner(RigidBody* component) { owner = component; }

private:
    friend class PhysicsWorld;
    friend class PhysicsCollider;
    struct Native;

    PhysicsBody(PhysicsWorld& owner, std::uint32_t bodyId, const BodyDesc& desc);
    void ApplyMassData();
    void SnapToOrigin();
    bool IsActive() const;

    PhysicsWorld* world;
    std::uint32_t id;
    std::string name{};
    BodyType type;
    bool simulated;
    bool fullKinematicContacts;
    float mass;
    float linearDrag, angularDrag, gravityScale;
    bool customCenterOfMass = false, customInertia = false;
    Vec2 centerOfMass;
    float inertia = 0;
    Vec2 staticPosition; ///< a static body's world position, kept exact across origin shifts
    std::vector<std::unique_ptr<PhysicsCollider>> colliders;
    std::unique_ptr<Native> native;
    RigidBody* owner = nullptr;
    std::size_t slot = 0; ///< index in the world's list of bodies
};

} // namespace Engine
