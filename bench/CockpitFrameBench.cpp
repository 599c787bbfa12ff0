#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Ui/UiSystem.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Tools/NumberToStringCache.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

using Source::Tools::NumberToStringCache;
namespace Instruments = Source::Aircrafts::Instruments;

// The starter parked on the strip with its engine running and its cockpit shown, the UI stepped with it.
struct CockpitOnStrip {
    Engine::HeadlessDriver driver;
    Engine::UiSystem ui;
    Content::Scenes::StripFlight flight;

    CockpitOnStrip() {
        driver.Loop().AddSystem(ui);
        Content::RegisterContent();
        flight = Content::Scenes::StripFlight::SetUp(1);
        driver.StepSeconds(1.2);
        Cockpit().GetInstrument<Instruments::EngineKey>()->SetEngineOn();
    }
    ~CockpitOnStrip() { driver.Loop().RemoveSystem(ui); }
    CockpitOnStrip(const CockpitOnStrip&) = delete;
    CockpitOnStrip& operator=(const CockpitOnStrip&) = delete;

    Instruments::InstrumentCluster& Cockpit() { return *flight.aircraft->InstrumentCluster(); }
};

} // namespace

// One frame of the starter flown from its cockpit by the strip flight's scripted pilot (controls, dials and displays
// shown and changing): game logic, physics and the cockpit's UI (layout and input routing), without drawing. Budget:
// 0.33 ms. Measured in one phase of the flight each: 0 the take-off roll from a standstill, 1 the climb from lift-off,
// 2 the cruise once level; frames before the phase are flown untimed. `in_phase` is the share of the timed frames
// flown in that phase, `seconds_before` the seconds flown untimed before it, `altitude` (m) and `speed`
// (m/s) those at the end; `new_texts` counts the number texts the frames added to the
// shared cache: changing values show new ones.
static void BM_FlightFrameWithCockpit(benchmark::State& state) {
    using Phase = Content::Scenes::ScriptedPilot::Phase;
    const Phase phase = std::array{Phase::Roll, Phase::Climb, Phase::Cruise}[static_cast<std::size_t>(state.range(0))];
    CockpitOnStrip run;
    Content::Scenes::ScriptedPilot pilot(run.flight.aircraft);
    auto fly = [&] {
        pilot.Update();
        run.driver.StepFrames(1);
    };
    int before = 0;
    for (; pilot.CurrentPhase() < phase && before < 60 * 120; ++before) {
        fly();
    }
    int inPhase = 0;
    const std::size_t texts = NumberToStringCache::CachedTexts();
    for (auto _ : state) {
        inPhase += pilot.CurrentPhase() == phase ? 1 : 0;
        fly();
    }
    state.counters["in_phase"] = static_cast<double>(inPhase) / static_cast<double>(state.iterations());
    state.counters["seconds_before"] = before / 60.0;
    state.counters["altitude"] = run.flight.aircraft->Bcm()->Altitude();
    state.counters["speed"] = run.flight.aircraft->Bcm()->AirSpeed();
    state.counters["new_texts"] = static_cast<double>(NumberToStringCache::CachedTexts() - texts);
}
BENCHMARK(BM_FlightFrameWithCockpit)
    ->ArgName("phase")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The same cockpit with the engine idling: every dial and display shows the values of the frame before, so the frames
// build no text (`new_texts` 0) and only the needles' and labels' checks cost.
static void BM_FlightFrameWithCockpitRepeatedValues(benchmark::State& state) {
    CockpitOnStrip run;
    run.driver.StepSeconds(10); // the idle settles
    const std::size_t texts = NumberToStringCache::CachedTexts();
    for (auto _ : state) {
        run.driver.StepFrames(1);
    }
    state.counters["new_texts"] = static_cast<double>(NumberToStringCache::CachedTexts() - texts);
}
BENCHMARK(BM_FlightFrameWithCockpitRepeatedValues)->Unit(benchmark::kMicrosecond)->Iterations(3000);
