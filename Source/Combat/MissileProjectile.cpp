#include "Source/Combat/MissileProjectile.h"

#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics2D.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"
#include "Source/Combat/IExplodeable.h"
#include "Source/Combat/IHitable.h"
#include "Source/Tools/InterfaceOf.h"

#include <algorithm>
#include <span>

namespace Source::Combat {

void MissileProjectile::BeginPlay() {
    FlightProjectile::BeginPlay();
    detected.assign(static_cast<std::size_t>(std::max(maxObjectsToDetect, 0)), nullptr);
    // A body this fast would make every body in the world take several sub-steps per step (and Box2D caps what
    // one step may move), so the missile carries itself and the body only reports what it meets on the way.
    if (rigidBody) {
        Engine::PhysicsBody& body = rigidBody->Body();
        body.SetType(Engine::BodyType::Kinematic);
        body.SetFullKinematicContacts(true);
        body.SetVelocity({});
    }
}

void MissileProjectile::Fire(Engine::Vec2 direction, float rotation) {
    GetSceneObject().SetRotation(rotation);
    velocity = direction * speed;
}

void MissileProjectile::OnContactBegin(const Engine::Contact& contact) {
    (void)contact;
    Detonate();
}

void MissileProjectile::OnOverlapBegin(Engine::Collider& other) {
    if (Tools::InterfaceOf<IHitable>(Engine::Ref<Engine::SceneObject>(&other.GetSceneObject())) != nullptr) {
        Detonate();
    }
}

void MissileProjectile::Detonate() {
    // A contact and an overlap in one step both call it; the first blast has already sent the missile home.
    if (!GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    const Engine::Vec2 position = GetSceneObject().GetPosition();
    const int found = Engine::Physics2D::OverlapCircle(position, radius, Engine::LayerMask::All(), std::span(detected));
    for (int i = 0; i < found; ++i) {
        Engine::Collider* collider = detected[static_cast<std::size_t>(i)]->Owner();
        if (collider == nullptr) {
            continue;
        }
        if (auto* target =
                Tools::InterfaceOf<IExplodeable>(Engine::Ref<Engine::SceneObject>(&collider->GetSceneObject()))) {
            target->Explode();
        }
    }
    Events::ShooterEffectEvent(position, effectType).Call();
    ReturnToPool();
}

void MissileProjectile::OnPhysicsStep() {
    const Engine::Vec2 at = GetSceneObject().GetPosition();
    if (levelBounds) {
        const Engine::Vec3 low = levelBounds->Min();
        const Engine::Vec3 high = levelBounds->Max();
        if (at.x < low.x || at.x > high.x || at.y < low.y || at.y > high.y) {
            ReturnToPool();
            return;
        }
    }
    // The missile is longer than one step's travel, so the poses overlap and nothing on the path is jumped over.
    if (velocity != Engine::Vec2::Zero()) {
        GetSceneObject().SetPosition(at + velocity * Engine::Time::FixedDelta());
    }
}

void MissileProjectile::ReturnToPool() {
    velocity = {};
    SetSceneObjectActive(false);
}

} // namespace Source::Combat
