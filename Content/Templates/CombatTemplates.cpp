/*
 * Holds the build functions for the shooter's objects and effects, and the helpers that fit them
 * to an aircraft or a game mode. RegisterCombatTemplates files each build function in the
 * TemplateLibrary under a name; AddBoardCannon and AddShooterParts look those names up again and
 * hand the templates to pools and the spawner. Registration therefore has to come first: a name
 * that is not found leaves a pool or the spawner without its template, and nothing stops or
 * reports it. Objectives and the missile carry a ShooterEffectType, and the effect built for that
 * type carries the same value, which is what ties a hit to its effect.
 */
#include "Content/Templates/CombatTemplates.h"

#include "Engine/Audio/SoundLibrary.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Combat/BalloonObjective.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Combat/Effects/ParticleShooterEffect.h"
#include "Source/Combat/Effects/ShooterEffectPool.h"
#include "Source/Combat/Effects/ShooterEffectsModule.h"
#include "Source/Combat/Effects/TrailShooterEffect.h"
#include "Source/Combat/FlightProjectilePool.h"
#include "Source/Combat/HoopObjective.h"
#include "Source/Combat/MissileProjectile.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace Content::Templates {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Source::Combat::Effects::ShooterEffectType;
namespace Combat = Source::Combat;
namespace Effects = Source::Combat::Effects;

// Serves both as the layer of the balloon and the hoop and as a part of the cannon's hit mask. The
// two uses have to agree, or shots would pass through the objectives.
constexpr const char* ObjectivesLayer = "Objectives";
constexpr const char* WorldEffectsLayer = "Effects";
// The aircraft's own sorting layer: the hoop's halves sit behind and in front of its drawing there.
constexpr const char* AircraftLayer = "Aircraft";
constexpr int HoopBackOrder = -20;
// Aircraft parts with a sorting order between -20 and 20 are drawn between the two halves. A part
// outside that range would spoil the look of flying through the ring.
constexpr int HoopFrontOrder = 20;

constexpr const char* ExplosionEffect = "Effect/Explosion";
constexpr const char* BalloonPopEffect = "Effect/BalloonPop";
constexpr const char* HoopPopEffect = "Effect/HoopPop";
constexpr const char* GunTrailEffect = "Effect/GunTrail";

// Balloon colours, one picked for each balloon made.
constexpr std::array<std::uint32_t, 5> BalloonColours{0xE5484D, 0x2E7DF6, 0xF5A623, 0x2EBD59, 0x8B5CF6};

int Layer(const char* name) {
    return Engine::Layers::NameToLayer(name);
}

// The renderer is added and returned even when no drawing is found, so callers can go on to set it
// up. The check has to stay ahead of SetSprite, which moves the drawing out of the local variable.
Ref<Engine::SpriteRenderer> Draw(SceneObject& on, const char* sprite, const char* sortingLayer, int order) {
    auto renderer = on.AddComponent<Engine::SpriteRenderer>();
    auto drawing = Engine::VectorSpriteRegistry::Shared().Find(sprite);
    if (!drawing) {
        Engine::Log::Warning(fmt::format("no drawing \"{}\" is loaded; {} draws nothing", sprite, on.GetName()));
    }
    renderer->SetSprite(std::move(drawing));
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(order);
    return renderer;
}

Ref<Engine::SoundSource> Sound(SceneObject& on, const char* clip) {
    auto source = on.AddComponent<Engine::SoundSource>();
    source->SetClip(Engine::SoundLibrary::Get(clip));
    source->SetTrack(Engine::AudioTrack::Effects);
    return source;
}

