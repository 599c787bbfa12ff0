#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsScene.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/PhysicsScenes.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace Engine;
using namespace Tests;

namespace {

constexpr float TileWidth = 20 * 4.15f; // the terrain builder's pitch and scale

/// Counts the wheels touching the ground, from their contact callbacks.
struct WheelContacts : IPhysicsListener {
    int touching = 0;
    void OnContactBegin(const PhysicsContact&) override { ++touching; }
    void OnContactEnd(const PhysicsContact&) override { --touching; }
};

enum class Stepping { OursWithScans, Ours, Box2dOnly };

// One physics step of a flight over `state.range(0)` tiles: the aircraft's forces, the step with its
// contacts, and (OursWithScans) the flight tracker's two scans (water below, terrain ahead). Box2dOnly times
// Box2D's own step of the same world and forces, without our work around it: Ours against it is our overhead.
void BM_PhysicsStep(benchmark::State& state, Vec2 start, Vec2 velocity, Stepping stepping) {
    const int tiles = static_cast<int>(state.range(0));
    PhysicsWorld world;
    AddFlightTerrain(world, tiles, TileWidth);
    PhysicsBody& aircraft = AddAircraft(world, start, velocity);
    aircraft.SetLinearDrag(0);
    std::array<CastHit, 32> hits;
    const float end = static_cast<float>(tiles) * TileWidth - 600;
    for (auto _ : state) {
        aircraft.AddForce({0, aircraft.Mass() * 9.81f}); // lift holds it level
        aircraft.AddTorque(0);
        if (stepping == Stepping::Box2dOnly) {
            world.StepBox2dOnly(Step);
        } else {
            world.FixedStep(Step);
        }
        if (stepping == Stepping::OursWithScans) {
            Vec2 at = aircraft.Position();
            benchmark::DoNotOptimize(world.RaycastAll(at, {0, -1}, 20000, MaskOf({Layer::Water}), hits));
            benchmark::DoNotOptimize(world.CircleCastAll(at, 3, {1, 0}, 250, MaskOf({Layer::Terrain}), hits));
        }
        if (aircraft.Position().x > end) {
            aircraft.SetPosition(start);
            aircraft.SetVelocity(velocity);
        }
    }
    state.counters["substeps"] = world.LastSubstepCount();
}

template <class T>
Ref<T> AddShape(const Ref<SceneObject>& parent, const char* name, int layer, Vec2 at) {
    Ref<SceneObject> object = SceneObject::Create(name, parent);
    object->SetLayer(layer);
    object->SetPosition(at);
    return object->AddComponent<T>();
}

// The flight world of AddFlightTerrain built as the game builds it, from scene objects and collider components:
// each tile an object with its hill and children for trees, water and cloud (each collider standing as static
// ground), the aircraft an object with a rigid body and a child object per collider.
RigidBody& BuildFlightScene(int tiles, Vec2 start, Vec2 velocity) {
    for (float left : {0.0f, TileWidth * static_cast<float>(tiles - 6)}) {
        Ref<SceneObject> airport = SceneObject::Create("Airport");
        AddShape<BoxCollider>(airport, "Runway", Layer::Airport, {left + 3 * TileWidth, -2})
            ->SetSize({6 * TileWidth, 4});
    }
    for (int i = 6; i < tiles - 6; ++i) {
        float x = static_cast<float>(i) * TileWidth;
        Ref<SceneObject> tile = SceneObject::Create("Tile");
        tile->SetPosition({x, 0});
        if (i % 5 == 0) {
            auto water = AddShape<BoxCollider>(tile, "Water", Layer::Water, {x + TileWidth / 2, -15});
            water->SetSize({TileWidth, 30});
            water->SetTrigger(true);
            continue;
        }
        tile->SetLayer(Layer::Terrain);
        tile->AddComponent<PolygonCollider>()->SetPaths({{{0, -4},
                                                          {TileWidth, -4},
                                                          {TileWidth, 0},
                                                          {TileWidth * 0.7f, 25},
                                                          {TileWidth * 0.5f, 12},
                                                          {TileWidth * 0.3f, 30},
                                                          {0, 0}}});
        for (int t = 0; t < 4; ++t) {
            AddShape<CapsuleCollider>(tile, "Tree", Layer::Terrain, {x + TileWidth * (0.1f + 0.2f * t), 3})
                ->SetSize({1, 6});
        }
        if (i % 3 == 0) {
            auto cloud = AddShape<BoxCollider>(tile, "Cloud", Layer::Cloud, {x + TileWidth / 2, 300});
            cloud->SetSize({TileWidth, 40});
            cloud->SetTrigger(true);
        }
    }
    Ref<SceneObject> aircraft = SceneObject::Create("Aircraft");
    aircraft->SetPosition(start);
    Ref<RigidBody> rigidBody = aircraft->AddComponent<RigidBody>();
    PhysicsBody& body = rigidBody->Body();
    body.SetMass(1200);
    body.SetVelocity(velocity);
    body.SetAngularDrag(1);
    AddShape<BoxCollider>(aircraft, "Fuselage", Layer::Plane, start + Vec2{0, 1.2f})->SetSize({8, 1.6f});
    AddShape<CapsuleCollider>(aircraft, "Tail", Layer::Plane, start + Vec2{-3.8f, 2.4f})->SetSize({0.6f, 3});
    for (float x : {1.5f, -1.5f}) {
        AddShape<CircleCollider>(aircraft, "Wheel", Layer::Wheels, start + Vec2{x, 0.35f})->SetRadius(0.35f);
    }
    body.SetCenterOfMass({0, 1});
    body.SetInertia(1993.473f);
    return *rigidBody;
}

// The whole physics step of the running engine (the scene's moved objects carried over, the world's step, the
// poses written back) over the same flight built from components, beside Box2D's own step of that world.
void BM_PhysicsSceneStep(benchmark::State& state, Vec2 velocity, bool box2dOnly) {
    HeadlessDriver driver;
    const int tiles = static_cast<int>(state.range(0));
    const Vec2 start{600, 120};
    RigidBody& aircraft = BuildFlightScene(tiles, start, velocity);
    PhysicsScene& scene = PhysicsScene::Current();
    PhysicsBody& body = aircraft.Body();
    scene.FixedStep(Step); // the first step's new contacts and settling stay out of the timing
    const float end = static_cast<float>(tiles) * TileWidth - 600;
    for (auto _ : state) {
        body.AddForce({0, body.Mass() * 9.81f}); // lift holds it level
        if (box2dOnly) {
            scene.world.StepBox2dOnly(Step);
        } else {
            scene.FixedStep(Step);
        }
        if (body.Position().x > end) {
            aircraft.GetSceneObject().SetPosition(start); // through the scene, as the game moves it
            body.SetPosition(start);
            body.SetVelocity(velocity);
        }
    }
    state.counters["substeps"] = scene.world.LastSubstepCount();
    state.counters["bodies"] = static_cast<double>(scene.world.Bodies().size());
}

} // namespace

