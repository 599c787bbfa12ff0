#include "Content/RegisterContent.h"
#include "Content/Scenes/AutoLandingFlight.h"
#include "Engine/Loop/HeadlessDriver.h"

#include <benchmark/benchmark.h>

using namespace Content::Scenes;

// One automatic landing per iteration, headless: the scripted take-off and cruise to the arrival approach, then the
// landing autopilot's approach, touch-down and braked stop.
static void BM_AutoLanding(benchmark::State& state) {
    Content::RegisterContent();
    const int id = static_cast<int>(state.range(0));
    double simulated = 0;
    AutoLandingLog log;
    for (auto _ : state) {
        Engine::HeadlessDriver driver;
        auto flight = StripFlight::SetUp(id);
        log = FlyAutoLanding(flight, [&] { driver.StepFrames(1); });
        simulated += log.seconds;
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["landed"] = log.Landed() ? 1 : 0;
    state.counters["lap_s"] = log.SecondsToTouchDown();
    state.counters["touchdown_vs"] = log.touchDownVerticalSpeed;
}
BENCHMARK(BM_AutoLanding)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
