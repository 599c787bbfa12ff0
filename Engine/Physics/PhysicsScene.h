#pragma once

#include "Engine/Loop/IFrameSystem.h"
#include "Engine/Physics/Box2d/PhysicsWorld.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class RigidBody;
class Collider;

/// Engine-internal: the running engine's physics world and the components in it. Before each step it
/// carries moved objects and changed layers over to the bodies; after the step, before the callbacks,
/// it writes the simulated bodies' poses back to their objects. Only what changed since the last step
/// is visited: the components hear of changes from their objects as they happen.
class PhysicsScene final : public IFrameSystem {
public:
    /// Made on first use for the running engine and added to its frame loop. Throws EngineError when no
    /// engine runs.
    static PhysicsScene& Current();

    PhysicsScene();
    void FixedStep(float fixedDeltaSeconds) override;

    PhysicsWorld world;

private:
    friend class RigidBody;
    friend class Collider;

    static constexpr std::size_t NotQueued = static_cast<std::size_t>(-1);

    /// A changed component waits in its list until the next step; `queuedAt` is its index there.
    template <class T>
    static void Queue(std::vector<T*>& queue, T& component) {
        if (component.queuedAt == NotQueued) {
            component.queuedAt = queue.size();
            queue.push_back(&component);
        }
    }
    template <class T>
    static void Unqueue(std::vector<T*>& queue, T& component) {
        if (component.queuedAt != NotQueued) {
            queue[component.queuedAt] = nullptr;
            component.queuedAt = NotQueued;
        }
    }
    /// The order components joined the physics in, which the world has always seen them synced and go in.
    template <class T>
    static bool JoinedBefore(const T* a, const T* b) {
        return a->joinSerial < b->joinSerial;
    }
    /// Each in the order its component joined, as when every one was visited.
    template <class T>
    static void TakeInJoinOrder(std::vector<T*>& queue, std::vector<T*>& out);
    void WritePosesBack();

    std::vector<RigidBody*> movedBodies;
    std::vector<Collider*> changedColliders;
    std::vector<RigidBody*> bodiesToSync;
    std::vector<Collider*> collidersToSync;
    std::uint64_t nextJoinSerial = 1;
};

} // namespace Engine
