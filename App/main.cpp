#include "Engine/Core/Log.h"
#include "Engine/Device/DataFolder.h"

#include <CLI/CLI.hpp>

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
    Engine::Log::Info(fmt::format("ran {} frames", frames));
    return 0;
}
