#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"

namespace Source {

enum class TileType { None = 0, DepartureAirport = 1, ArrivalAirport = 2, Terrain = 3 };
enum class TerrainLocation { None = 0, BehindAirport = 1, BetweenAirports = 2 };

/// One cloned tile of a flight's terrain strip, as the terrain builder sorted it. The box is zero until the
/// builder recalculates it after scaling.
struct TerrainTile {
    TileType tileType = TileType::None;
    TerrainLocation terrainLocation = TerrainLocation::None;
    Engine::Bounds worldSpaceBounds;
    Engine::Ref<Engine::SceneObject> tileObject;
};

} // namespace Source
