/*
 * Measures what RoutineHost costs per frame while its routines wait, and what a short routine
 * costs from start to end, with the global Time state reset first and moved on by hand.
 */
#include "Engine/Core/Time.h"
#include "Engine/Loop/RoutineHost.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

Routine WaitsLong() {
    co_await WaitForSeconds{1e9};
}

// Holds a reference to the flag, which must therefore outlive the routine.
Routine WaitsForCondition(const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
}

Routine EndsNextFrame() {
    co_await WaitForNextFrame{};
}

void AdvanceFrame(RoutineHost& host) {
    host.Advance(RoutinePhase::Frame);
    // Raised after the host has run, so the next call sees a frame number one higher.
    ++Time::State().frameCount;
}

} // namespace

// The per-frame cost of routines that keep waiting: seconds counting down, or a condition tested.
static void BM_RoutineHostAdvanceNothingDue(benchmark::State& state) {
    Time::Reset();
    Time::State().deltaSeconds = Time::State().unscaledDeltaSeconds = 1.0f / 60.0f;
    const bool flag = false;
    RoutineHost host;
    for (int i = 0; i < state.range(0); ++i) {
        // Even indices wait on seconds, odd ones on the condition: 16 gives eight of each, and 0
        // measures the bare host.
        host.Start(i % 2 == 0 ? WaitsLong() : WaitsForCondition(flag));
    }
    for (auto _ : state) {
        host.Advance(RoutinePhase::PhysicsStep);
        AdvanceFrame(host);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineHostAdvanceNothingDue)->Arg(0)->Arg(16)->Arg(1024);

// A short routine's whole life: start, one frame's wait, end.
static void BM_RoutineHostStartToEnd(benchmark::State& state) {
    Time::Reset();
    RoutineHost host;
    for (auto _ : state) {
        host.Start(EndsNextFrame());
        AdvanceFrame(host);
        AdvanceFrame(host);
    }
}
BENCHMARK(BM_RoutineHostStartToEnd);
