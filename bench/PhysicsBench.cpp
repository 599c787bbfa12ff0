#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "tests/Support/PhysicsScenes.h"

#include <benchmark/benchmark.h>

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

} // namespace

// Rolling along the runway on its wheels at 20 m/s: resting contacts, friction. Thrust holds the speed
// against the wheels' friction; at the runway's end it starts again. Fails unless both wheels touch the
// runway in every step.
static void BM_PhysicsStepTaxi(benchmark::State& state) {
    PhysicsWorld world;
    AddFlightTerrain(world, 60, TileWidth);
    const Vec2 start{100, 0.0f};
    PhysicsBody& aircraft = AddAircraft(world, start, {20, 0});
    WheelContacts wheels;
    for (const auto& collider : aircraft.Colliders()) {
        if (collider->Layer() == Layer::Wheels) {
            collider->SetListener(&wheels);
        }
    }
    std::array<CastHit, 32> hits;
    const float runwayEnd = 6 * TileWidth - 60;
    StepWorld(world, 30); // settle on the wheels
    long airborne = 0;
    for (auto _ : state) {
        float speed = aircraft.Velocity().x;
        aircraft.AddForce({aircraft.Mass() * (0.4f * 9.81f + (20 - speed)), 0});
        world.FixedStep(Step);
        Vec2 at = aircraft.Position();
        benchmark::DoNotOptimize(world.RaycastAll(at, {0, -1}, 20000, MaskOf({Layer::Water}), hits));
        benchmark::DoNotOptimize(world.CircleCastAll(at, 3, {1, 0}, 250, MaskOf({Layer::Terrain}), hits));
        airborne += wheels.touching < 2;
        if (at.x > runwayEnd) {
            aircraft.SetPosition({start.x, at.y});
        }
    }
    if (airborne > 0) {
        state.SkipWithError("the aircraft left the runway: a taxi step must have both wheels down");
    }
    state.counters["speed m/s"] = aircraft.Velocity().x;
}
BENCHMARK(BM_PhysicsStepTaxi);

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
