#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Environment/Sky/Aircraft/AircraftPool.h"
#include "Source/Environment/Sky/Aircraft/SkyAircraft.h"

namespace Source::Environment::Sky::Aircraft {

/// One band of background aircraft: while the flight's aircraft is above `minSpawnHeight` and at most at
/// `maxSpawnHeight`, one leaves its pool every `spawnIntervalMin`..`spawnIntervalMax` seconds.
class SpawnHeightConfig {
public:
    float minSpawnHeight = 0;
    float maxSpawnHeight = 0;
    float spawnIntervalMin = 10;
    float spawnIntervalMax = 20;
    float spawnRange = 10; ///< metres of height above the spawner they appear within
    Go direction = Go::Left;
    ::Engine::Ref<AircraftPool> pool;
    double nextSpawn = 0; ///< seconds since the scene loaded

    /// minSpawnHeight < altitude ≤ maxSpawnHeight.
    bool Covers(float altitude) const { return minSpawnHeight < altitude && altitude <= maxSpawnHeight; }
};

} // namespace Source::Environment::Sky::Aircraft