void BuildBalloon(SceneObject& root) {
    root.SetLayer(Layer(ObjectivesLayer));
    auto balloon = root.AddComponent<Combat::BalloonObjective>();
    balloon->rewardCurrencyType = Source::Tools::CurrencyType::Cash;
    balloon->rewardAmount = 5;
    balloon->effectType = ShooterEffectType::BalloonPop;
    balloon->spriteRenderer = Draw(root, "Balloon", WorldEffectsLayer, 0);
    // The index must stay within 0 to 4, so this relies on Range leaving out its upper bound. The
    // bound follows the array's size, so a colour can be added without a change here.
    const std::uint32_t colour =
        BalloonColours[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(BalloonColours.size())))];
    balloon->spriteRenderer->SetSlotColor("balloon", Color::FromRgb(colour));
    auto trigger = root.AddComponent<Engine::CircleCollider>();
    trigger->SetRadius(2);
    // As a trigger the balloon reports an overlap without pushing the aircraft that flies into it.
    trigger->SetTrigger(true);
}

// One renderer has one sorting order, so a ring that is both behind and in front of the aircraft
// needs two, each on its own child. The objective and its trigger stay on the root.
void BuildHoop(SceneObject& root) {
    root.SetLayer(Layer(ObjectivesLayer));
    auto hoop = root.AddComponent<Combat::HoopObjective>();
    hoop->rewardCurrencyType = Source::Tools::CurrencyType::Cash;
    hoop->rewardAmount = 10;
    hoop->effectType = ShooterEffectType::HoopPop;
    const Ref<SceneObject> self(&root);
    Draw(*SceneObject::Create("Back Half", self), "HoopBack", AircraftLayer, HoopBackOrder);
    Draw(*SceneObject::Create("Front Half", self), "HoopFront", AircraftLayer, HoopFrontOrder);
    // Inside the ring only: an aircraft that flies over or under it collects nothing.
    auto trigger = root.AddComponent<Engine::BoxCollider>();
    trigger->SetSize({1.4f, 11});
    trigger->SetTrigger(true);
}

void BuildMissile(SceneObject& root) {
    root.SetLayer(Layer("Projectiles"));
    auto missile = root.AddComponent<Combat::MissileProjectile>();
    // The box is 4 long, so at 160 a step must last less than 4 / 160 = 0.025 s for the boxes of
    // two successive steps to overlap. A step of 0.02 s moves the missile 3.2. Raise the speed and
    // the box's length together, or a thin target can fall between two positions.
    missile->speed = 160; // the box below is longer than a step at this speed
    missile->radius = 12;
    missile->maxObjectsToDetect = 16;
    missile->effectType = ShooterEffectType::Explosion;
    auto body = root.AddComponent<Engine::RigidBody>();
    Engine::PhysicsBody& physics = body->Body();
    physics.SetMass(1);
    // Without gravity or drag the body neither drops nor slows by itself, which leaves the course
    // to MissileProjectile.
    physics.SetGravityScale(0);
    physics.SetLinearDrag(0);
    missile->rigidBody = body;
    // One box, not a capsule: the missile is put down anew every step, and each of a capsule's three pieces would
    // be taken out of the broad phase and put back.
    root.AddComponent<Engine::BoxCollider>()->SetSize({4, 0.6f});
    Draw(root, "Missile", WorldEffectsLayer, 2);
    auto smoke = root.AddComponent<Engine::TrailRenderer>();
    // At a speed of 160 the smoke reaches about 160 × 0.35 = 56 units behind the missile.
    smoke->time = 0.35f;
    smoke->minVertexDistance = 1;
    smoke->startWidth = 0.7f;
    smoke->endWidth = 0.1f;
    smoke->startColor = Color::FromRgb(0xF3F8FC, 0.8f);
    smoke->endColor = Color::FromRgb(0xC9CED6, 0);
    smoke->SetSortingLayerName(WorldEffectsLayer);
    // Sorting orders within this layer: balloon 0, smoke 1, missile 2, gun trail 4, bursts 5. The
    // smoke stays under its missile, and a burst covers whatever it destroys.
    smoke->SetSortingOrder(1);
}

