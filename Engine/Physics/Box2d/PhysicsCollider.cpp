/*
 * Turns a collider's description (shape, pose, layer, trigger flag, material) into Box2D fixtures
 * on its body and keeps both in agreement. A setter first offers the change to the world, which
 * queues it while callbacks are being delivered; otherwise it updates `desc` and then the
 * fixtures. A new shape, pose or enabled state goes through Rebuild, which replaces the fixtures,
 * while layer, trigger and material changes edit them in place. Outlines of closed loops are also
 * kept in `native->loops`, because a Box2D chain is hollow and cannot say what lies inside it.
 */
#include "Engine/Physics/Box2d/PhysicsCollider.h"

#include "Engine/Physics/Box2d/Box2dNative.h"

namespace Engine {

// Only validates the layer and stores the description: the collider has no fixtures until Rebuild
// runs.
PhysicsCollider::PhysicsCollider(PhysicsBody& owner, std::uint32_t colliderId, ColliderDesc description)
    : body(&owner), id(colliderId), desc(std::move(description)), native(std::make_unique<Native>()) {
    CollisionMatrix::CheckLayer(desc.layer);
}

PhysicsCollider::~PhysicsCollider() = default;

void PhysicsCollider::SetShape(PhysicsShape shape) {
    // When queued, the closure holds its own copy of the shape and calls this setter again later,
    // when the change goes through to the code below. The other setters work the same way.
    if (body->World().DeferIfDelivering(*this, [shape](PhysicsCollider& c) mutable { c.SetShape(std::move(shape)); })) {
        return;
    }
    desc.shape = std::move(shape);
    Rebuild();
}

void PhysicsCollider::SetPose(const ShapePose& pose) {
    if (body->World().DeferIfDelivering(*this, [pose](PhysicsCollider& c) { c.SetPose(pose); })) {
        return;
    }
    desc.pose = pose;
    Rebuild();
}

void PhysicsCollider::SetLayer(int layer) {
    // Checked before queueing, so a bad layer fails in the caller and not later when the queue is
    // applied.
    CollisionMatrix::CheckLayer(layer);
    if (body->World().DeferIfDelivering(*this, [layer](PhysicsCollider& c) { c.SetLayer(layer); })) {
        return;
    }
    desc.layer = layer;
    Refilter();
}

void PhysicsCollider::SetTrigger(bool isTrigger) {
    if (body->World().DeferIfDelivering(*this, [isTrigger](PhysicsCollider& c) { c.SetTrigger(isTrigger); })) {
        return;
    }
    desc.isTrigger = isTrigger;
    // A disabled collider has no fixtures to update; the next Rebuild reads the flag from `desc`.
    for (b2Fixture* fixture : native->fixtures) {
        fixture->SetSensor(isTrigger);
    }
}

void PhysicsCollider::SetEnabled(bool enabled) {
    if (body->World().DeferIfDelivering(*this, [enabled](PhysicsCollider& c) { c.SetEnabled(enabled); })) {
        return;
    }
    // Setting the same value again must not rebuild, since replacing the fixtures would destroy
    // their contacts.
    if (enabled != desc.enabled) {
        desc.enabled = enabled;
        Rebuild();
    }
}

void PhysicsCollider::SetMaterial(std::shared_ptr<FrictionMaterial> material) {
    if (body->World().DeferIfDelivering(*this, [material](PhysicsCollider& c) { c.SetMaterial(material); })) {
        return;
    }
    desc.material = std::move(material);
    ApplyMaterial();
}

// Replaces all fixtures with new ones made from `desc`, so callers must update `desc` first.
void PhysicsCollider::Rebuild() {
    DestroyShapes();
    if (desc.enabled) {
        b2Body* b = body->native->body;
        b2FixtureDef def;
        def.isSensor = desc.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        def.friction = desc.material ? desc.material->Friction() : FrictionMaterial::DefaultFriction;
        def.restitution = desc.material ? desc.material->Bounciness() : 0;
        native->appliedFriction = def.friction;
        native->appliedBounciness = def.restitution;
        auto add = [&](const b2Shape& shape, float density) {
            // The shape may be a local of the caller: Box2D clones it in CreateFixture.
            def.shape = &shape;
            def.density = density;
            native->fixtures.push_back(b->CreateFixture(&def));
        };
        std::vector<b2Vec2> points;
        for (const ShapeGeometry::Piece& piece : ShapeGeometry::BuildPieces(desc.shape, desc.pose)) {
            points.clear();
            for (Vec2 p : piece.points) {
                points.push_back(ToB2(p));
            }
            auto count = static_cast<int32>(points.size());
            switch (piece.kind) {
            case ShapeGeometry::Piece::Kind::Circle: {
                b2CircleShape circle;
                circle.m_p = ToB2(piece.centre);
                circle.m_radius = piece.radius;
                // Density 1 makes a solid piece weigh its area, so a 1 x 3 box counts three times
                // as much as a 1 x 1 box. Chains enclose no area for Box2D and get 0.
                add(circle, 1);
                break;
            }
            case ShapeGeometry::Piece::Kind::Polygon: {
                b2PolygonShape polygon;
                polygon.Set(points.data(), count);
                add(polygon, 1);
                break;
            }
            case ShapeGeometry::Piece::Kind::Loop: {
                b2ChainShape chain;
                chain.CreateLoop(points.data(), count);
                add(chain, 0);
                native->loops.push_back(piece.points);
                // Registered with the first loop only, so a collider with three loops is listed
                // once.
                if (native->loops.size() == 1) {
                    body->World().impl->composites.push_back(this);
                }
                break;
            }
            case ShapeGeometry::Piece::Kind::Chain: {
                // Ghost points straight on at both ends: the open ends stay smooth too.
                b2ChainShape chain;
                // For points (0,0), (1,0), ... the ghost before is (-1,0); for a line ending
                // (3,0), (4,0) the ghost after is (5,0). A chain piece needs at least two points
                // for this.
                b2Vec2 before = 2.0f * points[0] - points[1];
                b2Vec2 after = 2.0f * points[count - 1] - points[count - 2];
                chain.CreateChain(points.data(), count, before, after);
                add(chain, 0);
                break;
            }
            }
        }
    }
    // Also needed when the collider is disabled, because the fixtures it lost no longer count in
    // the mass distribution.
    body->ApplyMassData();
}

// Destroying a fixture ends its contacts through the world's contact listener, so the collider
// must still exist here.
void PhysicsCollider::DestroyShapes() {
    b2Body* b = body->native->body;
    for (b2Fixture* fixture : native->fixtures) {
        b->DestroyFixture(fixture);
    }
    native->fixtures.clear();
    if (!native->loops.empty()) {
        std::erase(body->World().impl->composites, this);
        native->loops.clear();
    }
}

void PhysicsCollider::ApplyMaterial() {
    float friction = desc.material ? desc.material->Friction() : FrictionMaterial::DefaultFriction;
    float bounciness = desc.material ? desc.material->Bounciness() : 0;
    // The world calls this for every collider with a material after any material has changed;
    // unchanged ones stop here.
    if (friction == native->appliedFriction && bounciness == native->appliedBounciness) {
        return;
    }
    native->appliedFriction = friction;
    native->appliedBounciness = bounciness;
    for (b2Fixture* fixture : native->fixtures) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
    }
    // Box2D mixes a contact's friction once, when it is made; touching contacts need a reset.
    for (b2ContactEdge* edge = body->native->body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The list holds the contacts of the whole body, so those of its other colliders are
        // passed over.
        if (ColliderOf(contact->GetFixtureA()) == this || ColliderOf(contact->GetFixtureB()) == this) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

// Makes Box2D ask the world's contact filter again at the next step; the filter reads the layer
// from `desc`, which must already be updated.
void PhysicsCollider::Refilter() {
    for (b2Fixture* fixture : native->fixtures) {
        fixture->Refilter();
    }
}

PhysicsCollider::Box PhysicsCollider::Bounds() const {
    const WorldOrigin origin = body->World().Origin();
    b2AABB box{{0, 0}, {0, 0}};
    bool any = false;
    for (b2Fixture* fixture : native->fixtures) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB part = fixture->GetAABB(child);
            // Box2D pads polygons and edges with a skin; the collider's own extent is without it.
            if (fixture->GetType() != b2Shape::e_circle) {
                b2Vec2 skin(fixture->GetShape()->m_radius, fixture->GetShape()->m_radius);
                part.lowerBound += skin;
                part.upperBound -= skin;
            }
            // The first part replaces the initial box; combining with it would stretch the result
            // to the local origin.
            if (any) {
                box.Combine(part);
            } else {
                box = part;
                any = true;
            }
        }
    }
    if (!any) {
        Vec2 at = body->Position();
        return {at, at};
    }
    return {ToWorld(origin, box.lowerBound), ToWorld(origin, box.upperBound)};
}

bool PhysicsCollider::OverlapPoint(Vec2 point) const {
    b2Body* b = body->native->body;
    b2Vec2 local = ToLocal(body->World().Origin(), point);
    for (b2Fixture* fixture : native->fixtures) {
        if (fixture->TestPoint(local)) {
            return true;
        }
    }
    // TestPoint is false for every chain, so a point within a composite is found by its stored
    // loops. They are in body space, hence the inverse transform.
    return !native->loops.empty() &&
           ShapeGeometry::InsideLoops(native->loops, FromB2(b2MulT(b->GetTransform(), local)));
}

} // namespace Engine
