#include "Source/Data/TerrainDefinition.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Data {

void TerrainDefinition::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("terrainTiles", terrainTiles);
}

} // namespace Source::Data
