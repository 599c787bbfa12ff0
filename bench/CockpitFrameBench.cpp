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

#include <benchmark/benchmark.h>

// One frame of the starter on the strip at full power with its cockpit shown and its yoke worked: game logic,
// physics and the cockpit's UI (layout and input routing), without drawing. Budget: 0.33 ms.
static void BM_FlightFrameWithCockpit(benchmark::State& state) {
    Engine::HeadlessDriver driver;
    Engine::UiSystem ui;
    driver.Loop().AddSystem(ui);
    Content::RegisterContent();
    auto flight = Content::Scenes::StripFlight::SetUp(1);
    driver.StepSeconds(1.2);
    auto& cockpit = *flight.aircraft->InstrumentCluster();
    cockpit.GetInstrument<Source::Aircrafts::Instruments::EngineKey>()->SetEngineOn();
    cockpit.GetInstrument<Source::Aircrafts::Instruments::Throttle>()->SetCurrentValue(1);
    auto yoke = cockpit.GetInstrument<Source::Aircrafts::Instruments::Yoke>();
    driver.StepSeconds(8);
    int frame = 0;
    for (auto _ : state) {
        // A pilot's thumb: pulled for a while, then let go to spring back.
        if (frame % 120 == 0) {
            yoke->slider->SetValue(0.4f);
        } else if (frame % 120 == 30) {
            yoke->OnStopDrag();
        }
        driver.StepFrames(1);
        ++frame;
    }
    state.counters["altitude"] = flight.aircraft->Bcm()->Altitude();
    driver.Loop().RemoveSystem(ui);
}
BENCHMARK(BM_FlightFrameWithCockpit)->Unit(benchmark::kMicrosecond)->Iterations(3000);
