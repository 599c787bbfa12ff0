#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Source/Data/WeatherProfile.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>

using namespace Content::Scenes;
using Source::Data::WindDirection;

// The whole strip flight once per weather per iteration, headless: spawn, take-off, climb, cruise, landing, braked
// stop, with the tracker's scans every physics step and the flight scored every frame; in calm air and in a gale
// from either side, each weather's score a counter of its own. The calm flight's counters are the figures the
// aircraft are tuned by: lift-off distance, best climb, touch-down sink rate, roll-out after touch-down.
static void BM_ScriptedFlight(benchmark::State& state) {
    Content::RegisterContent();
    const int id = static_cast<int>(state.range(0));
    struct Air {
        const char* name;
        std::optional<WindDirection> gale;
    };
    const Air airs[] = {
        {"calm", std::nullopt}, {"gale_left", WindDirection::Left}, {"gale_right", WindDirection::Right}};
    double simulated = 0;
    FlightLog calm;
    bool landed = true;
    for (auto _ : state) {
        landed = true;
        for (const Air& air : airs) {
            Engine::HeadlessDriver driver;
            Source::Environment::WeatherInfo weather;
            if (air.gale) {
                weather.profile = Engine::Resources::Load<Source::Data::WeatherProfile>("Weather/Gale");
                weather.windDirection = *air.gale;
            }
            auto flight = StripFlight::SetUp(id, weather);
            ScriptedPilot pilot(flight.aircraft);
            const FlightLog log = FlyStrip(flight, pilot, [&] { driver.StepFrames(1); });
            simulated += log.seconds;
            landed = landed && log.touchDownAtArrival && log.stoppedOnRunway && !log.crashed;
            state.counters[std::string("quality_") + air.name] = flight.mode->Quality().Quality();
            if (!air.gale) {
                calm = log;
            }
        }
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["landed"] = landed ? 1 : 0;
    state.counters["liftoff_m"] = calm.liftOffDistance;
    state.counters["climb_mps"] = calm.maxClimbRate;
    state.counters["touchdown_vs"] = calm.touchDownVerticalSpeed;
    state.counters["stop_m"] = calm.stopX - calm.touchDownX;
    state.counters["max_alt_m"] = calm.maxAltitude;
}
BENCHMARK(BM_ScriptedFlight)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
