/*
 * Wraps one Box2D body and converts between the engine's world metres and degrees and Box2D's
 * origin-relative floats and radians. Setters that take numbers first refuse non-finite ones, then
 * may hand the call to the world through DeferIfDelivering, whose lambda repeats it later;
 * otherwise they update the fields kept here and the native body together. Mass, centre and
 * inertia are kept here and pushed by ApplyMassData, which has to run again after whatever makes
 * Box2D recompute its own mass data.
 */
#include "Engine/Physics/Box2d/PhysicsBody.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Box2d/Box2dNative.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>

namespace Engine {

namespace {

b2BodyType NativeType(BodyType type) {
    switch (type) {
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Dynamic:
        // Leaves the switch for the return below, which also serves a value outside the enum.
        break;
    }
    return b2_dynamicBody;
}

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bad numbers from game code are refused, not passed on to Box2D, where they would poison the world.
template <class... T>
bool Refused(const PhysicsBody& body, std::string_view what, T... values) {
    // One bad component refuses the whole call: SetPosition with (1, NaN) moves nothing on either
    // axis.
    if ((Finite(values) && ...)) {
        return false;
    }
    Log::Warning(fmt::format("Physics body '{}': {} refused a value that is not a finite number", body.Name(), what));
    return true;
}

// Box2D replaces a mass of zero or less with 1 kg, so a tiny positive floor keeps very light
// bodies light.
constexpr float MinMass = 0.0001f;

} // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& owner, std::uint32_t bodyId, const BodyDesc& desc)
    : world(&owner), id(bodyId), name(desc.name), type(desc.type), simulated(desc.simulated),
      fullKinematicContacts(desc.fullKinematicContacts), mass(std::max(MinMass, desc.mass)),
      linearDrag(desc.linearDrag), angularDrag(desc.angularDrag), gravityScale(desc.gravityScale),
      staticPosition(desc.position), native(std::make_unique<Native>()) {
    b2BodyDef def;
    def.type = NativeType(type);
    if (!Refused(*this, "CreateBody", desc.position, desc.rotationDegrees)) {
        def.position = ToLocal(owner.Origin(), desc.position);
        def.angle = desc.rotationDegrees * RadiansPerDegree;
    } else {
        staticPosition = {};
    }
    // Checked apart from the position, so a bad velocity leaves the body at rest but still where
    // it was asked to be.
    if (!Refused(*this, "CreateBody", desc.velocity, desc.angularVelocity)) {
        def.linearVelocity = ToB2(desc.velocity);
        def.angularVelocity = desc.angularVelocity * RadiansPerDegree;
    }
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.gravityScale = gravityScale;
    def.enabled = simulated;
    // BodyOf reads this pointer back from the native body, so the PhysicsBody must keep its
    // address for as long as the native body exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    native->body = owner.impl->world.CreateBody(&def);
    ApplyMassData();
}

PhysicsBody::~PhysicsBody() = default;

bool PhysicsBody::IsActive() const {
    return native->body->IsEnabled();
}

void PhysicsBody::SetType(BodyType value) {
    if (world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetType(value); })) {
        return;
    }
    if (value == type) {
        return;
    }
    // Has to happen before the type changes: Position() still reads the simulated transform here,
    // but returns staticPosition once the type is Static.
    if (value == BodyType::Static) {
        staticPosition = Position();
    }
    type = value;
    native->body->SetType(NativeType(value));
    // The contacts of a body whose type changed are only made again by Settle, and the list of
    // movers leaves out static bodies, so both are out of date now.
    world->impl->unsettled = true;
    world->impl->moversStale = true;
    ApplyMassData();
}

void PhysicsBody::SetSimulated(bool value) {
    if (world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetSimulated(value); })) {
        return;
    }
    simulated = value;
    native->body->SetEnabled(value);
    // The list of movers stays valid, since it depends on the type and not on whether the body is
    // simulated.
    world->impl->unsettled = true;
}

