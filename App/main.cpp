#include "Content/RegisterContent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/StandIns.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/InputScript.h"
#include "Engine/Ui/StartedEngine.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/DebugGui.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Environment/Calendar.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/System/StandInsContainer.h"
#include "Source/System/StoreContainer.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> interrupted = false;
/// Until the frames run, nothing is the player's to lose: a stop request ends the process at once, whatever the
/// start is waiting on.
std::atomic<bool> framesRunning = false;

void OnStopRequest(int signal) {
    if (!framesRunning) {
        std::_Exit(128 + signal);
    }
    interrupted = true;
}

/// `text` as a whole number from `low` to `high`, with nothing before or after it; none otherwise.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

/// A check that the option's value is such a number, saying which numbers it takes.
CLI::Validator WholeNumberFrom(int low, int high) {
    return CLI::Validator(
        [low, high](std::string& value) {
            return WholeNumber(value, low, high)
                       ? std::string()
                       : fmt::format("\"{}\" is not a whole number from {} to {}", value, low, high);
        },
        fmt::format("{}..{}", low, high));
}

/// The window when there is a display, else offscreen; headless on request. A back-end that cannot start
/// gives way to the next one down (window, offscreen, headless), so the game runs anywhere.
std::unique_ptr<Engine::Platform> MakePlatform(bool headless, bool offscreen) {
    using Engine::PlatformKind;
    Engine::PlatformOptions options;
    options.kind = headless    ? PlatformKind::None
                   : offscreen ? PlatformKind::Offscreen
                               : Engine::Platform::DrawingKindForThisMachine();
    while (true) {
        try {
            return Engine::Platform::Create(options);
        } catch (const std::exception& error) {
            PlatformKind next = options.kind == PlatformKind::Window ? PlatformKind::Offscreen : PlatformKind::None;
            Engine::Log::Warning(
                fmt::format("{}; trying {}", error.what(), next == PlatformKind::Offscreen ? "offscreen" : "headless"));
            options.kind = next;
        }
    }
}

const char* Describe(Engine::PlatformKind kind) {
    switch (kind) {
    case Engine::PlatformKind::Window:
        return "in a window";
    case Engine::PlatformKind::Offscreen:
        return "offscreen";
    case Engine::PlatformKind::None:
        break;
    }
    return "headless, drawing nothing";
}

