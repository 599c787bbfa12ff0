#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"

#include <string>
#include <vector>

namespace Source::Data {

/// A route's terrain strip: the names of its tile templates from the departure end to the arrival end. Tiles whose
/// names contain "Airport" are airport tiles, those containing "runway" runway pieces (both case-sensitive).
class TerrainDefinition : public Engine::DataAsset {
public:
    // Read from Content/Data/Terrain/<Country>/<Route>.json (Fields() lists the keys).
    std::vector<std::string> terrainTiles;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<TerrainDefinition>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::vector<std::string>& TerrainTiles() const { return terrainTiles; }
};

} // namespace Source::Data
