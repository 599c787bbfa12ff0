/*
 * Keeps sprites in a map by name and fills it from code or from files. LoadFile parses a whole
 * file into a local list and passes the sprites to Add only once all of them are valid, so a
 * failure part way leaves the map as it was. Find hands out shared ownership, which lets a
 * replaced sprite live on with its holders.
 */
#include "Engine/Render/VectorSpriteRegistry.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

VectorSpriteRegistry& VectorSpriteRegistry::Shared() {
    static VectorSpriteRegistry shared;
    return shared;
}

bool VectorSpriteRegistry::Add(VectorSprite sprite) {
    // The name is copied first because the sprite is moved from on the next line.
    std::string name = sprite.Name();
    auto made = std::make_shared<const VectorSprite>(std::move(sprite));
    auto [it, inserted] = sprites.insert_or_assign(std::move(name), std::move(made));
    return !inserted;
}

std::shared_ptr<const VectorSprite> VectorSpriteRegistry::Find(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

// The names come out sorted, since the map is ordered by them.
std::vector<std::string> VectorSpriteRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites) {
        names.push_back(name);
    }
    return names;
}

bool VectorSpriteRegistry::LoadFile(const std::filesystem::path& file) {
    std::string source = file.string();
    std::vector<VectorSprite> loaded;
    try {
        std::ifstream in(file);
        if (!in) {
            throw DataError(source + ": cannot be opened");
        }
        nlohmann::json data;
        try {
            data = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& error) {
            throw DataError(fmt::format("{}: not JSON at byte {}", source, error.byte));
        }
        // The size test refuses a file with any other key beside "sprites".
        if (!data.is_object() || data.size() != 1 || !data.contains("sprites") || !data["sprites"].is_array()) {
            throw DataError(source + ": expected {\"sprites\": [ ... ]}");
        }
        for (const auto& sprite : data["sprites"]) {
            loaded.push_back(VectorSprite::FromJson(sprite, source));
        }
    } catch (const std::exception& error) {
        Log::Error(fmt::format("sprites not loaded: {}", error.what()));
        return false;
    }
    // A name repeated within one file also ends up here: the later sprite wins, with a warning.
    for (VectorSprite& sprite : loaded) {
        std::string name = sprite.Name();
        if (Add(std::move(sprite))) {
            Log::Warning(fmt::format("{}: sprite '{}' replaces one of the same name", source, name));
        }
    }
    return true;
}

} // namespace Engine