/// Runs frames until the loop asks to quit, `frames` have run (0: no limit) or the process is interrupted.
/// Frames nobody watches (headless, offscreen) last a fixed 1/60 s and run as fast as they can; a window's
/// frames follow the wall clock, paced either by the display's refresh (vsync) or by a sleep, never both.
/// `beforeFrame` is told the index of each frame before it runs.
int RunFrames(Engine::FrameLoop& loop, const Engine::Platform& platform, int frames,
              const std::function<void(int)>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    const bool watched = platform.Kind() == Engine::PlatformKind::Window;
    bool pacedByRefresh = platform.PresentWaitsForRefresh();
    int ran = 0;
    auto last = Clock::now();
    while (!loop.IsQuitRequested() && !interrupted && (frames == 0 || ran < frames)) {
        beforeFrame(ran);
        if (!watched) {
            loop.RunFrame(Engine::HeadlessDriver::FrameSeconds);
        } else {
            auto frameLength = std::chrono::duration<double>(1.0 / std::max(1, Engine::Time::State().targetFrameRate));
            auto elapsed = Clock::now() - last;
            // The first frames fill the display's queue without waiting.
            bool byRefresh = pacedByRefresh && Engine::Time::State().targetFrameRate == 60;
            if (byRefresh && ran > 5 && elapsed < frameLength * 0.75) {
                // Presenting did not wait for the display after all (a virtual display): sleep from now on.
                pacedByRefresh = byRefresh = false;
                Engine::Log::Info("showing a frame does not wait for the display; the frame loop keeps its own pace");
            }
            if (!byRefresh) {
                std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
            }
            auto now = Clock::now();
            loop.RunFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        ++ran;
    }
    return ran;
}

/// The drawing's cost per pixel of the frame, which does not depend on the machine's load: pixels drawn (overdraw)
/// and the share of them blended, for each screen as it goes and for the whole run.
class DrawingCost {
public:
    /// After each frame: takes in the platform's last drawing, when the frame drew; a screenshot's frame (`shot`)
    /// is logged on its own.
    void Note(const Engine::Platform& platform, bool shot = false) {
        if (platform.DrawTimes().Count() == drawn) {
            return;
        }
        drawn = platform.DrawTimes().Count();
        const Engine::RenderStats& last = platform.LastRender();
        for (Series* series : {&screen, &run}) {
            series->overdraw.Add(last.Overdraw());
            series->blended.Add(last.Blended());
        }
        if (shot) {
            Engine::Log::Info(fmt::format("the screenshot's frame: overdraw {:.2f}, blended {:.2f}", last.Overdraw(),
                                          last.Blended()));
        }
    }
    /// Logs the screen that goes (if it drew) and starts the next one's figures.
    void ScreenChange(const std::string& next) {
        Log(screen, fmt::format("screen {}", screenName));
        screen = Series();
        screenName = next;
    }
    void LogRun() {
        ScreenChange({});
        Log(run, "the run");
    }

private:
    struct Series {
        Engine::FrameTimes overdraw;
        Engine::FrameTimes blended;
    };
    static void Log(const Series& series, const std::string& what) {
        if (series.overdraw.Count() > 0) {
            Engine::Log::Info(fmt::format("{} drew {} frames: overdraw median {:.2f}, blended median {:.2f}", what,
                                          series.overdraw.Count(), series.overdraw.Median(), series.blended.Median()));
        }
    }
    std::size_t drawn = 0;
    std::string screenName;
    Series screen;
    Series run;
};

/// The CPU time of a run that nobody watches, where each frame is 1/60 s of the game's time: the start before the
/// first frame, the frames that load a scene (from the load's request to the first frame after it, whose late
/// starts belong to the new scene), and the rest, whose speed is the game's own beside what loading costs.
class FrameCosts {
public:
    /// Before each frame.
    void Note() {
        const double now = CpuSeconds();
        if (!started) {
            started = true;
            startSeconds = now;
        } else {
            (loadingFrame ? loading : playing).Add(now - last);
        }
        last = now;
        const bool loadingNow = Ovreline::Core::LevelManager::IsLoading();
        loadingFrame = loadingNow || wasLoading;
        wasLoading = loadingNow;
    }
    void LogRun() {
        Note();
        const Part all{loading.frames + playing.frames, loading.seconds + playing.seconds};
        Engine::Log::Info(fmt::format(
            "CPU time: start {:.0f} ms; {} frames {:.2f} s ({:.0f} simulated s per CPU s); {} of them loading scenes "
            "{:.2f} s; the other {} {:.2f} s ({:.0f} simulated s per CPU s)",
            startSeconds * 1000, all.frames, all.seconds, all.Speed(), loading.frames, loading.seconds, playing.frames,
            playing.seconds, playing.Speed()));
    }

private:
    struct Part {
        int frames = 0;
        double seconds = 0;
        void Add(double frameSeconds) {
            ++frames;
            seconds += frameSeconds;
        }
        double Speed() const { return seconds > 0 ? frames * Engine::HeadlessDriver::FrameSeconds / seconds : 0; }
    };
    static double CpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    bool started = false;
    double startSeconds = 0;
    double last = 0;
    bool loadingFrame = false;
    bool wasLoading = false;
    Part loading;
    Part playing;
};

/// Where a scripted run starts and what it does on the way: a flight scene loaded once the start-up scene has
/// begun (with a route of the active city selected just before), and console actions at given frames.
struct StartScript {
    std::string scene;
    std::string route;
    std::vector<std::string> consoleActions; ///< "ACTION@FRAME"
    std::string timeOfDay;                   ///< "Day", "Night" or none
    std::string weather;                     ///< "PROFILE[:Left|Right]" or none
};

/// Exit status of a run whose script names something the game does not know.
constexpr int ScriptErrorStatus = 2;

void AddStartScriptOptions(CLI::App& app, StartScript& script) {
    app.add_option("--scene", script.scene, "load this scene once the start-up scene has begun");
    app.add_option("--route", script.route, "with --scene: select the route of this guid from the active city first");
    app.add_option("--time-of-day", script.timeOfDay, "with --scene: the flight calendar's time of day (Day or Night)")
        ->check(CLI::IsMember({"Day", "Night"}));
    app.add_option("--weather", script.weather,
                   "with --scene: fly under this weather profile of the library, the wind from the left unless "
                   "NAME:Right (NAME[:Left|Right])");
    app.add_option("--console", script.consoleActions,
                   "run a debug-console action or set a value at a frame (ACTION@FRAME, NAME=VALUE@FRAME)")
        ->check([](const std::string& value) {
            const auto at = value.rfind('@');
            if (at == std::string::npos || at == 0 ||
                !WholeNumber(std::string_view(value).substr(at + 1), 0, INT_MAX)) {
                return fmt::format("\"{}\" is not ACTION@FRAME, a frame number from 0 to {} after the @", value,
                                   INT_MAX);
            }
            return std::string();
        });
}

/// Plays a start script frame by frame; a name the game does not know ends the run with an error.
class StartScriptRunner {
public:
    explicit StartScriptRunner(const StartScript& startScript) : script(startScript) {
        for (const std::string& entry : script.consoleActions) {
            const auto at = entry.rfind('@');
            actions.push_back(
                {entry.substr(0, at), WholeNumber(std::string_view(entry).substr(at + 1), 0, INT_MAX).value()});
        }
    }

    /// False (logged) when the script names a scene that is not registered.
    bool Check() const {
        if (!script.scene.empty() && Engine::SceneManager::FindDefinition(script.scene) == nullptr) {
            Engine::Log::Error(fmt::format("--scene {}: no such scene", script.scene));
            return false;
        }
        if (!script.route.empty() && script.scene.empty()) {
            Engine::Log::Error("--route needs --scene");
            return false;
        }
        if (!script.timeOfDay.empty() && script.scene.empty()) {
            Engine::Log::Error("--time-of-day needs --scene");
            return false;
        }
        if (!script.weather.empty() && script.scene.empty()) {
            Engine::Log::Error("--weather needs --scene");
            return false;
        }
        return true;
    }

    /// Before frame `frame`; false (logged) once the script has failed.
    bool BeforeFrame(int frame) {
        if (!script.scene.empty() && !sceneRequested && StartUpSceneHasBegun()) {
            sceneRequested = true;
            if (!script.route.empty() && !SelectRoute()) {
                return false;
            }
            if (!script.weather.empty() && !ForceWeather()) {
                return false;
            }
            // The save written at the scene change carries it into the flight.
            if (!script.timeOfDay.empty()) {
                Source::Environment::Calendar::Shared().SetIsDayTime(script.timeOfDay == "Day");
            }
            Ovreline::Core::LevelManager::LoadLevelAsync(script.scene);
        }
        for (const auto& [name, at] : actions) {
            if (at == frame && !Source::System::DebugConsole::Instance().Run(name)) {
                Engine::Log::Error(fmt::format("--console {}@{}: it did nothing", name, at));
                return false;
            }
        }
        return true;
    }

private:
    /// Every flight flies the script's weather: a profile of the weather library by its name, with its wind.
    bool ForceWeather() const {
        const auto colon = script.weather.find(':');
        const std::string name = script.weather.substr(0, colon);
        const std::string wind = colon == std::string::npos ? "Left" : script.weather.substr(colon + 1);
        const auto direction = Engine::EnumFromName<Source::Data::WindDirection>(wind);
        if (!direction) {
            Engine::Log::Error(fmt::format("--weather {}: the wind comes from Left or Right", script.weather));
            return false;
        }
        const auto library = Engine::Resources::Load<Source::Data::WeatherLibrary>("WeatherLibrary");
        if (library) {
            for (const auto& profile : library->profiles) {
                if (profile && (profile->GetName() == name || profile->GetName() == "Weather/" + name)) {
                    Source::System::FlightGameModeBase::ForcedWeather() =
                        Source::Environment::WeatherInfo{profile, *direction};
                    return true;
                }
            }
        }
        Engine::Log::Error(fmt::format("--weather {}: no weather profile of that name", script.weather));
        return false;
    }

    static bool StartUpSceneHasBegun() {
        const auto instance = Ovreline::Core::GameInstance::GetInstance();
        return instance && instance->GetWorld() && instance->GetWorld()->GetGameMode() &&
               !Ovreline::Core::LevelManager::IsLoading();
    }

    bool SelectRoute() const {
        const auto maps = Engine::Resources::Load<Source::Data::MapManager>("MapManager");
        const auto& map = maps ? maps->ActiveMap() : Engine::Ref<Source::Data::MapData>();
        if (map && map->RouteCollection() != nullptr) {
            for (const auto& route : map->RouteCollection()->AllRoutes()) {
                if (route->RouteGuid() == script.route && route->HasCity(maps->ActiveCity())) {
                    maps->SetSelectedRoute(route);
                    return true;
                }
            }
        }
        Engine::Log::Error(fmt::format("--route {}: no route of that guid from the active city", script.route));
        return false;
    }

    const StartScript& script;
    std::vector<std::pair<std::string, int>> actions;
    bool sceneRequested = false;
};

/// The framework takes over once the first scene is loaded. False when the game cannot start (logged).
bool HandOverToGame() {
    try {
        Ovreline::Core::GameInstance::OnGameLoad();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, "the game could not start");
        Ovreline::Core::GameInstance::EndGame();
        return false;
    }
    return static_cast<bool>(Ovreline::Core::GameInstance::GetInstance());
}