// Rolling along the runway on its wheels at 20 m/s: resting contacts, friction. Thrust holds the speed
// against the wheels' friction; at the runway's end it starts again. Fails unless both wheels touch the
// runway in every step. With the tracker's work on the ground (the water ray; its terrain scan waits for the
// air). Beside each timed step, Box2D's own step of a second, same world with the same forces: "against Box2D"
// is the ratio of the two, measured interleaved so that the machine's load falls on both alike.
static void BM_PhysicsStepTaxi(benchmark::State& state) {
    struct Runway {
        PhysicsWorld world;
        PhysicsBody* aircraft = nullptr;
        WheelContacts wheels;
    };
    const Vec2 start{100, 0.0f};
    auto build = [&](Runway& runway) {
        AddFlightTerrain(runway.world, 60, TileWidth);
        runway.aircraft = &AddAircraft(runway.world, start, {20, 0});
        for (const auto& collider : runway.aircraft->Colliders()) {
            if (collider->Layer() == Layer::Wheels) {
                collider->SetListener(&runway.wheels);
            }
        }
        StepWorld(runway.world, 30); // settle on the wheels
    };
    Runway ours, theirs;
    build(ours);
    build(theirs);
    std::array<CastHit, 32> hits;
    const float runwayEnd = 6 * TileWidth - 60;
    auto push = [&](PhysicsBody& aircraft) {
        float speed = aircraft.Velocity().x;
        aircraft.AddForce({aircraft.Mass() * (0.4f * 9.81f + (20 - speed)), 0});
    };
    auto wrap = [&](PhysicsBody& aircraft) {
        if (Vec2 at = aircraft.Position(); at.x > runwayEnd) {
            aircraft.SetPosition({start.x, at.y});
        }
    };
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, theirsTime{};
    long airborne = 0;
    for (auto _ : state) {
        auto began = Clock::now();
        push(*ours.aircraft);
        ours.world.FixedStep(Step);
        benchmark::DoNotOptimize(
            ours.world.RaycastAll(ours.aircraft->Position(), {0, -1}, 20000, MaskOf({Layer::Water}), hits));
        auto between = Clock::now();
        push(*theirs.aircraft);
        theirs.world.StepBox2dOnly(Step);
        auto ended = Clock::now();
        oursTime += between - began;
        theirsTime += ended - between;
        state.SetIterationTime(std::chrono::duration<double>(between - began).count());
        airborne += ours.wheels.touching < 2;
        wrap(*ours.aircraft);
        wrap(*theirs.aircraft);
    }
    if (airborne > 0) {
        state.SkipWithError("the aircraft left the runway: a taxi step must have both wheels down");
    }
    state.counters["speed m/s"] = ours.aircraft->Velocity().x;
    state.counters["against Box2D"] =
        theirsTime.count() > 0 ? static_cast<double>(oursTime.count()) / static_cast<double>(theirsTime.count()) : 0;
}
BENCHMARK(BM_PhysicsStepTaxi)->UseManualTime();

