#pragma once

#include "Engine/Loop/IFrameSystem.h"
#include "Engine/Physics/Box2d/PhysicsWorld.h"

#include <vector>

namespace Engine {

class RigidBody;
class Collider;

/// Engine-internal: the running engine's physics world and the components in it. Before each step it
/// carries moved objects and changed layers over to the bodies; after the step, before the callbacks,
/// it writes the simulated bodies' poses back to their objects.
class PhysicsScene final : public IFrameSystem {
public:
    /// Made on first use for the running engine and added to its frame loop. Throws EngineError when no
    /// engine runs.
    static PhysicsScene& Current();

    PhysicsScene();
    void FixedStep(float fixedDeltaSeconds) override;

    PhysicsWorld world;
    std::vector<RigidBody*> rigidBodies;
    std::vector<Collider*> colliders;

private:
    void WritePosesBack();
};

} // namespace Engine
