#include "Content/RegisterContent.h"
#include "Content/Scenes/ShooterPilot.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/UiSystem.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Instruments/BulletButton.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/MissileButton.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Environment/Calendar.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/System/Shooter/ShootableSpawner.h"
#include "Source/System/Shooter/ShooterGameMode.h"
#include "Source/System/Shooter/ShooterQuality.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/OrientationChangedEvent.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

namespace {

using Ovreline::Core::GameInstance;
using Ovreline::Core::LevelManager;

/// The game as the app runs it headless, on a new game in a data folder of its own, started into its main menu.
class HeadlessGame {
public:
    HeadlessGame()
        : driver((Prepare(), Engine::SceneManager::GetStartupScene())), platform(Engine::Platform::Create({})),
          ui(platform.get()) {
        driver.Loop().AddSystem(*platform);
        driver.Loop().AddSystem(ui);
        GameInstance::OnGameLoad();
        BackInMenu();
    }
    ~HeadlessGame() {
        GameInstance::EndGame();
        driver.Loop().RemoveSystem(ui);
        driver.Loop().RemoveSystem(*platform);
        Engine::DataFolder::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// Steps until the running world's game mode is a T and no load is under way.
    template <class T>
    Engine::Ref<T> StepUntil() {
        for (int frame = 0; frame < 6000; ++frame) {
            if (const auto world = GameInstance::GetInstance()->GetWorld(); world && !LevelManager::IsLoading()) {
                if (auto mode = world->GetGameMode().Cast<T>()) {
                    return mode;
                }
            }
            driver.StepFrames(1);
        }
        throw std::runtime_error("the game mode never ran");
    }

    /// From the main menu into the flight of the route `guid` from the city `cityId`, with no minimum loading time,
    /// in the flight scene `scene`.
    Engine::Ref<Source::System::TransporterGameMode> Fly(const char* cityId, const char* guid,
                                                         const char* scene = "TransporterGameMode") {
        auto menu = StepUntil<Source::System::BaseGameMode>();
        const auto& maps = menu->MapManager();
        maps->SetActiveCity(maps->ActiveMap()->GetCity(cityId));
        for (const auto& route : maps->ActiveMap()->RouteCollection()->AllRoutes()) {
            if (route->RouteGuid() == guid) {
                maps->SetSelectedRoute(route);
            }
        }
        LevelManager::LoadLevelAsync(scene, {}, 0);
        return StepUntil<Source::System::TransporterGameMode>();
    }

    void BackToMenu() {
        LevelManager::LoadLevelAsync("MainMenu", {}, 0);
        BackInMenu();
    }

private:
    std::filesystem::path folder; // first: the driver's construction fills it

    /// Until the menu runs and its late begin-plays have been, as they have long before a player picks a flight:
    /// they run in the frame after the one that shows the mode, and would else be counted in the next load.
    void BackInMenu() {
        StepUntil<Source::System::BaseGameMode>();
        driver.StepFrames(SettlingFrames);
    }
    static constexpr int SettlingFrames = 2;

public:
    Engine::HeadlessDriver driver;
    std::unique_ptr<Engine::Platform> platform;
    Engine::UiSystem ui;

private:
    void Prepare() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-flight-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Engine::DataFolder::Set(folder);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Content::RegisterContent();
    }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// For as long as it lives, every flight flies the named weather profile (none: the mode decides).
class ForcedWeather {
public:
    explicit ForcedWeather(const char* profile) {
        if (profile != nullptr) {
            Source::System::FlightGameModeBase::ForcedWeather() = Source::Environment::WeatherInfo{
                Engine::Resources::Load<Source::Data::WeatherProfile>(profile), Source::Data::WindDirection::Left};
        }
    }
    ~ForcedWeather() { Source::System::FlightGameModeBase::ForcedWeather().reset(); }
    ForcedWeather(const ForcedWeather&) = delete;
    ForcedWeather& operator=(const ForcedWeather&) = delete;
};

std::size_t PlacedClouds(const Source::System::TransporterGameMode& mode) {
    return mode.CloudMaker() ? mode.CloudMaker()->PlacedClouds().size() : 0;
}

} // namespace

// A flight scene loaded from the main menu on the longest strip (Athens to the USA, 210 tiles) where its mode flies
// the selected route (the test flight and the tutorial fly their own), through the loading scene with no minimum
// loading time: the world booted, the aircraft spawned, the strip built; under a weather when one is named.
static void BM_FlightSceneLoad(benchmark::State& state, const char* scene, const char* weather) {
    HeadlessGame game;
    const ForcedWeather forced(weather);
    std::size_t tiles = 0;
    std::int32_t objectives = 0;
    std::size_t clouds = 0;
    for (auto _ : state) {
        auto mode = game.Fly("Athens", "athens-to-usa", scene);
        tiles = mode->Terrain() ? mode->Terrain()->TerrainTiles.size() : 0;
        objectives = mode->shootableSpawner ? mode->shootableSpawner->SpawnedObjectives : 0;
        clouds = PlacedClouds(*mode);
        state.PauseTiming();
        game.BackToMenu();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["objectives"] = objectives;
    state.counters["clouds"] = static_cast<double>(clouds);
    state.counters["peak_rss_mb"] = PeakMegabytes();
}
BENCHMARK_CAPTURE(BM_FlightSceneLoad, TransporterGameMode, "TransporterGameMode", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FlightSceneLoad, FreeFlightMode, "FreeFlightMode", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FlightSceneLoad, TestTicketFlight, "TestTicketFlight", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FlightSceneLoad, Tutorial, "Tutorial", nullptr)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FlightSceneLoad, LandingChallenge, "LandingChallenge", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FlightSceneLoad, TransporterGameModeCloudy, "TransporterGameMode", "Weather/ScatteredClouds")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FlightSceneLoad, ShooterGameMode, "ShooterGameMode", nullptr)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One headless frame of a route flight (game logic, physics and UI with the whole cockpit, no drawing), its
// aircraft on the apron with the engine running, both cockpits spawned (the hidden one ticks its warnings too).
// `new_texts`: number texts the frames added to the shared cache, 0 while the cockpit shows the same values;
// `bells_requested`: short bells the frames asked for, 0 while nothing changes.
static void FlightFrame(benchmark::State& state, const char* cityId, const char* guid, const char* weather,
                        const char* scene = "TransporterGameMode", bool night = false) {
    HeadlessGame game;
    const ForcedWeather forced(weather);
    auto& calendar = Source::Environment::Calendar::Shared();
    const bool day = calendar.IsDayTime();
    if (night) {
        calendar.SetIsDayTime(false);
    }
    auto mode = game.Fly(cityId, guid, scene);
    state.counters["night"] = calendar.IsDayTime() ? 0 : 1;
    game.driver.StepFrames(120);
    Source::Tools::OrientationChangedEvent(1).Call();
    game.driver.StepFrames(1);
    Source::Tools::OrientationChangedEvent(3).Call();
    mode->ActiveAircraft()->Bcm()->EngineOn();
    game.driver.StepFrames(600);
    const std::size_t texts = Source::Tools::NumberToStringCache::CachedTexts();
    const std::uint64_t bells = Source::Aircrafts::Effects::SoundModule::ShortBellsRequested();
    for (auto _ : state) {
        game.driver.StepFrames(1);
    }
    benchmark::DoNotOptimize(mode.Get());
    state.counters["peak_rss_mb"] = PeakMegabytes();
    state.counters["new_texts"] = static_cast<double>(Source::Tools::NumberToStringCache::CachedTexts() - texts);
    state.counters["bells_requested"] =
        static_cast<double>(Source::Aircrafts::Effects::SoundModule::ShortBellsRequested() - bells);
    state.counters["clouds"] = static_cast<double>(PlacedClouds(*mode));
    calendar.SetIsDayTime(day);
}
static void BM_FlightFrame(benchmark::State& state) {
    FlightFrame(state, "Zakynthos", "zakynthos-kefalonia", nullptr);
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);
// The same on the longest route under a thunderstorm: every cloud placed, the rain falling.
static void BM_FlightFrameThunderstorm(benchmark::State& state) {
    FlightFrame(state, "Athens", "athens-to-usa", "Weather/Thunderstorm");
}
BENCHMARK(BM_FlightFrameThunderstorm)->Unit(benchmark::kMicrosecond);
// The same at night: the aircraft's and the airports' lights on, the night sky.
static void BM_FlightFrameThunderstormAtNight(benchmark::State& state) {
    FlightFrame(state, "Athens", "athens-to-usa", "Weather/Thunderstorm", "TransporterGameMode", true);
}
BENCHMARK(BM_FlightFrameThunderstormAtNight)->Name("BM_FlightFrameThunderstorm/Night")->Unit(benchmark::kMicrosecond);
// The same in each of the other route scenes (the test flight and the tutorial fly their own route).
static void BM_FlightFrameOfMode(benchmark::State& state, const char* scene) {
    FlightFrame(state, "Zakynthos", "zakynthos-kefalonia", nullptr, scene);
}
BENCHMARK_CAPTURE(BM_FlightFrameOfMode, FreeFlightMode, "FreeFlightMode")
    ->Name("BM_FlightFrame/FreeFlightMode")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlightFrameOfMode, TestTicketFlight, "TestTicketFlight")
    ->Name("BM_FlightFrame/TestTicketFlight")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlightFrameOfMode, Tutorial, "Tutorial")
    ->Name("BM_FlightFrame/Tutorial")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FlightFrameOfMode, LandingChallenge, "LandingChallenge")
    ->Name("BM_FlightFrame/LandingChallenge")
    ->Unit(benchmark::kMicrosecond);