void PhysicsBody::SetFullKinematicContacts(bool value) {
    if (world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetFullKinematicContacts(value); })) {
        return;
    }
    fullKinematicContacts = value;
}

Vec2 PhysicsBody::Position() const {
    // A static body answers with the exact position it was given; going through the
    // origin-relative floats and back could round it.
    return type == BodyType::Static ? staticPosition : ToWorld(world->Origin(), native->body->GetPosition());
}

void PhysicsBody::SetPosition(Vec2 position) {
    // The refusal comes first, so a bad value is reported at the call that passed it and is never
    // deferred.
    if (Refused(*this, "SetPosition", position) ||
        world->DeferIfDelivering(*this, [position](PhysicsBody& b) { b.SetPosition(position); })) {
        return;
    }
    // Stored for moving bodies too, but there it goes stale as soon as the simulation moves them.
    staticPosition = position;
    native->body->SetTransform(ToLocal(world->Origin(), position), native->body->GetAngle());
    if (type != BodyType::Static) {
        // SetTransform does not wake a body in Box2D; one left asleep would hang at its new place
        // without falling.
        native->body->SetAwake(true);
    }
}

float PhysicsBody::RotationDegrees() const {
    // The angle is not wrapped: a body that has turned once around from 0 reports about 360, not
    // 0.
    return native->body->GetAngle() * DegreesPerRadian;
}

void PhysicsBody::SetRotation(float degrees) {
    if (Refused(*this, "SetRotation", degrees) ||
        world->DeferIfDelivering(*this, [degrees](PhysicsBody& b) { b.SetRotation(degrees); })) {
        return;
    }
    native->body->SetTransform(native->body->GetPosition(), degrees * RadiansPerDegree);
    if (type != BodyType::Static) {
        native->body->SetAwake(true);
    }
}

Vec2 PhysicsBody::Velocity() const {
    return FromB2(native->body->GetLinearVelocity());
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
    if (Refused(*this, "SetVelocity", velocity) ||
        world->DeferIfDelivering(*this, [velocity](PhysicsBody& b) { b.SetVelocity(velocity); })) {
        return;
    }
    // Box2D wakes the body for a non-zero velocity only, and ignores the call for a static body.
    native->body->SetLinearVelocity(ToB2(velocity));
}

float PhysicsBody::AngularVelocity() const {
    return native->body->GetAngularVelocity() * DegreesPerRadian;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    if (Refused(*this, "SetAngularVelocity", degreesPerSecond) ||
        world->DeferIfDelivering(*this,
                                 [degreesPerSecond](PhysicsBody& b) { b.SetAngularVelocity(degreesPerSecond); })) {
        return;
    }
    native->body->SetAngularVelocity(degreesPerSecond * RadiansPerDegree);
}

Vec2 PhysicsBody::PointVelocity(Vec2 worldPoint) const {
    return FromB2(native->body->GetLinearVelocityFromWorldPoint(ToLocal(world->Origin(), worldPoint)));
}

void PhysicsBody::SetMass(float kilograms) {
    if (Refused(*this, "SetMass", kilograms) ||
        world->DeferIfDelivering(*this, [kilograms](PhysicsBody& b) { b.SetMass(kilograms); })) {
        return;
    }
    if (kilograms < MinMass) {
        Log::Warning(fmt::format("Physics body '{}': mass {} kg raised to {} kg", name, kilograms, MinMass));
    }
    mass = std::max(MinMass, kilograms);
    ApplyMassData();
}

Vec2 PhysicsBody::CenterOfMass() const {
    return centerOfMass;
}

void PhysicsBody::SetCenterOfMass(Vec2 local) {
    if (Refused(*this, "SetCenterOfMass", local) ||
        world->DeferIfDelivering(*this, [local](PhysicsBody& b) { b.SetCenterOfMass(local); })) {
        return;
    }
    customCenterOfMass = true;
    centerOfMass = local;
    ApplyMassData();
}

