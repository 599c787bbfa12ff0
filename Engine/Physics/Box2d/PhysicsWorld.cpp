/*
 * Runs the simulation on a Box2D world, reports touches between colliders and answers ray,
 * circle-cast and overlap queries. FixedStep moves the floating origin if needed, brings contacts
 * up to date, runs one or more sub-steps while the tracker collects events, and delivers those
 * events at the end. While callbacks run, changes are queued, and they are applied in order
 * afterwards. Box2D sees coordinates relative to `origin`, so values are converted with ToLocal
 * and ToWorld on the way in and out. Queries share result buffers in `impl`, even though they are
 * const, so two must not run on one world at the same time.
 */
#include "Engine/Physics/Box2d/PhysicsWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Box2d/Box2dNative.h"
#include "Engine/Physics/FrictionMaterial.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Box2D clamps a body's motion to b2_maxTranslation (2 m) per step; sub-steps keep under half of it,
// leaving room for the speed gained within the step.
constexpr float MaxMovePerSubstep = 0.5f * b2_maxTranslation;
// Box2D also limits the turn per step, to b2_maxRotation (a quarter turn); sub-steps aim for at
// most 45 degrees.
constexpr float MaxTurnPerSubstep = 0.5f * b2_maxRotation;
// Bounds the cost of a step. Motion up to 32 m per fixed step keeps to the 1 m target; beyond that
// each sub-step covers more.
constexpr int MaxSubsteps = 32;
// An infinite cast distance is accepted and cut to this, which keeps the end point finite.
constexpr float MaxQueryDistance = 1e6f;

// Lets a lambda receive the fixtures of a box query; returning true keeps the query going to the
// last one.
template <class F>
struct QueryAdapter final : b2QueryCallback {
    explicit QueryAdapter(F fn) : report(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        report(fixture);
        return true;
    }
    F report;
};

// Lets a lambda receive ray hits. Box2D reports them in no particular order, so the receiver has
// to pick or sort by distance.
template <class F>
struct RayAdapter final : b2RayCastCallback {
    explicit RayAdapter(F fn) : report(std::move(fn)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        report(fixture, point, normal, fraction);
        return 1; // keep going: every collider along the ray is wanted
    }
    F report;
};

