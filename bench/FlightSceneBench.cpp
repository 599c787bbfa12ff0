#include "Content/RegisterContent.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/UiSystem.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/NumberToStringCache.h"

#include <benchmark/benchmark.h>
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
        StepUntil<Source::System::BaseGameMode>();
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
        StepUntil<Source::System::BaseGameMode>();
    }

private:
    std::filesystem::path folder; // first: the driver's construction fills it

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
    std::size_t clouds = 0;
    for (auto _ : state) {
        auto mode = game.Fly("Athens", "athens-to-usa", scene);
        tiles = mode->Terrain() ? mode->Terrain()->TerrainTiles.size() : 0;
        clouds = PlacedClouds(*mode);
        state.PauseTiming();
        game.BackToMenu();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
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

// One headless frame of a route flight (game logic, physics and UI with the whole cockpit, no drawing), its
// aircraft on the apron with the engine running. `new_texts`: number texts the frames added to the shared cache, 0
// while the cockpit shows the same values.
static void FlightFrame(benchmark::State& state, const char* cityId, const char* guid, const char* weather) {
    HeadlessGame game;
    const ForcedWeather forced(weather);
    auto mode = game.Fly(cityId, guid);
    game.driver.StepFrames(120);
    mode->ActiveAircraft()->Bcm()->EngineOn();
    game.driver.StepFrames(600);
    const std::size_t texts = Source::Tools::NumberToStringCache::CachedTexts();
    for (auto _ : state) {
        game.driver.StepFrames(1);
    }
    benchmark::DoNotOptimize(mode.Get());
    state.counters["peak_rss_mb"] = PeakMegabytes();
    state.counters["new_texts"] = static_cast<double>(Source::Tools::NumberToStringCache::CachedTexts() - texts);
    state.counters["clouds"] = static_cast<double>(PlacedClouds(*mode));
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