void PhysicsBody::ResetCenterOfMass() {
    if (world->DeferIfDelivering(*this, [](PhysicsBody& b) { b.ResetCenterOfMass(); })) {
        return;
    }
    customCenterOfMass = false;
    ApplyMassData();
}

Vec2 PhysicsBody::WorldCenterOfMass() const {
    // Uses the centre kept here, as Box2D holds one only for dynamic bodies and would give the
    // body's origin for the others.
    return ToWorld(world->Origin(), b2Mul(native->body->GetTransform(), ToB2(centerOfMass)));
}

float PhysicsBody::Inertia() const {
    return inertia;
}

void PhysicsBody::SetInertia(float value) {
    if (Refused(*this, "SetInertia", value) ||
        world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetInertia(value); })) {
        return;
    }
    customInertia = true;
    // An inertia of zero, which negative values become, keeps torques from turning the body. The
    // custom value also stays as it is when the mass or the colliders change.
    inertia = std::max(0.0f, value);
    ApplyMassData();
}

void PhysicsBody::ResetInertia() {
    if (world->DeferIfDelivering(*this, [](PhysicsBody& b) { b.ResetInertia(); })) {
        return;
    }
    customInertia = false;
    ApplyMassData();
}

void PhysicsBody::SetLinearDrag(float value) {
    if (Refused(*this, "SetLinearDrag", value) ||
        world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetLinearDrag(value); })) {
        return;
    }
    linearDrag = std::max(0.0f, value);
    native->body->SetLinearDamping(linearDrag);
}

void PhysicsBody::SetAngularDrag(float value) {
    if (Refused(*this, "SetAngularDrag", value) ||
        world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetAngularDrag(value); })) {
        return;
    }
    angularDrag = std::max(0.0f, value);
    native->body->SetAngularDamping(angularDrag);
}

void PhysicsBody::SetGravityScale(float value) {
    if (Refused(*this, "SetGravityScale", value) ||
        world->DeferIfDelivering(*this, [value](PhysicsBody& b) { b.SetGravityScale(value); })) {
        return;
    }
    gravityScale = value;
    native->body->SetGravityScale(value);
    // Box2D does not wake the body for a new scale, so a sleeping one would not react to it.
    native->body->SetAwake(true);
}

void PhysicsBody::AddForce(Vec2 force, ForceMode mode) {
    if (Refused(*this, "AddForce", force) ||
        world->DeferIfDelivering(*this, [force, mode](PhysicsBody& b) { b.AddForce(force, mode); })) {
        return;
    }
    // A force acts over the step's time, an impulse at once: on 2 kg, an impulse of 10 adds 5 m/s
    // immediately, while a force of 10 adds 0.1 m/s over a 0.02 s step.
    if (mode == ForceMode::Force) {
        native->body->ApplyForceToCenter(ToB2(force), true);
    } else {
        native->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    }
}

void PhysicsBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (Refused(*this, "AddForceAtPosition", force, worldPoint) ||
        world->DeferIfDelivering(*this, [=](PhysicsBody& b) { b.AddForceAtPosition(force, worldPoint, mode); })) {
        return;
    }
    // Off the centre of mass, the push also turns the body.
    b2Vec2 point = ToLocal(world->Origin(), worldPoint);
    if (mode == ForceMode::Force) {
        native->body->ApplyForce(ToB2(force), point, true);
    } else {
        native->body->ApplyLinearImpulse(ToB2(force), point, true);
    }
}

void PhysicsBody::AddTorque(float torque, ForceMode mode) {
    if (Refused(*this, "AddTorque", torque) ||
        world->DeferIfDelivering(*this, [torque, mode](PhysicsBody& b) { b.AddTorque(torque, mode); })) {
        return;
    }
    if (mode == ForceMode::Force) {
        native->body->ApplyTorque(torque, true);
    } else {
        native->body->ApplyAngularImpulse(torque, true);
    }
}