// Cruising over hills, trees, water and clouds, and at top speed (the step splits into sub-steps so that nothing
// tunnels): with the tracker's scans, our step alone, and Box2D's own step of the same world beside it.
BENCHMARK_CAPTURE(BM_PhysicsStep, Cruise, Vec2{600, 120}, Vec2{80, 0}, Stepping::OursWithScans)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsStep, CruiseStepOnly, Vec2{600, 120}, Vec2{80, 0}, Stepping::Ours)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsStep, CruiseBox2dOnly, Vec2{600, 120}, Vec2{80, 0}, Stepping::Box2dOnly)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsStep, TopSpeed, Vec2{600, 120}, Vec2{300, 0}, Stepping::OursWithScans)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsStep, TopSpeedStepOnly, Vec2{600, 120}, Vec2{300, 0}, Stepping::Ours)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsStep, TopSpeedBox2dOnly, Vec2{600, 120}, Vec2{300, 0}, Stepping::Box2dOnly)
    ->Arg(60)
    ->Arg(960);

// The engine's whole step over the flight built from scene objects: ours, then Box2D's own step of that world.
BENCHMARK_CAPTURE(BM_PhysicsSceneStep, Cruise, Vec2{80, 0}, false)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsSceneStep, CruiseBox2dOnly, Vec2{80, 0}, true)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsSceneStep, TopSpeed, Vec2{300, 0}, false)->Arg(60)->Arg(960);
BENCHMARK_CAPTURE(BM_PhysicsSceneStep, TopSpeedBox2dOnly, Vec2{300, 0}, true)->Arg(60)->Arg(960);