// The distinct fixtures whose boxes overlap `box`, active bodies only (the broad-phase holds no others).
// `found` is the caller's buffer, emptied first.
const std::vector<b2Fixture*>& FixturesIn(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found) {
    found.clear();
    QueryAdapter query([&](b2Fixture* fixture) { found.push_back(fixture); });
    world.QueryAABB(&query, box);
    // A chain has one broad-phase entry per segment and is reported once for each that overlaps.
    // Sorting by address serves only to bring duplicates together; callers needing a stable order
    // must sort again.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool InMask(const PhysicsCollider& collider, LayerMask layerMask) {
    return layerMask.Contains(collider.Layer());
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// One hit per collider: the nearest.
void KeepNearest(std::vector<CastHit>& hits, const CastHit& hit) {
    auto same = std::find_if(hits.begin(), hits.end(), [&](const CastHit& h) { return h.collider == hit.collider; });
    // On equal distance the earlier hit stays, so a start-inside hit at distance 0 is not replaced
    // by a later one at 0.
    if (same == hits.end()) {
        hits.push_back(hit);
    } else if (hit.distance < same->distance) {
        *same = hit;
    }
}

// Sorts before cutting to the caller's span, so five hits and room for three give the nearest
// three and return 3. Equal distances are ordered by id, which makes the result independent of
// memory addresses.
int CopyNearestFirst(std::vector<CastHit>& hits, std::span<CastHit> results) {
    std::sort(hits.begin(), hits.end(), [](const CastHit& a, const CastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->Id() < b.collider->Id();
    });
    size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

// A radius of 0 gives a box that is a single point, which the point queries below rely on.
b2AABB CircleBox(b2Vec2 centre, float radius) {
    b2AABB box;
    box.lowerBound = centre - b2Vec2(radius, radius);
    box.upperBound = centre + b2Vec2(radius, radius);
    return box;
}

// Box2D's collide functions take their shapes in one order only: edge before polygon before
// circle. The higher rank goes first.
int ShapeRank(b2Shape::Type type) {
    return type == b2Shape::e_edge ? 3 : type == b2Shape::e_polygon ? 2 : 1;
}

// Box2D's narrow phase for one pair of child shapes. False when the pair never collides (edge on
// edge). `flipped` tells that the manifold runs from b to a.
bool CollideChildren(b2Manifold& manifold, const b2Shape* a, int32 indexA, const b2Transform* xfA, const b2Shape* b,
                     int32 indexB, const b2Transform* xfB, bool& flipped) {
    // Declared out here because `a` and `b` may point to them until the collide call below: a
    // chain is tested one segment at a time, as an edge.
    b2EdgeShape edgeA, edgeB;
    if (a->GetType() == b2Shape::e_chain) {
        static_cast<const b2ChainShape*>(a)->GetChildEdge(&edgeA, indexA);
        a = &edgeA;
    }
    if (b->GetType() == b2Shape::e_chain) {
        static_cast<const b2ChainShape*>(b)->GetChildEdge(&edgeB, indexB);
        b = &edgeB;
    }
    // A circle against a polygon has ranks 1 and 2, so the two are swapped and `flipped` is true;
    // equal ranks stay in place.
    flipped = ShapeRank(b->GetType()) > ShapeRank(a->GetType());
    if (flipped) {
        std::swap(a, b);
        std::swap(xfA, xfB);
    }
    auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
    auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
    auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
    // Box2D has four shape types, numbered 0 to 3, so this gives each ordered pair its own value:
    // edge (1) with polygon (2) is 6.
    switch (a->GetType() * 4 + b->GetType()) {
    case b2Shape::e_edge * 4 + b2Shape::e_circle:
        b2CollideEdgeAndCircle(&manifold, edge(a), *xfA, circle(b), *xfB);
        return true;
    case b2Shape::e_edge * 4 + b2Shape::e_polygon:
        b2CollideEdgeAndPolygon(&manifold, edge(a), *xfA, polygon(b), *xfB);
        return true;
    case b2Shape::e_polygon * 4 + b2Shape::e_circle:
        b2CollidePolygonAndCircle(&manifold, polygon(a), *xfA, circle(b), *xfB);
        return true;
    case b2Shape::e_polygon * 4 + b2Shape::e_polygon:
        b2CollidePolygons(&manifold, polygon(a), *xfA, polygon(b), *xfB);
        return true;
    case b2Shape::e_circle * 4 + b2Shape::e_circle:
        b2CollideCircles(&manifold, circle(a), *xfA, circle(b), *xfB);
        return true;
    default:
        return false;
    }
}

} // namespace

// Registers itself for contact events and for filtering. The anchor is a static body without
// fixtures, there for Settle to use.
PhysicsWorld::Impl::Impl(PhysicsWorld& world_, Vec2 gravity) : owner(world_), world(ToB2(gravity)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAutoClearForces(false); // forces hold for every sub-step of a step
    b2BodyDef def;
    anchor = world.CreateBody(&def);
}

void PhysicsWorld::Impl::Settle() {
    if (!unsettled) {
        return;
    }
    unsettled = false;
    // Creating a fixture is Box2D's one public way to have new contacts found when the next step
    // begins; a step of no time then finds them and updates their touching.
    b2CircleShape dot;
    dot.m_radius = 0.001f;
    anchor->DestroyFixture(anchor->CreateFixture(&dot, 0));
    // Zero time moves and solves nothing, yet BeginContact runs, so new touches are recorded with
    // velocities the solver has not changed yet.
    world.Step(0, 1, 1);
}

// A cached list of the bodies that are not static, rebuilt after a body is created or destroyed.
// It includes sleeping and unsimulated bodies, so callers check for those themselves.
const std::vector<PhysicsBody*>& PhysicsWorld::Impl::Movers() {
    if (moversStale) {
        // Destroyed bodies leave null entries in the list, which the loop below would dereference.
        owner.DropDestroyedBodies();
        movers.clear();
        for (const auto& body : owner.bodies) {
            if (body->Type() != BodyType::Static) {
                movers.push_back(body.get());
            }
        }
        moversStale = false;
    }
    return movers;
}

// Adds the composites whose outer box meets `box`. A box query deep inside one finds no fixture,
// because only its outline has segments. The result may repeat colliders already found through
// their fixtures; callers remove such duplicates.
void PhysicsWorld::Impl::Composites(const b2AABB& box, LayerMask layerMask, std::vector<PhysicsCollider*>& out) const {
    for (PhysicsCollider* collider : composites) {
        if (!InMask(*collider, layerMask) || !collider->Body().IsActive()) {
            continue;
        }
        PhysicsCollider::Box bounds = collider->Bounds();
        // Bounds are in world coordinates, while `box` is in Box2D's local ones.
        b2AABB outline{ToLocal(owner.origin, bounds.min), ToLocal(owner.origin, bounds.max)};
        if (b2TestOverlap(box, outline)) {
            out.push_back(collider);
        }
    }
}

// Replaces Box2D's default filter, so the layer matrix decides and the fixtures' own filter bits
// are not consulted.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return owner.matrix.Collides(ColliderOf(fixtureA)->Layer(), ColliderOf(fixtureB)->Layer());
}

