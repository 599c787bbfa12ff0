#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Box2d/PhysicsContact.h"

#include <vector>

namespace Engine {

class Collider;
class RigidBody;

/// A contact as the components of a scene object are told it (Component::OnContactBegin / OnContactEnd).
/// Checked references: a contact kept after the callback reads as gone (false) once a collider or body is
/// destroyed, and dereferencing it then throws EngineError.
struct Contact {
    Ref<Collider> collider;        ///< the other collider: the one that was hit
    Ref<Collider> otherCollider;   ///< this object's collider in the contact
    Ref<RigidBody> rigidBody;      ///< the other collider's body, empty for a static collider
    Ref<RigidBody> otherRigidBody; ///< this side's body, empty for a static collider
    /// Empty at an end. Normals point from the other collider towards this one.
    std::vector<ContactPoint> points{};
    Vec2 relativeVelocity{}; ///< this side's velocity minus the other's when they met, m/s
};

} // namespace Engine
