/*
 * Static entry points for physics queries and layer rules. Queries go to the world of the current
 * PhysicsScene, looked up on each call, so they follow a change of scene. Layer rules live in two
 * places: a project-wide matrix held here and the settings of the current world.
 */
#include "Engine/Physics/Physics2D.h"

#include "Engine/Physics/PhysicsScene.h"

namespace Engine {

PhysicsWorld& Physics2D::World() {
    return PhysicsScene::Current().world;
}

std::optional<CastHit> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask) {
    return World().Raycast(origin, direction, distance, layerMask);
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layerMask,
                          std::span<CastHit> results) {
    return World().RaycastAll(origin, direction, distance, layerMask, results);
}

std::optional<CastHit> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                             LayerMask layerMask) {
    return World().CircleCast(origin, radius, direction, distance, layerMask);
}

int Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layerMask,
                             std::span<CastHit> results) {
    return World().CircleCastAll(origin, radius, direction, distance, layerMask, results);
}

int Physics2D::OverlapCircle(Vec2 centre, float radius, LayerMask layerMask, std::span<PhysicsCollider*> results) {
    return World().OverlapCircle(centre, radius, layerMask, results);
}

namespace {

CollisionMatrix& Project() {
    // Made on first use, so it is ready even for a caller that runs during static initialisation.
    static CollisionMatrix matrix;
    return matrix;
}

} // namespace

void Physics2D::SetProjectLayerCollision(int layerA, int layerB, bool collide) {
    Project().SetCollides(layerA, layerB, collide);
}

const CollisionMatrix& Physics2D::ProjectCollisions() {
    return Project();
}

void Physics2D::ResetProjectCollisions() {
    // Assigned in place, so references from ProjectCollisions stay valid and then see every pair
    // colliding.
    Project() = CollisionMatrix();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The flag is inverted, as the world stores what collides. The project matrix is left as it
    // was.
    World().SetLayersCollide(layerA, layerB, !ignore);
}

} // namespace Engine
