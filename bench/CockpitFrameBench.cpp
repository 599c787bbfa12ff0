#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiSystem.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/Yoke.h"
#include "Source/Tools/NumberToStringCache.h"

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

// One frame of the starter on the strip at full power with its whole cockpit shown (controls, dials and displays) and
// its yoke worked: game logic, physics and the cockpit's UI (layout and input routing), without drawing. Budget:
// 0.33 ms. `new_texts` counts the number texts the frames added to the shared cache: changing values show new ones.
static void BM_FlightFrameWithCockpit(benchmark::State& state) {
    CockpitOnStrip run;
    run.Cockpit().GetInstrument<Instruments::Throttle>()->SetCurrentValue(1);
    auto yoke = run.Cockpit().GetInstrument<Instruments::Yoke>();
    run.driver.StepSeconds(8);
    int frame = 0;
    const std::size_t texts = NumberToStringCache::CachedTexts();
    for (auto _ : state) {
        // A pilot's thumb: pulled for a while, then let go to spring back.
        if (frame % 120 == 0) {
            yoke->slider->SetValue(0.4f);
        } else if (frame % 120 == 30) {
            yoke->OnStopDrag();
        }
        run.driver.StepFrames(1);
        ++frame;
    }
    state.counters["altitude"] = run.flight.aircraft->Bcm()->Altitude();
    state.counters["new_texts"] = static_cast<double>(NumberToStringCache::CachedTexts() - texts);
}
BENCHMARK(BM_FlightFrameWithCockpit)->Unit(benchmark::kMicrosecond)->Iterations(3000);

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
