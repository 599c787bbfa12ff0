#include "Engine/Core/Log.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "skyvora";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "skyvora";
    }
    return std::filesystem::current_path() / "skyvora-data";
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

    std::filesystem::path data = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    if (!Engine::Log::OpenFile(data / "skyvora.log")) {
        Engine::Log::Warning("cannot open the log file in " + data.string());
    }
    Engine::Log::Info(fmt::format("Skyvora starting, data folder {}", data.string()));
    Engine::Log::Info(fmt::format("ran {} frames", frames));
    return 0;
}