namespace {

/// The shooter flight of aircraft `id` on the short Greek route, once its card has gone, with the gun and the
/// missile held down from then on.
Engine::Ref<Source::System::Shooter::ShooterGameMode> FlyShooter(HeadlessGame& game, int id) {
    auto menu = game.StepUntil<Source::System::BaseGameMode>();
    auto data = menu->AircraftData()->GetById(id);
    data->SetUnlockedAircraft(true);
    menu->AircraftData()->SetSelectedAircraftData(Engine::Ref<Source::Data::AircraftData>(data));
    // Both generators, so that every run places the same objectives.
    Engine::Random::Seed(20261228);
    Ovreline::Tools::WeightedRandom::Seed(20261228);
    auto mode = game.Fly("Zakynthos", "zakynthos-kefalonia", "ShooterGameMode")
                    .Cast<Source::System::Shooter::ShooterGameMode>();
    const auto aircraft = mode->ActiveAircraft();
    for (int frame = 0; frame < 600 && !aircraft->Bcm()->Body().IsSimulated(); ++frame) {
        game.driver.StepFrames(1);
    }
    Engine::PointerEventData finger;
    for (const auto& cluster : {aircraft->LandscapeCockpit(), aircraft->PortraitCockpit()}) {
        if (cluster && cluster->IsShown()) {
            cluster->GetInstrument<Source::Aircrafts::Instruments::BulletButton>()->OnPointerDown(finger);
            cluster->GetInstrument<Source::Aircrafts::Instruments::MissileButton>()->OnPointerDown(finger);
        }
    }
    return mode;
}

/// The flight flown until it ends or five minutes have passed; the frames flown. Kept apart so that a profiler can
/// be told to count only the flight.
[[gnu::noinline]] int FlyToTheEnd(HeadlessGame& game, const Source::System::Shooter::ShooterGameMode& mode,
                                  Content::Scenes::ShooterPilot& pilot) {
    int frames = 0;
    for (; frames < 60 * 300 && !mode.HasFlightEnded(); ++frames) {
        pilot.Update();
        game.driver.StepFrames(1);
    }
    return frames;
}

} // namespace