// Called per Box2D contact, of which two colliders made of several pieces can have many. The
// tracker returns a snapshot when this touch is to be recorded, and null otherwise.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    PhysicsCollider& a = *ColliderOf(contact->GetFixtureA());
    PhysicsCollider& b = *ColliderOf(contact->GetFixtureB());
    if (ContactTracker::Snapshot* snapshot = tracker.Touch(a, b)) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        FillSnapshot(*snapshot, a, b, &manifold, contact->GetManifold()->pointCount);
    }
}

// Also runs while fixtures or bodies are being destroyed, so their colliders must outlive the
// Box2D call.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    tracker.Untouch(*ColliderOf(contact->GetFixtureA()), *ColliderOf(contact->GetFixtureB()));
}

void PhysicsWorld::Impl::FillSnapshot(ContactTracker::Snapshot& snapshot, PhysicsCollider& a, PhysicsCollider& b,
                                      const b2WorldManifold* manifold, int pointCount) {
    // The lower id is always first, whichever way Box2D ordered the pair. With a = 7 and b = 3, b
    // is first and the normal already runs from second to first; with a = 3 and b = 7 it is
    // negated.
    bool aFirst = a.Id() < b.Id();
    PhysicsCollider& first = aFirst ? a : b;
    PhysicsCollider& second = aFirst ? b : a;
    // The manifold's normal runs from a to b; the snapshot's from second to first.
    Vec2 normal = FromB2(manifold->normal) * (aFirst ? -1.0f : 1.0f);
    for (int i = 0; i < pointCount; ++i) {
        snapshot.points.push_back({ToWorld(owner.origin, manifold->points[i]), normal, manifold->separations[i]});
    }
    // Overlaps with a trigger have no points and use the body velocities. With a point,
    // PointVelocity adds the spin: the rim of a turning wheel moves even when its centre rests.
    if (snapshot.points.empty()) {
        snapshot.relativeVelocity = first.Body().Velocity() - second.Body().Velocity();
    } else {
        Vec2 at = snapshot.points.front().point;
        snapshot.relativeVelocity = first.Body().PointVelocity(at) - second.Body().PointVelocity(at);
    }
}