/// The session of `--input FILE`, played before each frame; it tells whether that frame is to be photographed.
/// Without a file it plays nothing. Empty when the file cannot be read (logged).
std::function<bool(int)> MakeInputPlayer(const std::string& file, Engine::Platform& platform) {
    if (file.empty()) {
        return [](int) { return false; };
    }
    auto script = std::make_shared<Engine::InputScript>();
    if (!Engine::InputScript::Load(file, *script)) {
        return {};
    }
    script->SetConsoleRunner([](const std::string& line) {
        try {
            return Source::System::DebugConsole::Instance().Run(line);
        } catch (const std::exception& error) {
            Engine::Log::Exception(error, "console " + line);
            return true;
        }
    });
    script->SetConsoleReader([](const std::string& name) {
        try {
            return Source::System::DebugConsole::Instance().GetProperty(name);
        } catch (const std::exception& error) {
            Engine::Log::Exception(error, "console " + name);
            return std::optional<std::string>{};
        }
    });
    return [script, &platform](int frame) { return script->RunDue(platform, static_cast<std::uint64_t>(frame)); };
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skyvora: fly your own airline"};
    bool headless = false;
    bool offscreen = false;
    int frames = 0;
    std::string dataDir;
    std::string screenshot;
    std::string input;
    app.add_flag("--headless", headless, "run with no window and no rendering");
    app.add_flag("--offscreen", offscreen, "render without a display");
    app.add_option("--frames", frames, "run this many frames, then quit (0: until closed)")
        ->check(WholeNumberFrom(0, INT_MAX));
    CLI::Option* dataDirOption = app.add_option("--data-dir", dataDir, "the folder for the save, settings and log");
    app.add_option("--screenshot", screenshot,
                   "write a PNG of the last frame (with --frames) or of the first frame to this file");
    app.add_option("--input", input,
                   "play the lines \"FRAME click PATH|tap X Y|key NAME|type TEXT|print PATH|shot FILE|press PATH U "
                   "V|move PATH U V|release|wait PATH|console ACTION|pause|resume|quit|kill\" of this file, one "
                   "physics step a frame");
    std::string clock;
    std::optional<std::uint32_t> seed;
    app.add_option("--clock", clock, "start the wall clock at this local time (YYYY-MM-DDTHH:MM)")
        ->check([](const std::string& value) {
            return Engine::Clock::ParseLocal(value) ? std::string() : std::string("expected YYYY-MM-DDTHH:MM");
        });
    app.add_option("--seed", seed, "seed the shared random generator, so that its picks repeat run after run");
    StartScript startScript;
    AddStartScriptOptions(app, startScript);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // One line naming the option and the value; every refused command line exits the same way.
        fmt::print(stderr, "skyvora: {}\n", error.what());
        return 2;
    }
    if (dataDirOption->count() > 0 && dataDir.empty()) {
        fmt::print(stderr, "skyvora: --data-dir: \"\" names no folder\n");
        return 2;
    }
    if (headless && !screenshot.empty()) {
        fmt::print(stderr, "--screenshot needs a drawn frame, and --headless draws none: use --offscreen\n");
        return 2;
    }

    if (!dataDir.empty()) {
        Engine::DataFolder::Set(dataDir);
    }
    std::filesystem::path data = Engine::DataFolder::Path();
    Engine::Log::OpenFile(data / "skyvora.log"); // says why when it cannot
    Engine::Log::Info(fmt::format("Skyvora starting, data folder {}", data.string()));
    std::signal(SIGINT, OnStopRequest);
    std::signal(SIGTERM, OnStopRequest);

    Content::RegisterContent();
    if (const char* overlay = std::getenv("SKYVORA_DEBUG_OVERLAY"); overlay != nullptr && std::string(overlay) == "1") {
        Ovreline::Tools::DebugGui::SetShown(true);
    }

    // Made before the engine and gone after it, so that objects torn down with the engine still have sound.
    std::unique_ptr<Engine::Platform> platform = MakePlatform(headless, offscreen);
    headless = platform->Kind() == Engine::PlatformKind::None;
    Engine::Log::Info(fmt::format("running {}, screen {}x{}, sound {}", Describe(platform->Kind()),
                                  platform->ScreenSize().x, platform->ScreenSize().y,
                                  platform->Audio().IsSilent() ? "off" : "on"));
    int screenshotFrame = frames > 0 ? frames - 1 : 0;
    std::function<bool(int)> playInput = MakeInputPlayer(input, *platform);
    if (!playInput) {
        return ScriptErrorStatus;
    }

    StartScriptRunner scriptRunner(startScript);
    if (!scriptRunner.Check()) {
        return ScriptErrorStatus;
    }
    bool scriptFailed = false;
    int ran = 0;
    DrawingCost drawingCost;
    FrameCosts frameCosts;
    {
        Engine::Runtime runtime;
        runtime.Loop().SetHeadless(headless);
        runtime.Loop().SetLockstep(!input.empty()); // one script, one flight, in a window as offscreen
        Engine::StartedEngine started(runtime, *platform);
        const std::string& startup = Engine::SceneManager::GetStartupScene();
        if (startup.empty() || Engine::SceneManager::FindDefinition(startup) == nullptr) {
            Engine::Log::Error("no startup scene is registered");
            return 1;
        }
        Engine::SceneManager::SceneLoaded().Add([&](const Engine::Ref<Engine::Scene>& scene, Engine::LoadMode) {
            drawingCost.ScreenChange(scene->GetName());
            platform->LetGoOfUnusedDrawing();
            // What the screen that went let go of lies scattered in the heap, where the allocator keeps it resident:
            // given back now, the next screen's peak does not stand on it (a few MB of a window's peak).
            malloc_trim(0);
            Engine::Log::Info(fmt::format("scene {} loaded", scene->GetName()));
        });
        if (!clock.empty()) {
            Engine::Clock::StartRunAt(*Engine::Clock::ParseLocal(clock));
            Engine::Log::Info(fmt::format("clock: {}", Engine::Clock::LocalText(Engine::Clock::Now())));
        }
        if (seed) {
            Engine::Random::Seed(*seed);
            Ovreline::Tools::WeightedRandom::Seed(*seed);
        }
        Engine::StandIns::Load(data / "standins.json");
        Source::System::DebugConsole::Instance().AddOptionContainer(
            std::make_shared<Source::System::StandInsContainer>());
        Source::System::DebugConsole::Instance().AddOptionContainer(std::make_shared<Source::System::StoreContainer>());
        Engine::SceneManager::LoadSceneNow(startup);
        if (!HandOverToGame()) {
            return 1;
        }
        framesRunning = true;
        bool shotBefore = false;
        ran = RunFrames(runtime.Loop(), *platform, frames, [&](int frame) {
            frameCosts.Note();
            drawingCost.Note(*platform, shotBefore);
            if (!scriptFailed && !scriptRunner.BeforeFrame(frame)) {
                scriptFailed = true;
                runtime.Loop().RequestQuit();
            }
            bool shot = !screenshot.empty() && frame == screenshotFrame;
            if (shot) {
                platform->RequestScreenshot(screenshot);
            }
            shot = playInput(frame) || shot;
            shotBefore = shot;
            // Nobody sees an offscreen frame but the screenshot's, and drawing in software is slow.
            runtime.Loop().SetHeadless(headless || (platform->Kind() == Engine::PlatformKind::Offscreen && !shot));
        });
        if (platform->Kind() != Engine::PlatformKind::Window) {
            frameCosts.LogRun();
        }
        runtime.Loop().NotifyAppQuit();
    }
    Ovreline::Core::GameInstance::EndGame();
    Source::System::DebugConsole::Shutdown();
    Engine::Log::Info(fmt::format("ran {} frames", ran));
    if (const Engine::FrameTimes& times = platform->FrameIntervals(); times.Count() > 1) {
        Engine::Log::Info(fmt::format("drew {} frames on {}: frame time median {:.2f} ms, 99th percentile {:.2f} ms; "
                                      "drawing median {:.2f} ms",
                                      platform->DrawTimes().Count(), platform->RendererName(), times.Median(),
                                      times.Percentile(99), platform->DrawTimes().Median()));
        drawingCost.Note(*platform);
        drawingCost.LogRun();
        Engine::DeviceMemory most = platform->PeakDeviceMemory();
        auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); };
        Engine::Log::Info(fmt::format("the drawing device held at most {:.1f} MB of pixels; each part at its most: "
                                      "images {:.1f}, made textures {:.1f}, targets {:.1f}, text {:.1f}, frame {:.1f}",
                                      mb(platform->PeakDeviceMemoryTotal()), mb(most.images), mb(most.textures),
                                      mb(most.targets), mb(most.text), mb(most.frame)));
    }
    if (scriptFailed) {
        return ScriptErrorStatus;
    }
    if (!screenshot.empty()) {
        if (platform->LastScreenshotWritten() == true) {
            Engine::Log::Info(fmt::format("screenshot written to {}", screenshot));
        } else if (!headless) {
            Engine::Log::Error(fmt::format("no screenshot was written to {}", screenshot));
            return 1;
        }
    }
    return 0;
}
