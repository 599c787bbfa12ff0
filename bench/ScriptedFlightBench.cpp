#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Content/Templates/SkyTemplates.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/Environment/WeatherController.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>

using namespace Content::Scenes;
using Source::Data::WindDirection;

// The whole strip flight once per weather per iteration, headless: spawn, take-off, climb, cruise, landing, braked
// stop, with the tracker's scans every physics step and the flight scored every frame; in calm air and in a gale
// from either side and through a thunderstorm (its clouds along the strip, the weather's layers ticking), each
// weather's score a counter of its own. The calm flight's counters are the figures the
// aircraft are tuned by: lift-off distance, best climb, touch-down sink rate, roll-out after touch-down.
namespace {

/// The weather controller with its layers and clouds placed along the strip, as a route flight has them.
void AddWeather(StripFlight& flight) {
    auto& running = flight.mode->Flight();
    const auto level =
        Engine::Bounds::FromMinMax({TestStrip::DepartureStart, -300, -30}, {TestStrip::ArrivalEnd, 300, 30});
    running.SetLevelBounds(level, level);
    auto maker =
        flight.world->SpawnActor<Source::Environment::CloudMaker>(*Engine::TemplateLibrary::Find("CloudMaker"));
    maker->SetFlight(Engine::Ref<Source::Aircrafts::IAircraftFlight>(running));
    auto root = flight.world->SpawnActor(Engine::Template("Weather", [](Engine::SceneObject& object) {
        object.AddComponent<Ovreline::Core::Actor>();
        object.AddComponent<Source::Environment::WeatherController>();
        Content::Templates::AddWeatherLayers(object);
    }));
    root->GetComponent<Source::Environment::WeatherController>()->SetupWeather(running.Weather(), maker);
}

} // namespace

static void BM_ScriptedFlight(benchmark::State& state) {
    Content::RegisterContent();
    const int id = static_cast<int>(state.range(0));
    struct Air {
        const char* name;
        const char* profile;
        WindDirection from = WindDirection::Left;
        bool clouds = false;
    };
    const Air airs[] = {{"calm", nullptr},
                        {"gale_left", "Weather/Gale", WindDirection::Left},
                        {"gale_right", "Weather/Gale", WindDirection::Right},
                        {"thunderstorm", "Weather/Thunderstorm", WindDirection::Left, true}};
    double simulated = 0;
    FlightLog calm;
    bool landed = true;
    for (auto _ : state) {
        landed = true;
        for (const Air& air : airs) {
            Engine::HeadlessDriver driver;
            Source::Environment::WeatherInfo weather;
            if (air.profile != nullptr) {
                weather.profile = Engine::Resources::Load<Source::Data::WeatherProfile>(air.profile);
                weather.windDirection = air.from;
            }
            auto flight = StripFlight::SetUp(id, weather);
            if (air.clouds) {
                AddWeather(flight);
            }
            ScriptedPilot pilot(flight.aircraft);
            const FlightLog log = FlyStrip(flight, pilot, [&] { driver.StepFrames(1); });
            simulated += log.seconds;
            landed = landed && log.touchDownAtArrival && log.stoppedOnRunway && !log.crashed;
            state.counters[std::string("quality_") + air.name] = flight.mode->Quality().Quality();
            if (air.profile == nullptr) {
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