// Box2D makes no contacts between two bodies that are not dynamic, so this does the search and the
// shape tests for fully reporting kinematic bodies. Touching pairs are given to the tracker afresh
// on each pass, after every sub-step and before Evaluate.
void PhysicsWorld::Impl::FindKinematicContacts() {
    tracker.BeginFoundContacts();
    std::vector<b2Fixture*> nearby;
    auto fullKinematic = [](const PhysicsBody& body) {
        return body.Type() == BodyType::Kinematic && body.FullKinematicContacts() && body.IsActive();
    };
    for (PhysicsBody* body : Movers()) {
        if (!fullKinematic(*body)) {
            continue;
        }
        b2Body* self = body->native->body;
        for (b2Fixture* mine = self->GetFixtureList(); mine; mine = mine->GetNext()) {
            for (int32 myChild = 0; myChild < mine->GetShape()->GetChildCount(); ++myChild) {
                const b2AABB& myBox = mine->GetAABB(myChild);
                for (b2Fixture* theirs : FixturesIn(world, myBox, nearby)) {
                    b2Body* other = theirs->GetBody();
                    PhysicsBody& otherBody = *BodyOf(other);
                    // Box2D pairs anything with a dynamic body; two such kinematic bodies pair once.
                    if (other == self || other->GetType() == b2_dynamicBody ||
                        (fullKinematic(otherBody) && otherBody.Id() < body->Id()) || !ShouldCollide(mine, theirs)) {
                        // If bodies 4 and 9 both report fully, their pair is handled in the turn
                        // of 4 and skipped in the turn of 9.
                        continue;
                    }
                    bool sensor = mine->IsSensor() || theirs->IsSensor();
                    for (int32 theirChild = 0; theirChild < theirs->GetShape()->GetChildCount(); ++theirChild) {
                        // A cheap test first: a chain can have many segments, and few of them are
                        // near.
                        if (!b2TestOverlap(myBox, theirs->GetAABB(theirChild))) {
                            continue;
                        }
                        b2Manifold manifold;
                        bool flipped = false;
                        if (sensor) {
                            if (!b2TestOverlap(mine->GetShape(), myChild, theirs->GetShape(), theirChild,
                                               self->GetTransform(), other->GetTransform())) {
                                continue;
                            }
                            // An overlap has no contact points, which makes FillSnapshot use the
                            // body velocities.
                            manifold.pointCount = 0;
                        } else if (!CollideChildren(manifold, mine->GetShape(), myChild, &self->GetTransform(),
                                                    theirs->GetShape(), theirChild, &other->GetTransform(), flipped) ||
                                   manifold.pointCount == 0) {
                            // Overlapping boxes alone are not a touch; a manifold without points
                            // means that the shapes are apart.
                            continue;
                        }
                        PhysicsCollider& a = *ColliderOf(mine);
                        PhysicsCollider& b = *ColliderOf(theirs);
                        if (ContactTracker::Snapshot* snapshot = tracker.TouchFound(a, b)) {
                            b2WorldManifold world;
                            if (manifold.pointCount > 0) {
                                // The manifold must be read with the bodies and radii in the order
                                // it was computed in, which is swapped when `flipped` is set.
                                const b2Body* from = flipped ? other : self;
                                const b2Body* to = flipped ? self : other;
                                const b2Shape* fromShape = flipped ? theirs->GetShape() : mine->GetShape();
                                const b2Shape* toShape = flipped ? mine->GetShape() : theirs->GetShape();
                                world.Initialize(&manifold, from->GetTransform(), fromShape->m_radius,
                                                 to->GetTransform(), toShape->m_radius);
                                if (flipped) {
                                    // Turned back to run from a to b, as FillSnapshot expects.
                                    world.normal = -world.normal;
                                }
                            }
                            FillSnapshot(*snapshot, a, b, &world, manifold.pointCount);
                        }
                    }
                }
            }
        }
    }
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& worldSettings)
    : impl(std::make_unique<Impl>(*this, worldSettings.gravity)), settings(worldSettings) {}

// The contact listener is detached before the bodies go, so nothing reaches the tracker while
// colliders are being deleted.
PhysicsWorld::~PhysicsWorld() {
    // Box2D frees its own bodies with the world; ours only hold pointers into it.
    impl->world.SetContactListener(nullptr);
    bodies.clear();
}

// The returned reference stays valid as the list grows, because the list holds pointers. The slot
// is taken before the push, when the size equals the new index.
PhysicsBody& PhysicsWorld::CreateBody(const BodyDesc& desc) {
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, nextId++, desc));
    PhysicsBody& created = *body;
    created.slot = bodies.size();
    bodies.push_back(std::move(body));
    bodyById[created.Id()] = &created;
    impl->moversStale = true;
    return created;
}

