/*
 * Ties a collider component to its shape in the physics world. Activation runs Attach, which puts
 * the shape on a rigid body or on a static body of its own, and deactivation runs Detach, which
 * undoes this. `native` is set just between the two, and the setters pass a value on only while it
 * is. The watcher queues the collider when its object changes, Sync carries the change to the
 * physics side, and Tell brings contacts back to the components.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Physics/Contact.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

namespace {

bool operator==(const ShapePose& a, const ShapePose& b) {
    return a.position == b.position && a.rotationDegrees == b.rotationDegrees && a.scale == b.scale;
}

} // namespace

void Collider::SetTrigger(bool value) {
    isTrigger = value;
    if (native) {
        native->SetTrigger(value);
    }
}

void Collider::SetOffset(Vec2 value) {
    offset = value;
    ShapeChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<FrictionMaterial> value) {
    material = std::move(value);
    if (native) {
        native->SetMaterial(material);
    }
}

void Collider::SetUsedByComposite(bool value) {
    if (value == usedByComposite) {
        return;
    }
    // Detach comes first to drop the shape made under the old flag; the flag must change before
    // Attach, which returns at once for a collider used by a composite.
    Detach();
    usedByComposite = value;
    if (IsActiveAndEnabled()) {
        Attach();
    }
}

Ref<RigidBody> Collider::GetAttachedRigidBody() const {
    return attached ? Ref<RigidBody>(attached) : Ref<RigidBody>();
}

PhysicsCollider::Box Collider::Bounds() const {
    if (native) {
        return native->Bounds();
    }
    Vec2 at = GetSceneObject().GetPosition();
    return {at, at};
}

bool Collider::OverlapPoint(Vec2 point) const {
    return native && native->OverlapPoint(point);
}

void Collider::OnActivated() {
    Attach();
}

void Collider::OnDeactivated() {
    Detach();
}

// Replaces the whole shape with a fresh one from the subclass. A change made while detached is not
// lost, since Attach calls MakeShape again.
void Collider::ShapeChanged() {
    if (native) {
        native->SetShape(MakeShape());
    }
}

ShapePose Collider::RelativePose(const SceneObject& of, const SceneObject& to) {
    ShapePose pose;
    pose.scale = of.GetLossyScale();
    if (&of != &to) {
        // The world offset is turned back by `to`'s rotation. With `to` at (1, 0) turned 180
        // degrees and `of` at (3, 0) turned 190, the offset (2, 0) becomes (-2, 0) and the
        // rotation 10.
        pose.position = (of.GetPosition() - to.GetPosition()).Rotated(-to.GetRotation());
        pose.rotationDegrees = of.GetRotation() - to.GetRotation();
    }
    return pose;
}

ShapePose Collider::PoseOnBody() const {
    const SceneObject& bodyObject = attached ? attached->GetSceneObject() : GetSceneObject();
    ShapePose pose = RelativePose(GetSceneObject(), bodyObject);
    if (!ScalesWithObject()) {
        pose.scale = {1, 1};
    }
    return pose;
}

void Collider::Attach() {
    if (native || usedByComposite) {
        return;
    }
    PhysicsScene& scene = PhysicsScene::Current();
    SceneObject& object = GetSceneObject();
    Ref<RigidBody> rigidBody = object.GetComponentInParent<RigidBody>(true);
    PhysicsBody* body = nullptr;
    if (rigidBody) {
        attached = rigidBody.Get();
        body = &rigidBody->Body();
        // Taken before the push, so it is this collider's own slot, which Detach uses to remove it
        // without a search.
        indexOnRigidBody = attached->colliders.size();
        attached->colliders.push_back(this);
    } else {
        ownStaticBody = &scene.world.CreateBody({.type = BodyType::Static,
                                                 .position = object.GetPosition(),
                                                 .rotationDegrees = object.GetRotation(),
                                                 .name = object.GetName()});
        body = ownStaticBody;
    }
    native = &body->AddCollider({.shape = MakeShape(),
                                 .pose = PoseOnBody(),
                                 .layer = object.GetLayer(),
                                 .isTrigger = isTrigger,
                                 .material = material,
                                 .name = object.GetName()});
    native->SetListener(&listener);
    native->SetOwner(this);
    syncedVersion = object.GetTransformVersion();
    syncedBodyVersion = attached ? attached->GetSceneObject().GetTransformVersion() : syncedVersion;
    joinSerial = scene.nextJoinSerial++;
    object.AddChangeWatcher(watcher);
}

void Collider::Detach() {
    if (!native) {
        return;
    }
    PhysicsScene& scene = PhysicsScene::Current();
    // Cleared before the removal, so that nothing raised by it reaches this collider; with no
    // owner, Tell on the other side returns early too.
    native->SetListener(nullptr);
    native->SetOwner(nullptr);
    native->Body().RemoveCollider(*native);
    if (ownStaticBody) {
        scene.world.DestroyBody(*ownStaticBody);
    }
    if (attached) {
        std::vector<Collider*>& siblings = attached->colliders;
        // The last sibling fills the gap: removing index 0 of 3 moves index 2 to 0 and corrects
        // its stored index. If this is the last one, it just overwrites itself. The list's order
        // is not kept.
        siblings[indexOnRigidBody] = siblings.back();
        siblings[indexOnRigidBody]->indexOnRigidBody = indexOnRigidBody;
        siblings.pop_back();
    }
    GetSceneObject().RemoveChangeWatcher(watcher);
    // Sync uses `native` without a check, so a detached collider must not stay queued.
    PhysicsScene::Unqueue(scene.changedColliders, *this);
    native = nullptr;
    ownStaticBody = nullptr;
    attached = nullptr;
}

void Collider::Watcher::OnWatchedObjectChanged() {
    // Several changes in a row queue the collider only once.
    if (self->queuedAt == PhysicsScene::NotQueued) {
        PhysicsScene::Queue(PhysicsScene::Current().changedColliders, *self);
    }
}

void Collider::Sync() {
    SceneObject& object = GetSceneObject();
    // Compared on each call, because the early return below looks at transform versions only.
    if (object.GetLayer() != native->Layer()) {
        native->SetLayer(object.GetLayer());
    }
    std::uint64_t version = object.GetTransformVersion();
    std::uint64_t bodyVersion = attached ? attached->GetSceneObject().GetTransformVersion() : version;
    if (version == syncedVersion && bodyVersion == syncedBodyVersion) {
        return;
    }
    syncedVersion = version;
    syncedBodyVersion = bodyVersion;
    // The static body follows its object, so the relative pose keeps its default position and
    // rotation and only a scale change reaches SetPose.
    if (ownStaticBody) {
        ownStaticBody->SetPosition(object.GetPosition());
        ownStaticBody->SetRotation(object.GetRotation());
    }
    ShapePose pose = PoseOnBody();
    if (!(pose == native->Pose())) {
        native->SetPose(pose);
    }
}

void Collider::Tell(const PhysicsContact& contact, bool begin, bool overlap) {
    Collider* other = contact.otherCollider->Owner();
    if (!other || !HasSceneObject() || !other->HasSceneObject()) {
        return;
    }
    auto send = [&](SceneObject& target) {
        if (overlap) {
            target.SendToComponents(begin ? "OnOverlapBegin" : "OnOverlapEnd", [&](Component& component) {
                begin ? component.OnOverlapBegin(*other) : component.OnOverlapEnd(*other);
            });
            return;
        }
        Contact told{Ref<Collider>(other),     Ref<Collider>(this), Ref<RigidBody>(other->attached),
                     Ref<RigidBody>(attached), contact.points,      contact.relativeVelocity};
        target.SendToComponents(begin ? "OnContactBegin" : "OnContactEnd", [&](Component& component) {
            begin ? component.OnContactBegin(told) : component.OnContactEnd(told);
        });
    };
    send(GetSceneObject());
    // Skipped when the body sits on the same object, which would otherwise hear twice. `attached`
    // is read after the first send, as a callback there may have detached this collider.
    if (attached && &attached->GetSceneObject() != &GetSceneObject()) {
        send(attached->GetSceneObject());
    }
}

} // namespace Engine
