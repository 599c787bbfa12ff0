#pragma once

namespace Content::Templates {

inline constexpr const char* TerrainBackgroundTemplate = "TerrainBackground";

/// Registers the terrain background's template: far and near backdrops (the cities' images) and a skyline per
/// city size, scrolling behind the strip at a quarter of the world's scale.
void RegisterTerrainBackgroundTemplate();

} // namespace Content::Templates