// The values in which one burst effect differs from another. RegisterCombatTemplates fills it by
// position, so a field added or moved here shifts the values of each burst there, and neighbours
// of the same type, such as the two sizes, would swap without a compile error.
struct Burst {
    ShooterEffectType type;
    const char* clip;
    int particles;
    Engine::ParticleSystem::Range speed;
    Engine::ParticleSystem::Range lifetime;
    float startSize, endSize;
    Color startColor, endColor;
    Vec2 gravity;
};

void BuildBurst(SceneObject& root, const Burst& burst) {
    auto effect = root.AddComponent<Effects::ParticleShooterEffect>();
    effect->shooterEffectType = burst.type;
    auto particles = root.AddComponent<Engine::ParticleSystem>();
    // Copies of this object wait in a pool. Playing on start would set off a burst when a copy is
    // made instead of when the effect is wanted.
    particles->playOnStart = false;
    particles->looping = false;
    constexpr float EmitSeconds = 0.1f;
    particles->duration = EmitSeconds;
    // Turns a particle count into a rate: 36 particles over 0.1 s is 360 a second. The cap on the
    // next line equals the count, so a long frame cannot give more than the burst asks for.
    particles->emissionRate = static_cast<float>(burst.particles) / EmitSeconds;
    particles->SetMaxParticles(burst.particles);
    particles->startSpeed = burst.speed;
    particles->lifetime = burst.lifetime;
    particles->spread = 180;
    particles->shapeRadius = 1;
    particles->startSize = burst.startSize;
    particles->endSize = burst.endSize;
    particles->startColor = burst.startColor;
    particles->endColor = burst.endColor;
    particles->gravity = burst.gravity;
    particles->SetSortingLayerName(WorldEffectsLayer);
    particles->SetSortingOrder(5);
    effect->effectParticleSystem = particles;
    effect->audioSource = Sound(root, burst.clip);
}

void BuildGunTrail(SceneObject& root) {
    auto effect = root.AddComponent<Effects::TrailShooterEffect>();
    // The type is BasicHit, so this trail answers to that value and not to one named after the
    // gun.
    effect->shooterEffectType = ShooterEffectType::BasicHit;
    auto trail = root.AddComponent<Engine::TrailRenderer>();
    // The effect's duration below is counted in these trail times: 2 × 0.12 = 0.24 s. A change
    // here therefore changes how long each copy is in use.
    trail->time = 0.12f;
    trail->minVertexDistance = 2;
    trail->startWidth = 0.5f;
    trail->endWidth = 0.15f;
    trail->startColor = Color::FromRgb(0xFFE29A);
    trail->endColor = Color::FromRgb(0xFF8A1F, 0);
    trail->SetSortingLayerName(WorldEffectsLayer);
    trail->SetSortingOrder(4);
    effect->trailRenderer = trail;
    // Two trail times: the head runs out, then the tail catches up with it.
    effect->duration = 2;
    effect->audioSource = Sound(root, "GunShot");
}

// Hangs one pool under the mode, on a child of its own. The pool is typed by the base
// ShooterEffect, so particle and trail effects fit the same kind of pool. It is given no effect
// type here; that comes with the template's own effect component.
Ref<Effects::ShooterEffectPool> Pool(SceneObject& mode, const char* effect, int size) {
    auto holder = SceneObject::Create(fmt::format("Pool {}", effect), Ref<SceneObject>(&mode));
    auto pool = holder->AddComponent<Effects::ShooterEffectPool>();
    if (const Engine::Template* found = Engine::TemplateLibrary::Find(effect)) {
        pool->poolingObject = Ovreline::Core::ActorTemplate<Effects::ShooterEffect>(*found);
    }
    pool->poolSize = size;
    return pool;
}

} // namespace

void RegisterCombatTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(BalloonTemplate, BuildBalloon));
    Engine::TemplateLibrary::Register(Engine::Template(HoopTemplate, BuildHoop));
    Engine::TemplateLibrary::Register(Engine::Template(MissileTemplate, BuildMissile));
    // Captured by value below, because the build function is run after this function has returned.
    const Color white = Color::White();
    Engine::TemplateLibrary::Register(Engine::Template(ExplosionEffect, [](SceneObject& root) {
        // The values follow Burst's field order. The explosion's particles grow from 2.4 to 5.5
        // while they fade and drift upwards; those of the two pops shrink and fall.
        BuildBurst(root, {ShooterEffectType::Explosion,
                          "Explosion",
                          36,
                          {6, 22},
                          {0.4f, 0.9f},
                          2.4f,
                          5.5f,
                          Color::FromRgb(0xFFC83D),
                          Color::FromRgb(0xE5484D, 0),
                          {0, 2}});
    }));
    Engine::TemplateLibrary::Register(Engine::Template(BalloonPopEffect, [white](SceneObject& root) {
        // Gravity of -12 pulls the scraps down by up to 0.5 × 12 × 0.6² = 2.2 units within the
        // longest lifetime. They start white whatever colour BuildBalloon picked.
        BuildBurst(root, {ShooterEffectType::BalloonPop,
                          "BalloonPop",
                          18,
                          {6, 14},
                          {0.3f, 0.6f},
                          0.7f,
                          0.3f,
                          white,
                          Color::FromRgb(0xF2C14E, 0),
                          {0, -12}});
    }));
    Engine::TemplateLibrary::Register(Engine::Template(HoopPopEffect, [](SceneObject& root) {
        BuildBurst(root, {ShooterEffectType::HoopPop,
                          "HoopChime",
                          24,
                          {8, 16},
                          {0.4f, 0.8f},
                          0.8f,
                          0.2f,
                          Color::FromRgb(0xFFC83D),
                          Color::FromRgb(0xFF8A1F, 0),
                          {0, -4}});
    }));
    Engine::TemplateLibrary::Register(Engine::Template(GunTrailEffect, BuildGunTrail));
}

void AddBoardCannon(SceneObject& aircraft, Vec2 nose) {
    auto holder = SceneObject::Create("Board Cannon", Ref<SceneObject>(&aircraft));
    // A local position, so the cannon keeps its place at the nose as the aircraft moves and turns.
    holder->SetLocalPosition(nose);
    auto cannon = holder->AddComponent<Combat::BoardCannon>();
    auto pool = holder->AddComponent<Combat::FlightProjectilePool>();
    if (const Engine::Template* missile = Engine::TemplateLibrary::Find(MissileTemplate)) {
        pool->poolingObject = Ovreline::Core::ActorTemplate<Combat::FlightProjectile>(*missile);
    }
    pool->poolSize = 4;
    pool->loadPoolInBeginPlay = false; // the cannon loads it
    // The pool does not load itself, so without this reference it would stay empty.
    cannon->flightProjectilePool = pool;
    // Hills stop shots; the aircraft's own layers are not in the mask.
    cannon->hitLayers = Engine::LayerMask::GetMask(ObjectivesLayer, "Terrain");
}

Ref<Source::System::Shooter::ShootableSpawner> AddShooterParts(SceneObject& mode) {
    auto spawner = mode.AddComponent<Source::System::Shooter::ShootableSpawner>();
    spawner->maxObjectivesSpawned = 24;
    spawner->positionVariance = 12;
    if (const Engine::Template* balloon = Engine::TemplateLibrary::Find(BalloonTemplate)) {
        spawner->objectives.push_back({Ovreline::Core::ActorTemplate<Combat::FlightObjective>(*balloon), 1});
    }
    auto effects = mode.AddComponent<Effects::ShooterEffectsModule>();
    // The sizes follow how closely the effects come after one another. Twelve trails of 0.24 s
    // each cover 50 shots a second before two shots would need the same copy.
    effects->pools = {Pool(mode, ExplosionEffect, 3), Pool(mode, BalloonPopEffect, 6), Pool(mode, HoopPopEffect, 3),
                      Pool(mode, GunTrailEffect, 12)};
    return spawner;
}

} // namespace Content::Templates
