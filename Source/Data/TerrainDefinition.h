#pragma once

#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/Template.h"

#include <vector>

namespace Source::Data {

/// A route's terrain strip: its tile templates from the departure end to the arrival end. Tiles whose names
/// contain "Airport" are airport tiles, those containing "runway" runway pieces (both case-sensitive).
class TerrainDefinition : public Engine::DataAsset {
public:
    // Editor-set.
    std::vector<Engine::Template> terrainTiles;

    /// "terrainTiles" lists template names; each must be a registered template, or the load is a DataError
    /// naming the entry, so a flight never meets a hole in its strip.
    void Read(const Engine::JsonReader& fields) override;

    const std::vector<Engine::Template>& TerrainTiles() const { return terrainTiles; }
};

} // namespace Source::Data
