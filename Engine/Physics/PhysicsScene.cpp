/*
 * Owns the bridge between scene objects and the physics world for the engine now running.
 * Components queue themselves when their objects change; FixedStep drains those queues into the
 * bodies, then steps the world, which calls WritePosesBack through the after-step hook. Transform
 * versions tell both directions apart, so a pose written by physics isn't carried back into it.
 */
#include "Engine/Physics/PhysicsScene.h"

#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <memory>

namespace Engine {

PhysicsScene& PhysicsScene::Current() {
    // Lives across engine runs: a new serial replaces the scene, so bodies of an earlier run can't
    // leak into the next.
    static std::unique_ptr<PhysicsScene> instance;
    static std::uint64_t runtimeSerial = 0;
    Runtime& runtime = Runtime::Current();
    if (!instance || runtimeSerial != runtime.Serial()) {
        // The previous engine has ended; its objects took their bodies with them.
        instance = std::make_unique<PhysicsScene>();
        runtimeSerial = runtime.Serial();
        runtime.Loop().AddSystem(*instance);
    }
    return *instance;
}

PhysicsScene::PhysicsScene() {
    world.SetAfterStep([this] { WritePosesBack(); });
    const CollisionMatrix& project = Physics2D::ProjectCollisions();
    for (int a = 0; a < CollisionMatrix::LayerCount; ++a) {
        // Starting at a covers each unordered pair once, including a layer with itself.
        for (int b = a; b < CollisionMatrix::LayerCount; ++b) {
            world.SetLayersCollide(a, b, project.Collides(a, b));
        }
    }
}

template <class T>
void PhysicsScene::TakeInJoinOrder(std::vector<T*>& queue, std::vector<T*>& out) {
    out.clear();
    for (T* component : queue) {
        // Unqueue leaves null in place of a departed component, so the other components' queuedAt
        // indices stay valid.
        if (component) {
            component->queuedAt = NotQueued;
            out.push_back(component);
        }
    }
    queue.clear();
    std::sort(out.begin(), out.end(), JoinedBefore<T>);
}

void PhysicsScene::FixedStep(float fixedDeltaSeconds) {
    // Syncing only touches the physics world, never the scene: nothing joins the queues meanwhile.
    TakeInJoinOrder(movedBodies, bodiesToSync);
    for (RigidBody* rigidBody : bodiesToSync) {
        SceneObject& object = rigidBody->GetSceneObject();
        // A queued body may already match its object, for instance after WritePosesBack; setting
        // its pose again would be needless.
        if (object.GetTransformVersion() != rigidBody->syncedVersion) {
            rigidBody->body->SetPosition(object.GetPosition());
            rigidBody->body->SetRotation(object.GetRotation());
            rigidBody->syncedVersion = object.GetTransformVersion();
        }
    }
    TakeInJoinOrder(changedColliders, collidersToSync);
    for (Collider* collider : collidersToSync) {
        collider->Sync();
    }
    world.FixedStep(fixedDeltaSeconds);
}

void PhysicsScene::WritePosesBack() {
    for (PhysicsBody* body : world.Movers()) {
        RigidBody* rigidBody = body->Owner();
        if (rigidBody && body->Simulated()) {
            SceneObject& object = rigidBody->GetSceneObject();
            object.SetPose(body->Position(), body->RotationDegrees());
            // SetPose may have raised the version; recording it here keeps the next step from
            // treating this pose as a move by the game.
            rigidBody->syncedVersion = object.GetTransformVersion();
        }
    }
}

} // namespace Engine