// One headless frame of the shooter flight with the gun and the missile held: the cannon's ray and trail every
// frame, a missile whenever one is ready, the objectives, the limiter.
static void BM_ShooterFlightFrame(benchmark::State& state) {
    HeadlessGame game;
    auto mode = FlyShooter(game, 1);
    game.driver.StepFrames(60);
    for (auto _ : state) {
        game.driver.StepFrames(1);
    }
    benchmark::DoNotOptimize(mode.Get());
    state.counters["peak_rss_mb"] = PeakMegabytes();
}
// Ten seconds of the flight, well before it reaches the arrival airport.
BENCHMARK(BM_ShooterFlightFrame)
    ->Name("BM_FlightFrame/ShooterGameMode")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// The whole shooter flight of one aircraft, headless, with the gun held all the way and the scripted pilot
// meeting the objectives: simulated seconds per second, what was placed, required and collected, the score, and
// the actors spawned while flying (the missiles and effects come from pools: none).
static void BM_ShooterFlight(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    double simulated = 0;
    std::uint64_t spawnedWhileFlying = 0;
    Engine::Ref<Source::System::Shooter::ShooterGameMode> mode;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessGame game;
        mode = FlyShooter(game, id);
        Content::Scenes::ShooterPilot pilot(mode->ActiveAircraft());
        const std::uint64_t actors = Ovreline::Core::World::ActorsRegistered();
        state.ResumeTiming();
        const int frames = FlyToTheEnd(game, *mode, pilot);
        state.PauseTiming();
        simulated += frames / 60.0;
        spawnedWhileFlying = Ovreline::Core::World::ActorsRegistered() - actors;
        const auto* score = dynamic_cast<Source::System::Shooter::ShooterQuality*>(mode->FlightQuality());
        state.counters["spawned"] = mode->TotalNumberOfObjectives();
        state.counters["required"] = mode->RequiredObjectives();
        state.counters["collected"] = score != nullptr ? score->CollectedObjectives() : 0;
        state.counters["quality"] = mode->FlightQualityValue();
        state.counters["ended"] = mode->HasFlightEnded() ? 1 : 0;
        mode = {};
        state.ResumeTiming();
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["actors_spawned"] = static_cast<double>(spawnedWhileFlying);
}
BENCHMARK(BM_ShooterFlight)->Arg(1)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The main menu loaded again from itself, as the hub travel and the country selector reload it, through the loading
// scene with no minimum loading time: every subsystem restores from the save, the map and its menus are built.
static void BM_MainMenuSceneLoad(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) {
        game.BackToMenu();
    }
    state.counters["peak_rss_mb"] = PeakMegabytes();
}
BENCHMARK(BM_MainMenuSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same a week into the first season, the day's tasks drawn and the season's track running, from a save that
// holds what every subsystem wrote at the first load.
static void BM_MainMenuSceneLoadInASeason(benchmark::State& state) {
    Engine::Clock::StartRunAt(*Engine::Clock::ParseLocal("2026-01-12T09:00"));
    {
        HeadlessGame game;
        game.BackToMenu();
        for (auto _ : state) {
            game.BackToMenu();
        }
        state.counters["peak_rss_mb"] = PeakMegabytes();
    }
    Engine::Clock::ResetForTests();
}
BENCHMARK(BM_MainMenuSceneLoadInASeason)
    ->Name("BM_MainMenuSceneLoad/InASeason")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
