#include "Engine/Physics/RigidBody.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Engine {

PhysicsBody& RigidBody::Body() {
    if (!body) {
        PhysicsScene& scene = PhysicsScene::Current();
        SceneObject& object = GetSceneObject();
        body = &scene.world.CreateBody({.position = object.GetPosition(),
                                        .rotationDegrees = object.GetRotation(),
                                        .simulated = simulated && IsActiveAndEnabled(),
                                        .name = object.GetName()});
        syncedVersion = object.GetTransformVersion();
        scene.rigidBodies.push_back(this);
    }
    return *body;
}

void RigidBody::SetSimulated(bool value) {
    simulated = value;
    if (body) {
        body->SetSimulated(value && IsActiveAndEnabled());
    }
}

void RigidBody::OnCreated() {
    Body();
    // Colliders below that stood as static ground until now join this body.
    for (const Ref<Collider>& collider : GetSceneObject().GetComponentsInChildren<Collider>(true)) {
        if (collider->Native() && !collider->attached) {
            collider->Detach();
            collider->Attach();
        }
    }
}

void RigidBody::OnActivated() {
    Body().SetSimulated(simulated);
}

void RigidBody::OnDeactivated() {
    if (body) {
        body->SetSimulated(false);
    }
}

void RigidBody::OnDestroyed() {
    if (!body) {
        return;
    }
    PhysicsScene& scene = PhysicsScene::Current();
    for (Collider* collider : std::vector<Collider*>(scene.colliders)) {
        if (collider->attached == this) {
            collider->Detach();
        }
    }
    scene.world.DestroyBody(*body);
    body = nullptr;
    std::erase(scene.rigidBodies, this);
}

} // namespace Engine
