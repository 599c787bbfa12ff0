/*
 * Builds a small combat scene in a booted world and records what happens in it. The templates
 * assemble objectives and a missile in code; Spawn places an objective, Cannon mounts a loaded
 * cannon on a carrier, and Flyer makes a moving body to send into a trigger. Collected and effect
 * events land in the two recorders, where a test reads them back. With gravity off, nothing drifts
 * unless a test or a projectile moves it.
 */
#pragma once

#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Combat/BalloonObjective.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Combat/Effects/ParticleShooterEffect.h"
#include "Source/Combat/Effects/ShooterEffectPool.h"
#include "Source/Combat/Effects/ShooterEffectsModule.h"
#include "Source/Combat/Effects/TrailShooterEffect.h"
#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"
#include "Source/Combat/FlightProjectilePool.h"
#include "Source/Combat/HoopObjective.h"
#include "Source/Combat/MissileProjectile.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Ovreline/Support/EventRecorder.h"

#include <string>

namespace Tests {

/// A booted world with small stand-ins of the authored combat objects (no drawings, no sounds), gravity off, and
/// recorders of the collected and effect events.
struct CombatScene {
    using Type = Source::Combat::Effects::ShooterEffectType;

    static constexpr float MissileSpeed = 160;
    static constexpr float BlastRadius = 12;

    // Declared ahead of the recorders, so the world is up while they are constructed and still
    // there when they are destroyed.
    BootedWorld booted;
    EventRecorder<Source::Combat::Events::FlightObjectiveCollectedEvent> collected;
    EventRecorder<Source::Combat::Events::ShooterEffectEvent> effects;

    CombatScene() { Engine::Physics2D::World().SetGravity({0, 0}); }

    static Engine::Template BalloonTemplate() {
        return Engine::Template("Test Balloon", [](Engine::SceneObject& root) {
            auto balloon = root.AddComponent<Source::Combat::BalloonObjective>();
            // Differs from the hoop's 10, so the amount alone tells a test which objective paid
            // out.
            balloon->rewardAmount = 5;
            balloon->effectType = Type::BalloonPop;
            auto trigger = root.AddComponent<Engine::CircleCollider>();
            trigger->SetRadius(3);
            // A trigger reports the overlap without a collision response, so a flyer passes
            // through instead of bouncing off.
            trigger->SetTrigger(true);
        });
    }
    static Engine::Template HoopTemplate() {
        return Engine::Template("Test Hoop", [](Engine::SceneObject& root) {
            auto hoop = root.AddComponent<Source::Combat::HoopObjective>();
            hoop->rewardAmount = 10;
            hoop->effectType = Type::HoopPop;
            auto trigger = root.AddComponent<Engine::BoxCollider>();
            trigger->SetSize({2, 20});
            trigger->SetTrigger(true);
        });
    }
    static Engine::Template MissileTemplate() {
        return Engine::Template("Test Missile", [](Engine::SceneObject& root) {
            auto missile = root.AddComponent<Source::Combat::MissileProjectile>();
            missile->speed = MissileSpeed;
            missile->radius = BlastRadius;
            missile->maxObjectsToDetect = 16;
            auto body = root.AddComponent<Engine::RigidBody>();
            body->Body().SetGravityScale(0);
            // The missile reaches its body through this field, so the template wires it by hand.
            missile->rigidBody = body;
            root.AddComponent<Engine::BoxCollider>()->SetSize({4, 0.6f});
        });
    }

    // Returns the base type, so the balloon and the hoop templates both go through this one call.
    Engine::Ref<Source::Combat::FlightObjective> Spawn(const Engine::Template& source, Engine::Vec2 at) {
        return booted.world->SpawnActor<Source::Combat::FlightObjective>(source, at, 0);
    }

    /// A cannon at `at` pointing along +x, its pool of `missiles` loaded (two frames stepped).
    Engine::Ref<Source::Combat::BoardCannon> Cannon(Engine::Vec2 at, int missiles = 4) {
        auto carrier = booted.world->SpawnActor<Ovreline::Core::Actor>("Carrier");
        carrier->GetSceneObject().SetPosition(at);
        auto cannon = carrier->AddGameComponent<Source::Combat::BoardCannon>();
        auto pool = carrier->AddGameComponent<Source::Combat::FlightProjectilePool>();
        pool->poolingObject = Ovreline::Core::ActorTemplate<Source::Combat::FlightProjectile>(MissileTemplate());
        // Pool and cannon are configured before the frames are stepped, so the pool fills with
        // this template and this count.
        pool->poolSize = missiles;
        cannon->flightProjectilePool = pool;
        // Accepts hits on every layer, so no test object needs a layer of its own to be struck.
        cannon->hitLayers = Engine::LayerMask::All();
        booted.engine.StepFrames(2);
        return cannon;
    }

    /// A body with a circle at `at`: what flies into the objectives.
    Engine::Ref<Engine::SceneObject> Flyer(Engine::Vec2 at) {
        auto flyer = booted.engine.Create("Flyer");
        flyer->SetPosition(at);
        flyer->AddComponent<Engine::RigidBody>()->Body().SetGravityScale(0);
        flyer->AddComponent<Engine::CircleCollider>()->SetRadius(1);
        return flyer;
    }

    // Writes the engine's scene clock directly. No frame is stepped, so time can jump without
    // physics or updates running in between.
    static void SetTime(double seconds) { Engine::Time::State().timeSinceSceneLoadSeconds = seconds; }

    // Counts by type over everything the recorder holds: after two BalloonPop events and one
    // HoopPop, asking for BalloonPop gives 2. A type that was not recorded gives 0.
    int EffectsOf(Type type) const {
        int count = 0;
        for (const auto& event : effects.Events()) {
            count += event.EffectType() == type ? 1 : 0;
        }
        return count;
    }
};

} // namespace Tests
