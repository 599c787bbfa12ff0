/*
 * Finds the drawing files in the content folder and loads them into a registry in sorted order,
 * since a directory listing comes in no fixed order.
 */
#include "Content/Sprites/Sprites.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <vector>

namespace Content::Sprites {

std::filesystem::path Folder() {
    return std::filesystem::path(SKY_CONTENT_DIR) / "Sprites";
}

bool LoadInto(Engine::VectorSpriteRegistry& registry) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // An unreadable folder ends here with nothing loaded, while a readable one without JSON files
    // counts as success.
    if (error) {
        Engine::Log::Error(fmt::format("no sprites: {} cannot be read ({})", Folder().string(), error.message()));
        return false;
    }
    std::sort(files.begin(), files.end()); // the same order on every machine
    bool all = true;
    for (const auto& file : files) {
        // LoadFile stands left of && so that it still runs after an earlier file has failed.
        all = registry.LoadFile(file) && all;
    }
    return all;
}

} // namespace Content::Sprites
