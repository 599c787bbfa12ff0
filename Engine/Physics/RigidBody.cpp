/*
 * Ties a physics body's life to a scene component. Body() creates it on demand and starts watching
 * the object; the watcher then queues the component for PhysicsScene to sync before the next step.
 * Activation only switches simulation on or off, and destruction undoes the links before the body
 * goes.
 */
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
        body->SetOwner(this);
        // The body was just built from this transform, so it counts as synced.
        syncedVersion = object.GetTransformVersion();
        joinSerial = scene.nextJoinSerial++;
        object.AddChangeWatcher(watcher);
    }
    return *body;
}

void RigidBody::SetSimulated(bool value) {
    // The wish is kept apart from the active state, so OnActivated can restore it after a
    // deactivation.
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
    // In the order they joined, as the physics world has always seen them go.
    std::vector<Collider*> leaving = colliders;
    std::sort(leaving.begin(), leaving.end(), PhysicsScene::JoinedBefore<Collider>);
    for (Collider* collider : leaving) {
        collider->Detach();
    }
    GetSceneObject().RemoveChangeWatcher(watcher);
    // A pending entry would otherwise leave the next step with a pointer to a destroyed component.
    PhysicsScene::Unqueue(scene.movedBodies, *this);
    body->SetOwner(nullptr);
    scene.world.DestroyBody(*body);
    body = nullptr;
}

void RigidBody::Watcher::OnWatchedObjectChanged() {
    // Tested before Current() is called, so repeated moves between two steps skip the scene
    // lookup.
    if (self->queuedAt == PhysicsScene::NotQueued) {
        PhysicsScene::Queue(PhysicsScene::Current().movedBodies, *self);
    }
}

} // namespace Engine