void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    assert(&body.World() == this);
    if (DeferIfDelivering(body, [this](PhysicsBody& b) { DestroyBody(b); })) {
        return;
    }
    impl->world.DestroyBody(body.native->body); // ends its contacts while its colliders still exist
    for (const auto& collider : body.colliders) {
        // The composites list holds plain pointers, so the collider has to leave it before it is
        // deleted with the body.
        if (!collider->native->loops.empty()) {
            std::erase(impl->composites, collider.get());
        }
        Forget(*collider);
    }
    bodyById.erase(body.Id());
    impl->moversStale = true;
    // Deletes the body, so its id and slot are used before this. The entry is only emptied:
    // erasing it would shift every later body and make their slots wrong.
    bodies[body.slot].reset();
    ++destroyedBodies;
}

// Closes the gaps left by DestroyBody: [A, null, C] becomes [A, C] and the slot of C goes from 2
// to 1. Must run before any loop that dereferences the entries.
void PhysicsWorld::DropDestroyedBodies() {
    if (destroyedBodies == 0) {
        return;
    }
    std::erase(bodies, nullptr);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->slot = i;
    }
    destroyedBodies = 0;
}

const std::vector<std::unique_ptr<PhysicsBody>>& PhysicsWorld::Bodies() {
    DropDestroyedBodies();
    return bodies;
}

const std::vector<PhysicsBody*>& PhysicsWorld::Movers() {
    return impl->Movers();
}

void PhysicsWorld::Forget(PhysicsCollider& collider) {
    impl->tracker.Forget(collider);
    colliderById.erase(collider.Id());
}

PhysicsBody* PhysicsWorld::FindBody(std::uint32_t id) const {
    auto it = bodyById.find(id);
    return it == bodyById.end() ? nullptr : it->second;
}

PhysicsCollider* PhysicsWorld::FindCollider(std::uint32_t id) const {
    auto it = colliderById.find(id);
    return it == colliderById.end() ? nullptr : it->second;
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(impl->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    // A NaN or infinite gravity is ignored, as it would spread to the velocity and position of
    // every dynamic body it acts on.
    if (Finite(gravity)) {
        impl->world.SetGravity(ToB2(gravity));
    }
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    // The matrix changes first, because refiltering makes Box2D ask ShouldCollide again about
    // pairs accepted or refused under the old rule.
    matrix.SetCollides(layerA, layerB, collide);
    DropDestroyedBodies();
    for (const auto& body : bodies) {
        for (const auto& collider : body->colliders) {
            if (collider->Layer() == layerA || collider->Layer() == layerB) {
                collider->Refilter();
            }
        }
    }
}

void PhysicsWorld::FixedStep(float fixedDeltaSeconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(fixedDeltaSeconds > 0) || !std::isfinite(fixedDeltaSeconds)) {
        return;
    }
    // A nested step would change contacts in the middle of the event loop in Deliver.
    if (delivering) {
        Log::Error("PhysicsWorld::FixedStep called from a contact callback; the step is skipped");
        return;
    }
    DropDestroyedBodies();
    // Done before any sub-step, so that all contact points of this step are converted with one
    // origin.
    ShiftOriginIfFar();
    impl->Settle();
    // The shared change count spares the walk over all colliders in steps where no material was
    // edited. Colliders without a material use constants and need no update.
    if (impl->materialChanges != FrictionMaterial::ChangeCount()) {
        impl->materialChanges = FrictionMaterial::ChangeCount();
        for (const auto& body : bodies) {
            for (const auto& collider : body->colliders) {
                if (collider->desc.material) {
                    collider->ApplyMaterial();
                }
            }
        }
    }
    int substeps = SubstepCount(fixedDeltaSeconds);
    float h = fixedDeltaSeconds / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        impl->world.Step(h, settings.velocityIterations, settings.positionIterations);
        impl->FindKinematicContacts();
        // Evaluated in each sub-step, so the tracker sees a pair that meets in one and parts in
        // the next.
        impl->tracker.Evaluate(impl->pending);
    }
    // Automatic clearing is off, so forces are dropped here, once they have acted for the whole
    // fixed step.
    impl->world.ClearForces();
    lastSubsteps = substeps;
    // Runs with the new positions in place but before any callback, so it does not see changes
    // that callbacks ask for.
    if (afterStep) {
        afterStep();
    }
    Deliver();
}

