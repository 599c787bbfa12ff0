#include "Engine/Physics/Box2d/PhysicsWorld.h"
#include "tests/Support/PhysicsScenes.h"

#include <benchmark/benchmark.h>

using namespace Engine;
using namespace Tests;

namespace {

constexpr int Tiles = 60;
constexpr float TileWidth = 20 * 4.15f; // the terrain builder's pitch and scale

// One physics step of a flight: the aircraft's forces, the step with its contacts, and the flight
// tracker's two scans (water below, terrain ahead).
void FlightStep(benchmark::State& state, Vec2 start, Vec2 velocity) {
    PhysicsWorld world;
    AddFlightTerrain(world, Tiles, TileWidth);
    PhysicsBody& aircraft = AddAircraft(world, start, velocity);
    aircraft.SetLinearDrag(0);
    std::array<CastHit, 32> hits;
    const float end = Tiles * TileWidth - 600;
    for (auto _ : state) {
        aircraft.AddForce({0, aircraft.Mass() * 9.81f}); // lift holds it level
        aircraft.AddTorque(0);
        world.FixedStep(Step);
        Vec2 at = aircraft.Position();
        benchmark::DoNotOptimize(world.RaycastAll(at, {0, -1}, 20000, MaskOf({Layer::Water}), hits));
        benchmark::DoNotOptimize(world.CircleCastAll(at, 3, {1, 0}, 250, MaskOf({Layer::Terrain}), hits));
        if (at.x > end) {
            aircraft.SetPosition(start);
            aircraft.SetVelocity(velocity);
        }
    }
    state.counters["substeps"] = world.LastSubstepCount();
}

} // namespace

// Rolling along the runway on its wheels: resting contacts, friction.
static void BM_PhysicsStepTaxi(benchmark::State& state) {
    FlightStep(state, {100, 0.01f}, {20, 0});
}
BENCHMARK(BM_PhysicsStepTaxi);

// Cruising over hills, trees, water and clouds.
static void BM_PhysicsStepCruise(benchmark::State& state) {
    FlightStep(state, {600, 120}, {80, 0});
}
BENCHMARK(BM_PhysicsStepCruise);

// Top speed: the step splits into sub-steps so that nothing tunnels.
static void BM_PhysicsStepTopSpeed(benchmark::State& state) {
    FlightStep(state, {600, 120}, {300, 0});
}
BENCHMARK(BM_PhysicsStepTopSpeed);
