#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Loop/HeadlessDriver.h"

#include <benchmark/benchmark.h>

using namespace Content::Scenes;

// The whole strip flight once per iteration, headless: spawn, take-off, climb, cruise, landing, braked stop, with
// the tracker's scans every physics step and the flight scored every frame. The counters are the figures the
// aircraft are tuned by: lift-off distance, best climb, touch-down sink rate, roll-out after touch-down, score.
static void BM_ScriptedFlight(benchmark::State& state) {
    Content::RegisterContent();
    const int id = static_cast<int>(state.range(0));
    double simulated = 0;
    FlightLog log;
    float quality = 0;
    for (auto _ : state) {
        Engine::HeadlessDriver driver;
        auto flight = StripFlight::SetUp(id);
        ScriptedPilot pilot(flight.aircraft);
        log = FlyStrip(flight, pilot, [&] { driver.StepFrames(1); });
        simulated += log.seconds;
        quality = flight.mode->Quality().Quality();
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["landed"] = log.touchDownAtArrival && log.stoppedOnRunway && !log.crashed ? 1 : 0;
    state.counters["liftoff_m"] = log.liftOffDistance;
    state.counters["climb_mps"] = log.maxClimbRate;
    state.counters["touchdown_vs"] = log.touchDownVerticalSpeed;
    state.counters["stop_m"] = log.stopX - log.touchDownX;
    state.counters["max_alt_m"] = log.maxAltitude;
    state.counters["quality"] = quality;
}
BENCHMARK(BM_ScriptedFlight)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