// Advances the bodies with the same sub-steps but without events: the listener is detached, so the
// tracker hears of no touch begun or ended here. The layer filter stays in force. There is no
// origin shift, kinematic search or delivery.
void PhysicsWorld::StepBox2dOnly(float fixedDeltaSeconds) {
    int substeps = SubstepCount(fixedDeltaSeconds);
    float h = fixedDeltaSeconds / static_cast<float>(substeps);
    impl->world.SetContactListener(nullptr);
    for (int i = 0; i < substeps; ++i) {
        impl->world.Step(h, settings.velocityIterations, settings.positionIterations);
    }
    impl->world.SetContactListener(impl.get());
    impl->world.ClearForces();
}

// Chooses enough sub-steps for the fastest awake body, by speed and by spin. At 125 m/s and 0.02 s
// a body moves 2.5 m; with 1 m per sub-step that gives 3. When all are at rest the result is 0,
// raised to 1.
int PhysicsWorld::SubstepCount(float dt) const {
    float move = 0, turn = 0;
    for (PhysicsBody* mover : impl->Movers()) {
        const b2Body* body = mover->native->body;
        if (body->IsAwake() && body->IsEnabled()) {
            move = std::max(move, body->GetLinearVelocity().Length() * dt);
            turn = std::max(turn, std::abs(body->GetAngularVelocity()) * dt);
        }
    }
    float needed = std::max(std::ceil(move / MaxMovePerSubstep), std::ceil(turn / MaxTurnPerSubstep));
    return std::clamp(static_cast<int>(needed), 1, MaxSubsteps);
}

// Recentres Box2D's coordinates on the awake moving bodies once the middle of the box around them
// is too far out, since floats grow coarser away from zero. A distance of 0 or less turns this
// off, and with no awake mover nothing shifts.
void PhysicsWorld::ShiftOriginIfFar() {
    if (settings.originShiftDistance <= 0) {
        return;
    }
    b2AABB movers{{0, 0}, {0, 0}};
    bool any = false;
    for (PhysicsBody* mover : impl->Movers()) {
        const b2Body* body = mover->native->body;
        if (!body->IsAwake() || !body->IsEnabled()) {
            continue;
        }
        b2AABB at{body->GetPosition(), body->GetPosition()};
        if (any) {
            movers.Combine(at);
        } else {
            movers = at;
            any = true;
        }
    }
    if (!any || movers.GetCenter().Length() < settings.originShiftDistance) {
        return;
    }
    // Shifts by whole metres: a centre at (1203.4, -8.6) gives (1203, -9).
    b2Vec2 shift(std::round(movers.GetCenter().x), std::round(movers.GetCenter().y));
    impl->world.ShiftOrigin(shift);
    // The origin gains what the local positions lose, so world positions stay the same.
    origin.x += shift.x;
    origin.y += shift.y;
    // Box2D subtracts in float; static bodies are put back exactly where the game placed them.
    for (const auto& body : bodies) {
        if (body->Type() == BodyType::Static) {
            body->SnapToOrigin();
        }
    }
}

void PhysicsWorld::Deliver() {
    // Works on its own list; the explicit clear is there because a moved-from vector has no
    // guaranteed content.
    std::vector<ContactTracker::Event> events = std::move(impl->pending);
    impl->pending.clear();
    delivering = true;
    for (ContactTracker::Event& event : events) {
        // Each event is told to both colliders. The second sees it mirrored: a relative velocity
        // of (3, 0) for the first is (-3, 0) for the second, and the normals turn round too.
        for (int side = 0; side < 2; ++side) {
            PhysicsContact contact;
            contact.collider = side == 0 ? event.first : event.second;
            contact.otherCollider = side == 0 ? event.second : event.first;
            float sign = side == 0 ? 1.0f : -1.0f;
            contact.relativeVelocity = event.snapshot.relativeVelocity * sign;
            // Copied by value, so turning the normal leaves the event unchanged for the other
            // side.
            for (ContactPoint point : event.snapshot.points) {
                point.normal *= sign;
                contact.points.push_back(point);
            }
            // Read just before each call, so a listener cleared by an earlier callback is no
            // longer called.
            IPhysicsListener* listener = contact.collider->Listener();
            if (!listener) {
                continue;
            }
            // A callback that throws a standard exception is logged, and the remaining callbacks
            // still run.
            try {
                switch (event.kind) {
                case ContactTracker::Kind::ContactBegin:
                    listener->OnContactBegin(contact);
                    break;
                case ContactTracker::Kind::ContactEnd:
                    listener->OnContactEnd(contact);
                    break;
                case ContactTracker::Kind::OverlapBegin:
                    listener->OnOverlapBegin(contact);
                    break;
                case ContactTracker::Kind::OverlapEnd:
                    listener->OnOverlapEnd(contact);
                    break;
                }
            } catch (const std::exception& error) {
                Log::Exception(error, fmt::format("contact callback of collider '{}'", contact.collider->Name()));
            }
        }
    }
    // Must be reset before the queue is applied, or the setters would queue themselves again.
    delivering = false;
    std::vector<std::function<void()>> queued = std::move(deferred);
    deferred.clear();
    for (auto& apply : queued) {
        apply();
    }
}

