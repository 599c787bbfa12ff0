#pragma once

#include "Engine/Physics/Box2d/PhysicsBody.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// Puts its scene object under physics. Colliders on the object and below it (down to the next rigid
/// body) move with it. The object's transform and the body stay in step: moving the object moves the
/// body before the next physics step; a simulated body writes its pose back after each step, before
/// the contact callbacks and the frame callbacks.
class Collider;

class RigidBody : public Component {
public:
    /// The physics body: its type, velocities, mass, drag, forces. Made on first use.
    PhysicsBody& Body();
    /// Simulated only while the component is also active and enabled.
    bool IsSimulated() const { return simulated; }
    void SetSimulated(bool value);

    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    friend class PhysicsScene;
    friend class Collider;

    struct Watcher final : SceneObject::ChangeWatcher {
        explicit Watcher(RigidBody* owner) : self(owner) {}
        RigidBody* self;
        void OnWatchedObjectChanged() override;
    };

    PhysicsBody* body = nullptr;
    bool simulated = true;
    std::uint64_t syncedVersion = 0; ///< the object's transform version the body last matched
    std::uint64_t joinSerial = 0;
    std::size_t queuedAt = static_cast<std::size_t>(-1);
    std::vector<Collider*> colliders; ///< attached to it; each knows its index here
    Watcher watcher{this};
};

} // namespace Engine
