// The demo road as a player plays it, run as the game itself: one script flies one flight whether nothing is
// drawn, frames are drawn offscreen or a window draws at its own pace, so the save it leaves is the same. With a
// display the window run takes the road's own time, about two minutes.

#include "Engine/Platform/Platform.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/TempDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

/// The demo road with its screenshots written into `folder`.
std::filesystem::path RoadInto(const std::filesystem::path& folder) {
    std::ifstream in(std::filesystem::path(SKY_CONTENT_DIR) / ".." / "scripts" / "demo-road.txt");
    std::filesystem::path script = folder / "road.txt";
    std::ofstream out(script);
    for (std::string line; std::getline(in, line);) {
        if (auto at = line.find(" shot screenshots/"); at != std::string::npos) {
            line = line.substr(0, at) + " shot " + (folder / line.substr(at + 18)).string();
        }
        out << line << '\n';
    }
    return script;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(DemoRoadReplay, HeadlessOffscreenAndInAWindowTheRoadLeavesTheSameSave) {
    ::setenv("TZ", "UTC", 1);
    std::vector<std::string> kinds = {"--headless", "--offscreen"};
    if (Engine::Platform::DrawingKindForThisMachine() == Engine::PlatformKind::Window) {
        kinds.push_back("--window");
    }
    std::string first;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        Tests::TempDataFolder data;
        std::vector<std::string> args = {"--seed",     "7",
                                         "--clock",    "2026-06-01T10:00",
                                         "--input",    RoadInto(data.Path()).string(),
                                         "--data-dir", data.Path().string()};
        if (kind != "--window") {
            args.insert(args.begin(), kind);
        }
        if (kind != "--headless") { // drawn through Mesa, whose driver leaks at exit: those leaks are not ours
            ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
        }
        Tests::GameRun run{.extra = args, .output = data.Path() / "out.log", .onlyExtra = true};
        ASSERT_EQ(Tests::RunSkyvora(data.Path(), run), 0) << Tests::TextOf(data.Path() / "out.log");
        auto saved = Tests::ReadSave();
        ASSERT_NE(saved, nullptr);
        EXPECT_GT(saved->GetCurrency(Source::Tools::CurrencyType::Cash), 600) << "the flight paid nothing";
        std::string bytes = Bytes(data.Path() / "vorn_save.save");
        if (first.empty()) {
            first = bytes;
        } else {
            EXPECT_TRUE(bytes == first) << "the save differs from the headless run's";
        }
    }
}
