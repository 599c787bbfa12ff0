#include "Content/RegisterContent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/InputScript.h"
#include "Engine/Ui/UiSystem.h"
#include "Ovreline/Core/GameInstance.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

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
/// Headless frames last a fixed 1/60 s and run as fast as they can; windowed frames follow the wall clock.
/// `beforeFrame` is told the index of each frame before it runs.
int RunFrames(Engine::FrameLoop& loop, bool headless, int frames, const std::function<void(int)>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    int ran = 0;
    auto last = Clock::now();
    while (!loop.IsQuitRequested() && !interrupted && (frames == 0 || ran < frames)) {
        beforeFrame(ran);
        if (headless) {
            loop.RunFrame(Engine::HeadlessDriver::FrameSeconds);
        } else {
            auto frameLength = std::chrono::duration<double>(1.0 / std::max(1, Engine::Time::State().targetFrameRate));
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
            auto now = Clock::now();
            loop.RunFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        ++ran;
    }
    return ran;
}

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
                   "V|move PATH U V|release\" of this file");
    CLI11_PARSE(app, argc, argv);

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

    int ran = 0;
    {
        Engine::Runtime runtime;
        runtime.Loop().SetHeadless(headless);
        runtime.Loop().AddSystem(*platform);
        Engine::UiSystem ui(platform.get()); // after the platform: it routes the input the platform read
        runtime.Loop().AddSystem(ui);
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
        ran = RunFrames(runtime.Loop(), headless, frames, [&](int frame) {
            bool shot = !screenshot.empty() && frame == screenshotFrame;
            if (shot) {
                platform->RequestScreenshot(screenshot);
            }
            shot = playInput(frame) || shot;
            // Nobody sees an offscreen frame but the screenshot's, and drawing in software is slow.
            runtime.Loop().SetHeadless(headless || (platform->Kind() == Engine::PlatformKind::Offscreen && !shot));
        });
        runtime.Loop().NotifyAppQuit();
        runtime.Loop().RemoveSystem(ui);
        runtime.Loop().RemoveSystem(*platform);
    }
    Ovreline::Core::GameInstance::EndGame();
    Engine::Log::Info(fmt::format("ran {} frames", ran));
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