bool PhysicsBody::IsAwake() const {
    return native->body->IsAwake();
}

PhysicsCollider& PhysicsBody::AddCollider(ColliderDesc desc) {
    auto collider = std::unique_ptr<PhysicsCollider>(new PhysicsCollider(*this, world->nextId++, std::move(desc)));
    PhysicsCollider& added = *collider;
    // The list owns the collider through a unique_ptr, so the returned reference survives growth
    // of the list and ends with RemoveCollider.
    colliders.push_back(std::move(collider));
    world->colliderById[added.Id()] = &added;
    added.Rebuild();
    return added;
}

void PhysicsBody::RemoveCollider(PhysicsCollider& collider) {
    assert(&collider.Body() == this);
    if (world->DeferIfDelivering(collider, [](PhysicsCollider& c) { c.Body().RemoveCollider(c); })) {
        return;
    }
    // The order matters: the fixtures point at the collider and the world still refers to it, so
    // both let go before erase_if frees it. After that the reference dangles, and the mass data is
    // computed without the removed shapes.
    collider.DestroyShapes();
    world->Forget(collider);
    std::erase_if(colliders, [&](const auto& c) { return c.get() == &collider; });
    ApplyMassData();
}

// Box2D derives mass from shapes; ours is set by hand and stays, as do a custom centre and inertia.
void PhysicsBody::ApplyMassData() {
    float area = 0, originInertia = 0;
    b2Vec2 centroid(0, 0);
    for (const auto& collider : colliders) {
        for (b2Fixture* fixture : collider->native->fixtures) {
            // Shapes without density add nothing to the mass, centre or inertia.
            if (fixture->GetDensity() <= 0) {
                continue;
            }
            b2MassData part;
            // With density 1 the mass equals the area, and part.I is taken about the body's
            // origin, not the shape's centre.
            fixture->GetShape()->ComputeMass(&part, 1);
            area += part.mass;
            centroid += part.mass * part.center;
            originInertia += part.I;
        }
    }
    if (area > 0) {
        centroid *= 1 / area;
    }
    if (!customCenterOfMass) {
        centerOfMass = FromB2(centroid);
    }
    if (!customInertia) {
        // Spread the shapes' inertia over the body's mass, about the centre in use.
        Vec2 shift = centerOfMass - FromB2(centroid);
        // The parallel axis theorem moves the inertia to the centroid, scales it to the mass, then
        // moves it to the centre in use. A 1 m square at (2, 0) with 3 kg has area 1 and origin
        // inertia 1/6 + 4; less 4 and times 3 gives 0.5. With a custom centre at (0, 0) the shift
        // adds 3 * 4, making 12.5.
        inertia = area > 0
                      ? (originInertia - area * centroid.LengthSquared()) * (mass / area) + mass * shift.SqrMagnitude()
                      : mass / 6; // as a 1 m square
    }
    // Box2D takes mass data for dynamic bodies only; the values computed above still answer
    // CenterOfMass and Inertia for the other types.
    if (type != BodyType::Dynamic) {
        return;
    }
    b2MassData data;
    data.mass = mass;
    data.center = ToB2(centerOfMass);
    // Box2D expects inertia about the body's origin and subtracts this term again. Zero is passed
    // on bare, because with the term added an off-centre body would not be left with zero inertia.
    data.I = inertia > 0 ? inertia + mass * data.center.LengthSquared() : 0;
    native->body->SetMassData(&data);
}

// Places the native body anew from the stored world position after the origin has changed, so
// rounding does not build up over repeated shifts. It suits static bodies only: a moving one would
// jump back to the position last stored.
void PhysicsBody::SnapToOrigin() {
    native->body->SetTransform(ToLocal(world->Origin(), staticPosition), native->body->GetAngle());
}

} // namespace Engine
