#include "Engine/Physics/PhysicsScene.h"

#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/SceneObject.h"

#include <memory>

namespace Engine {

PhysicsScene& PhysicsScene::Current() {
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
}

void PhysicsScene::FixedStep(float fixedDeltaSeconds) {
    for (RigidBody* rigidBody : rigidBodies) {
        SceneObject& object = rigidBody->GetSceneObject();
        if (object.GetTransformVersion() != rigidBody->syncedVersion) {
            rigidBody->body->SetPosition(object.GetPosition());
            rigidBody->body->SetRotation(object.GetRotation());
            rigidBody->syncedVersion = object.GetTransformVersion();
        }
    }
    for (Collider* collider : colliders) {
        collider->Sync();
    }
    world.FixedStep(fixedDeltaSeconds);
}

void PhysicsScene::WritePosesBack() {
    for (RigidBody* rigidBody : rigidBodies) {
        PhysicsBody& body = *rigidBody->body;
        if (body.Type() != BodyType::Static && body.Simulated()) {
            SceneObject& object = rigidBody->GetSceneObject();
            object.SetPose(body.Position(), body.RotationDegrees());
            rigidBody->syncedVersion = object.GetTransformVersion();
        }
    }
}

} // namespace Engine
