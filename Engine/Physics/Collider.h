#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Box2d/PhysicsCollider.h"
#include "Engine/Physics/Box2d/PhysicsContact.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

class RigidBody;
class SceneObject;

/// A shape on a scene object. It joins the nearest rigid body on the object or above it, or stands as
/// static ground without one; its layer is its object's. While active and enabled it touches, and the
/// components of its object (and of its rigid body's object) are told of contacts and overlaps.
class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    Vec2 GetOffset() const { return offset; }
    void SetOffset(Vec2 value);
    const std::shared_ptr<FrictionMaterial>& GetSharedMaterial() const { return material; }
    /// Takes effect at once, on touching contacts too (the brakes swap materials).
    void SetSharedMaterial(std::shared_ptr<FrictionMaterial> value);
    /// A collider merged into a composite collider above it has no shape of its own.
    bool IsUsedByComposite() const { return usedByComposite; }
    void SetUsedByComposite(bool value);

    /// The rigid body it moves with; empty for static ground.
    Ref<RigidBody> GetAttachedRigidBody() const;
    /// The physics collider while active, else null.
    PhysicsCollider* Native() const { return native; }
    /// World box of the shape; zero-sized at the object while inactive.
    PhysicsCollider::Box Bounds() const;
    bool OverlapPoint(Vec2 point) const;

    void OnActivated() override;
    void OnDeactivated() override;

protected:
    /// The shape in the object's own space (before its scale).
    virtual PhysicsShape MakeShape() const = 0;
    /// Subclasses call it after changing their shape.
    void ShapeChanged();

    /// False for a composite, whose outlines already carry its children's scale.
    virtual bool ScalesWithObject() const { return true; }
    /// `of`'s placement in the frame of `to`'s body (`to`'s position and rotation, no scale).
    static ShapePose RelativePose(const SceneObject& of, const SceneObject& to);

private:
    friend class PhysicsScene;
    friend class RigidBody;
    friend class CompositeCollider;

    void Attach();
    void Detach();
    ShapePose PoseOnBody() const;
    void Sync();
    void Tell(const PhysicsContact& contact, bool begin, bool overlap);

    // Hears the physics collider and passes it on to the components.
    struct Listener final : IPhysicsListener {
        explicit Listener(Collider* owner) : self(owner) {}
        Collider* self;
        void OnContactBegin(const PhysicsContact& contact) override { self->Tell(contact, true, false); }
        void OnContactEnd(const PhysicsContact& contact) override { self->Tell(contact, false, false); }
        void OnOverlapBegin(const PhysicsContact& contact) override { self->Tell(contact, true, true); }
        void OnOverlapEnd(const PhysicsContact& contact) override { self->Tell(contact, false, true); }
    };

    struct Watcher final : SceneObject::ChangeWatcher {
        explicit Watcher(Collider* owner) : self(owner) {}
        Collider* self;
        void OnWatchedObjectChanged() override;
    };

    bool isTrigger = false;
    bool usedByComposite = false;
    Vec2 offset;
    std::shared_ptr<FrictionMaterial> material;
    PhysicsCollider* native = nullptr;
    PhysicsBody* ownStaticBody = nullptr; ///< made when no rigid body is above
    RigidBody* attached = nullptr;
    std::uint64_t syncedVersion = 0, syncedBodyVersion = 0;
    std::uint64_t joinSerial = 0; ///< the order it joined the physics in, which syncing keeps
    std::size_t queuedAt = static_cast<std::size_t>(-1);
    std::size_t indexOnRigidBody = 0; ///< in `attached`'s list of colliders
    Listener listener{this};
    Watcher watcher{this};
};

} // namespace Engine

// The collider types, so that code naming one of them through this header finds it.
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/CircleCollider.h"
#include "Engine/Physics/EdgeCollider.h"
#include "Engine/Physics/PolygonCollider.h"