// Adds a hit at distance 0 for each collider that contains the start point, with the normal facing
// back along the cast. Box2D's ray cast does not report a shape it starts in, so the casts call
// this first.
void PhysicsWorld::StartsInside(Vec2 point, Vec2 direction, LayerMask layerMask, std::vector<CastHit>& hits) const {
    b2AABB box = CircleBox(ToLocal(origin, point), 0);
    std::vector<PhysicsCollider*>& candidates = impl->foundColliders;
    candidates.clear();
    for (b2Fixture* fixture : FixturesIn(impl->world, box, impl->foundFixtures)) {
        candidates.push_back(ColliderOf(fixture));
    }
    impl->Composites(box, layerMask, candidates);
    for (PhysicsCollider* collider : candidates) {
        if (InMask(*collider, layerMask) && collider->OverlapPoint(point)) {
            KeepNearest(hits, {collider, point, -direction, 0, 0, collider->IsTrigger()});
        }
    }
}

int PhysicsWorld::RaycastAll(Vec2 originPoint, Vec2 direction, float distance, LayerMask layerMask,
                             std::span<CastHit> results) const {
    Vec2 d = direction.Normalized();
    // A zero direction passes and yields just the colliders around the start point. Infinite
    // distances pass too and are capped below.
    if (!Finite(originPoint) || !Finite(d) || std::isnan(distance) || distance < 0) {
        return 0;
    }
    distance = std::min(distance, MaxQueryDistance);
    std::vector<CastHit>& hits = impl->foundHits;
    hits.clear();
    b2Vec2 start = ToLocal(origin, originPoint);
    StartsInside(originPoint, d, layerMask, hits);
    // Box2D requires a ray of non-zero length.
    if (distance > 0 && d != Vec2::Zero()) {
        RayAdapter ray([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            PhysicsCollider& collider = *ColliderOf(fixture);
            if (InMask(collider, layerMask)) {
                // The fraction is relative to the capped distance: 0.25 of 8 m is a hit at 2 m.
                KeepNearest(hits, {&collider, ToWorld(origin, point), FromB2(normal), fraction * distance, fraction,
                                   collider.IsTrigger()});
            }
        });
        impl->world.RayCast(&ray, start, start + ToB2(d * distance));
    }
    return CopyNearestFirst(hits, results);
}

std::optional<CastHit> PhysicsWorld::Raycast(Vec2 originPoint, Vec2 direction, float distance,
                                             LayerMask layerMask) const {
    CastHit hit;
    // Room for one result is enough, because the hits are sorted before they are copied.
    return RaycastAll(originPoint, direction, distance, layerMask, {&hit, 1}) ? std::optional(hit) : std::nullopt;
}

