/*
 * Resolves the template names listed in JSON into copies of the registered tile templates, in the
 * listed order, so the templates must be registered before this asset loads.
 */
#include "Source/Data/TerrainDefinition.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Scene/TemplateLibrary.h"

#include <string>

namespace Source::Data {

void TerrainDefinition::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    std::vector<std::string> names;
    fields.Require("terrainTiles", names);
    std::vector<Engine::Template> tiles;
    tiles.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Engine::Template* found = Engine::TemplateLibrary::Find(names[i]);
        if (found == nullptr) {
            // The index counts from 0, so the third name is reported as terrainTiles[2].
            fields.Fail("terrainTiles[" + std::to_string(i) + "]",
                        "no tile template named \"" + names[i] + "\" is registered");
        }
        tiles.push_back(*found);
    }
    // Assigned only once the whole list has resolved, so a failed load leaves the former tiles
    // untouched.
    terrainTiles = std::move(tiles);
}

} // namespace Source::Data
