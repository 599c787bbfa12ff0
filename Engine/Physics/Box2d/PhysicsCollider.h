#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Physics/Box2d/PhysicsShape.h"
#include "Engine/Physics/FrictionMaterial.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class PhysicsBody;
class PhysicsWorld;
class IPhysicsListener;
class Collider;

struct ColliderDesc {
    PhysicsShape shape = BoxShape{};
    ShapePose pose{};
    int layer = 0;          ///< 0..31
    bool isTrigger = false; ///< overlaps are reported, nothing is pushed
    bool enabled = true;
    /// Shared surface; none means friction 0.4 and no bounce.
    std::shared_ptr<FrictionMaterial> material{};
    std::string name{}; ///< for messages
};

/// A shape fixed to a body. Made and owned by its body (PhysicsBody::AddCollider); the reference
/// stays valid until the collider or its body is removed.
class PhysicsCollider {
public:
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    std::uint32_t Id() const { return id; }
    const std::string& Name() const { return desc.name; }
    PhysicsBody& Body() const { return *body; }

    const PhysicsShape& Shape() const { return desc.shape; }
    void SetShape(PhysicsShape shape);
    const ShapePose& Pose() const { return desc.pose; }
    /// Follows the scale and mirroring of the collider's object.
    void SetPose(const ShapePose& pose);
    int Layer() const { return desc.layer; }
    /// Throws EngineError outside 0..31.
    void SetLayer(int layer);
    bool IsTrigger() const { return desc.isTrigger; }
    void SetTrigger(bool isTrigger);
    bool Enabled() const { return desc.enabled; }
    /// A disabled collider has no shapes: it touches nothing and no query finds it.
    void SetEnabled(bool enabled);
    const std::shared_ptr<FrictionMaterial>& Material() const { return desc.material; }
    /// Takes effect at once, on touching contacts too.
    void SetMaterial(std::shared_ptr<FrictionMaterial> material);

    /// The world box around the collider's shapes (min, max); zero-sized at the body when it has none.
    struct Box {
        Vec2 min, max;
    };
    Box Bounds() const;
    /// True when the world point lies inside (or on) the collider.
    bool OverlapPoint(Vec2 point) const;

    /// The collider component this belongs to, if any.
    Collider* Owner() const { return owner; }
    void SetOwner(Collider* component) { owner = component; }

    IPhysicsListener* Listener() const { return listener; }
    /// Not owned; clear it before the listener goes.
    void SetListener(IPhysicsListener* value) { listener = value; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class ContactTracker;
    struct Native;

    PhysicsCollider(PhysicsBody& owner, std::uint32_t colliderId, ColliderDesc description);
    void Rebuild();
    void DestroyShapes();
    void ApplyMaterial();
    void Refilter();

    PhysicsBody* body;
    std::uint32_t id;
    ColliderDesc desc;
    IPhysicsListener* listener = nullptr;
    Collider* owner = nullptr;
    std::unique_ptr<Native> native;
    int trackedPairs = 0; ///< the contact tracker's pairs with it, so that forgetting one without any is free
};

} // namespace Engine