int PhysicsWorld::CircleCastAll(Vec2 originPoint, float radius, Vec2 direction, float distance, LayerMask layerMask,
                                std::span<CastHit> results) const {
    Vec2 d = direction.Normalized();
    if (!Finite(originPoint) || !std::isfinite(radius) || radius < 0 || std::isnan(distance) || distance < 0) {
        return 0;
    }
    // Without a direction the cast becomes an overlap test at the start.
    distance = d == Vec2::Zero() ? 0 : std::min(distance, MaxQueryDistance);
    b2Vec2 start = ToLocal(origin, originPoint);
    b2Vec2 sweep = ToB2(d * distance);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(start, b2Rot(0));
    b2AABB box = CircleBox(start, radius);
    // The box around the circle at both ends also covers every position between them, so no
    // collider on the path is missed.
    box.Combine(CircleBox(start + sweep, radius));

    std::vector<CastHit>& hits = impl->foundHits;
    hits.clear();
    // Finds composites that surround the start point while their outline is out of the circle's
    // reach.
    StartsInside(originPoint, d, layerMask, hits);
    for (b2Fixture* fixture : FixturesIn(impl->world, box, impl->foundFixtures)) {
        PhysicsCollider& collider = *ColliderOf(fixture);
        if (!InMask(collider, layerMask)) {
            continue;
        }
        auto offer = [&](const CastHit& hit) { KeepNearest(hits, hit); };
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            // A shape already touched at the start counts as a hit at distance 0; the cast below
            // is for shapes met on the way.
            if (b2TestOverlap(&circle, 0, fixture->GetShape(), child, at, xf)) {
                offer({&collider, originPoint, -d, 0, 0, collider.IsTrigger()});
                continue;
            }
            if (distance <= 0) {
                continue;
            }
            b2ShapeCastInput input;
            // The collider is the resting shape A and the circle the moving shape B, so the normal
            // points from the collider towards the circle.
            input.proxyA.Set(fixture->GetShape(), child);
            input.proxyB.Set(&circle, 0);
            input.transformA = xf;
            input.transformB = at;
            input.translationB = sweep;
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input)) {
                offer({&collider, ToWorld(origin, output.point), FromB2(output.normal), output.lambda * distance,
                       output.lambda, collider.IsTrigger()});
            }
        }
    }
    return CopyNearestFirst(hits, results);
}

std::optional<CastHit> PhysicsWorld::CircleCast(Vec2 originPoint, float radius, Vec2 direction, float distance,
                                                LayerMask layerMask) const {
    CastHit hit;
    return CircleCastAll(originPoint, radius, direction, distance, layerMask, {&hit, 1}) ? std::optional(hit)
                                                                                         : std::nullopt;
}

int PhysicsWorld::OverlapCircle(Vec2 centre, float radius, LayerMask layerMask,
                                std::span<PhysicsCollider*> results) const {
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0) {
        return 0;
    }
    b2Vec2 at = ToLocal(origin, centre);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xfCircle(at, b2Rot(0));
    std::vector<PhysicsCollider*> found;
    for (b2Fixture* fixture : FixturesIn(impl->world, CircleBox(at, radius), impl->foundFixtures)) {
        PhysicsCollider* collider = ColliderOf(fixture);
        // A collider made of several fixtures is reported once, and is not tested again after the
        // first overlap.
        if (!InMask(*collider, layerMask) || std::find(found.begin(), found.end(), collider) != found.end()) {
            continue;
        }
        bool overlaps = false;
        for (int32 child = 0; !overlaps && child < fixture->GetShape()->GetChildCount(); ++child) {
            overlaps =
                b2TestOverlap(&circle, 0, fixture->GetShape(), child, xfCircle, fixture->GetBody()->GetTransform());
        }
        if (overlaps) {
            found.push_back(collider);
        }
    }
    std::vector<PhysicsCollider*> composites;
    // Testing the centre is enough here: a circle that meets a composite's outline was found
    // above, and one that does not is either wholly inside or wholly outside.
    impl->Composites(CircleBox(at, 0), layerMask, composites);
    for (PhysicsCollider* collider : composites) {
        if (std::find(found.begin(), found.end(), collider) == found.end() && collider->OverlapPoint(centre)) {
            found.push_back(collider);
        }
    }
    // Sorted before the cut, so when the span is too small the lowest ids are kept, whatever the
    // memory order.
    std::sort(found.begin(), found.end(),
              [](const PhysicsCollider* a, const PhysicsCollider* b) { return a->Id() < b->Id(); });
    size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

} // namespace Engine
