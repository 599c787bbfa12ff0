#include "Content/RegisterContent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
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
#include "Source/Data/MapManager.h"
#include "Source/System/DebugConsole.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> interrupted = false;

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

/// Where a scripted run starts and what it does on the way: a flight scene loaded once the start-up scene has
/// begun (with a route of the active city selected just before), and console actions at given frames.
struct StartScript {
    std::string scene;
    std::string route;
    std::vector<std::string> consoleActions; ///< "ACTION@FRAME"
};

/// Exit status of a run whose script names something the game does not know.
constexpr int ScriptErrorStatus = 2;

void AddStartScriptOptions(CLI::App& app, StartScript& script) {
    app.add_option("--scene", script.scene, "load this scene once the start-up scene has begun");
    app.add_option("--route", script.route, "with --scene: select the route of this guid from the active city first");
    app.add_option("--console", script.consoleActions, "run a debug-console action at a frame (ACTION@FRAME)")
        ->check([](const std::string& value) {
            const auto at = value.rfind('@');
            if (at == std::string::npos || at == 0 || at + 1 == value.size() ||
                value.find_first_not_of("0123456789", at + 1) != std::string::npos) {
                return std::string("expected ACTION@FRAME, a frame number after the @");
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
            actions.push_back({entry.substr(0, at), std::stoi(entry.substr(at + 1))});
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
        return true;
    }

    /// Before frame `frame`; false (logged) once the script has failed.
    bool BeforeFrame(int frame) {
        if (!script.scene.empty() && !sceneRequested && StartUpSceneHasBegun()) {
            sceneRequested = true;
            if (!script.route.empty() && !SelectRoute()) {
                return false;
            }
            Ovreline::Core::LevelManager::LoadLevelAsync(script.scene);
        }
        for (const auto& [name, at] : actions) {
            if (at == frame && !Source::System::DebugConsole::Instance().RunAction(name)) {
                Engine::Log::Error(fmt::format("--console {}@{}: no such console action now", name, at));
                return false;
            }
        }
        return true;
    }

private:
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
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "the folder for the save, settings and log");
    app.add_option("--screenshot", screenshot,
                   "write a PNG of the last frame (with --frames) or of the first frame to this file");
    app.add_option("--input", input,
                   "play the lines \"FRAME click PATH|tap X Y|key NAME|type TEXT|print PATH|shot FILE|press PATH U "
                   "V|move PATH U V|release|wait PATH|quit|kill\" of this file");
    StartScript startScript;
    AddStartScriptOptions(app, startScript);
    CLI11_PARSE(app, argc, argv);
    if (headless && !screenshot.empty()) {
        fmt::print(stderr, "--screenshot needs a drawn frame, and --headless draws none: use --offscreen\n");
        return 2;
    }

    if (!dataDir.empty()) {
        Engine::DataFolder::Set(dataDir);
    }
    std::filesystem::path data = Engine::DataFolder::Path();
    if (!Engine::Log::OpenFile(data / "skyvora.log")) {
        Engine::Log::Warning("cannot open the log file in " + data.string());
    }
    Engine::Log::Info(fmt::format("Skyvora starting, data folder {}", data.string()));
    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });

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
        return 1;
    }

    StartScriptRunner scriptRunner(startScript);
    if (!scriptRunner.Check()) {
        return ScriptErrorStatus;
    }
    bool scriptFailed = false;
    int ran = 0;
    {
        Engine::Runtime runtime;
        runtime.Loop().SetHeadless(headless);
        Engine::StartedEngine started(runtime, *platform);
        const std::string& startup = Engine::SceneManager::GetStartupScene();
        if (startup.empty() || Engine::SceneManager::FindDefinition(startup) == nullptr) {
            Engine::Log::Error("no startup scene is registered");
            return 1;
        }
        Engine::SceneManager::SceneLoaded().Add([](const Engine::Ref<Engine::Scene>& scene, Engine::LoadMode) {
            Engine::Log::Info(fmt::format("scene {} loaded", scene->GetName()));
        });
        Engine::SceneManager::LoadSceneNow(startup);
        if (!HandOverToGame()) {
            return 1;
        }
        ran = RunFrames(runtime.Loop(), *platform, frames, [&](int frame) {
            if (!scriptFailed && !scriptRunner.BeforeFrame(frame)) {
                scriptFailed = true;
                runtime.Loop().RequestQuit();
            }
            bool shot = !screenshot.empty() && frame == screenshotFrame;
            if (shot) {
                platform->RequestScreenshot(screenshot);
            }
            shot = playInput(frame) || shot;
            // Nobody sees an offscreen frame but the screenshot's, and drawing in software is slow.
            runtime.Loop().SetHeadless(headless || (platform->Kind() == Engine::PlatformKind::Offscreen && !shot));
        });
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
