#include "Source/Data/TerrainDefinition.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Data {

const Engine::AuthoredFields<TerrainDefinition>& TerrainDefinition::Fields() {
    static const Engine::AuthoredFields<TerrainDefinition> fields{
        Engine::Field("terrainTiles", &TerrainDefinition::terrainTiles, {.required = true}),
    };
    return fields;
}

void TerrainDefinition::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

} // namespace Source::Data
