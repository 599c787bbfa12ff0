#pragma once

namespace Source::Data {

/// Makes the game-data asset types known to Resources under their class names ("AircraftData", "MapManager", ...).
/// Called once at start-up, before any of them is loaded.
void RegisterGameDataTypes();

} // namespace Source::Data
