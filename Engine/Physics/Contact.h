#pragma once

#include "Engine/Physics/PhysicsContact.h"

#include <vector>

namespace Engine {

class Collider;
class RigidBody;

/// A contact as the components of a scene object are told it (Component::OnContactBegin / OnContactEnd).
/// The colliders live at least until the callback returns.
struct Contact {
    Collider* collider = nullptr;        ///< the other collider: the one that was hit
    Collider* otherCollider = nullptr;   ///< this object's collider in the contact
    RigidBody* rigidBody = nullptr;      ///< the other collider's body, none for a static collider
    RigidBody* otherRigidBody = nullptr; ///< this side's body, none for a static collider
    /// Empty at an end. Normals point from the other collider towards this one.
    std::vector<ContactPoint> points{};
    Vec2 relativeVelocity{}; ///< this side's velocity minus the other's when they met, m/s
};

} // namespace Engine
