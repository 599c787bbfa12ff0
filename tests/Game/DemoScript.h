#pragma once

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

} // namespace Tests
