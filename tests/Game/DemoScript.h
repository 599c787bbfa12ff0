#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tests {

/// scripts/demo-<name>.txt copied into `folder`, its "shot screenshots/<name>-STEP" lines writing
/// artefacts/<artefactPrefix>-STEP instead (artefacts under the test's working folder); the copy's path.
inline std::filesystem::path DemoScriptInto(const std::string& name, const std::filesystem::path& folder,
                                            const std::string& artefactPrefix) {
    std::ifstream in(std::filesystem::path(SKY_CONTENT_DIR) / ".." / "scripts" / ("demo-" + name + ".txt"));
    EXPECT_TRUE(in) << "no script demo-" << name << ".txt";
    const std::filesystem::path artefacts = std::filesystem::current_path() / "artefacts";
    std::filesystem::create_directories(artefacts);
    std::filesystem::path script = folder / ("demo-" + name + ".txt");
    std::ofstream out(script);
    const std::string prefix = " shot screenshots/" + name + "-";
    for (std::string line; std::getline(in, line);) {
        if (auto at = line.find(prefix); at != std::string::npos) {
            line = line.substr(0, at) + " shot " +
                   (artefacts / (artefactPrefix + "-" + line.substr(at + prefix.size()))).string();
        }
        out << line << '\n';
    }
    return script;
}

/// The demo road's flight, from the engine key to the briefing, without its screenshots and prints, nor the lines
/// naming any of `without` (controls left alone, a prompt that will not come).
inline std::string DemoFlight(const std::vector<std::string>& without = {}) {
    std::ifstream in(std::filesystem::path(SKY_CONTENT_DIR) / ".." / "scripts" / "demo-road.txt");
    std::string flight;
    bool flying = false;
    for (std::string line; std::getline(in, line);) {
        flying = flying || line.find("wait EngineKey/EngineControlButton") != std::string::npos;
        if (!flying || line.empty() || line[0] == '#' || line.find(" shot ") != std::string::npos ||
            line.find(" print ") != std::string::npos ||
            std::any_of(without.begin(), without.end(),
                        [&](const std::string& part) { return line.find(part) != std::string::npos; })) {
            continue;
        }
        flight += line + "\n";
        if (line.find("wait TransportBriefingPanel") != std::string::npos) {
            break;
        }
    }
    return flight;
}

} // namespace Tests
