#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Content::Templates {

/// Tile-local heights: a tile's pivot stands 0.6 below the ground line, so ground and runways lie at world y 0
/// once laid out; the sea's surface is 0.5 m (at the flight's scale of 4.15) lower, its bed deeper still.
inline constexpr float TileWidth = 20;
inline constexpr float TileGroundY = 0.6f;
inline constexpr float TileScale = 4.15f;
inline constexpr float TileSeaSurfaceY = TileGroundY - 0.5f / TileScale;
inline constexpr float TileSeabedY = TileGroundY - 2.6f;

inline constexpr const char* TerrainBuilderTemplate = "TerrainBuilder";

/// Registers a template per terrain tile the strips name, and the terrain builder's template (with the scene's
/// one wave mover). Before the strips are loaded.
void RegisterTerrainTileTemplates();

/// Every tile template's name, in table order.
std::vector<std::string> TerrainTileNames();

/// The material every sea drawing shares, whose "_Offset" swings the waves.
const std::shared_ptr<Engine::Material>& WaterMaterial();

} // namespace Content::Templates
