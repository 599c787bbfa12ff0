#include "Content/Scenes/StartupScene.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/SceneManager.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

std::atomic<bool> interrupted = false;

/// Runs frames until the loop asks to quit, `frames` have run (0: no limit) or the process is interrupted.
/// Headless frames last a fixed 1/60 s and run as fast as they can; windowed frames follow the wall clock.
int RunFrames(Engine::FrameLoop& loop, bool headless, int frames) {
    using Clock = std::chrono::steady_clock;
    int ran = 0;
    auto last = Clock::now();
    while (!loop.IsQuitRequested() && !interrupted && (frames == 0 || ran < frames)) {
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

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skyvora: fly your own airline"};
    bool headless = false;
    bool offscreen = false;
    int frames = 0;
    std::string dataDir;
    std::string screenshot;
    app.add_flag("--headless", headless, "run with no window and no rendering");
    app.add_flag("--offscreen", offscreen, "render without a display");
    app.add_option("--frames", frames, "run this many frames, then quit (0: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "the folder for the save, settings and log");
    app.add_option("--screenshot", screenshot, "write a PNG of the last frame to this file");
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

    Engine::Resources::SetDataFolder(std::filesystem::path(SKY_CONTENT_DIR) / "Data");
    Engine::TranslationService::Instance().LoadTables(std::filesystem::path(SKY_CONTENT_DIR) / "Translations");
    Content::RegisterStartupScene();

    int ran = 0;
    {
        Engine::Runtime runtime;
        runtime.Loop().SetHeadless(headless);
        const std::string& startup = Engine::SceneManager::GetStartupScene();
        if (startup.empty() || Engine::SceneManager::FindDefinition(startup) == nullptr) {
            Engine::Log::Error("no startup scene is registered");
            return 1;
        }
        Engine::SceneManager::LoadSceneNow(startup);
        ran = RunFrames(runtime.Loop(), headless, frames);
        runtime.Loop().NotifyAppQuit();
    }
    Engine::Log::Info(fmt::format("ran {} frames", ran));
    return 0;
}
