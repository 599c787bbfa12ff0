/*
 * Spreads objectives over the tiles between the airports. SpawnObjectives gathers those tiles,
 * works out a target and a share per tile, then steps along each tile and spawns a kind picked by
 * weight. SpawnedObjectives is both the stop condition of the loops and the count other code
 * reads.
 */
#include "Source/System/Shooter/ShootableSpawner.h"

#include "Engine/Core/Random.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"

#include <algorithm>
#include <cmath>

namespace Source::System::Shooter {

namespace {

Engine::Vec2 RandomInsideUnitCircle() {
    const float angle = Engine::Random::Range(0.0f, 360.0f);
    // The square root spreads the points evenly over the disc; a plain random radius would crowd
    // them at the centre.
    return Engine::Vec2::Right().Rotated(angle) * std::sqrt(Engine::Random::Value());
}

} // namespace

void ShootableSpawner::SpawnObjectives(const std::vector<TerrainTile>& tiles, float centerHeight,
                                       const std::string& gfxOverride) {
    std::vector<const TerrainTile*> between;
    for (const auto& tile : tiles) {
        if (tile.terrainLocation == TerrainLocation::BetweenAirports) {
            between.push_back(&tile);
        }
    }
    SpawnedObjectives = 0;
    const auto length = static_cast<std::int32_t>(between.size());
    // Each tile counts for at least one: 8 tiles with a maximum of 5 give a target of 8.
    const std::int32_t target = std::max(length, maxObjectivesSpawned);
    // Before the division: no tiles, nothing to place.
    if (length == 0 || target == 0 || objectives.empty()) {
        return;
    }
    // Rounding can miss the target: 10 over 4 tiles is 2.5, so 2 each and 8 in all. 11 over 4 is
    // 2.75, so 3 each until the target stops the last tile at 2. The target is at least the tile
    // count, so this is never 0.
    const auto perTile = static_cast<std::int32_t>(
        std::nearbyint(static_cast<double>(target) / static_cast<double>(length))); // halves to even
    for (const TerrainTile* tile : between) {
        if (SpawnedObjectives == target) {
            break;
        }
        const float left = tile->worldSpaceBounds.center.x - tile->worldSpaceBounds.extents.x;
        const float step = 2 * tile->worldSpaceBounds.extents.x / static_cast<float>(perTile);
        for (std::int32_t i = 0; i < perTile && SpawnedObjectives != target; ++i) {
            const Engine::Vec2 r = randomInsideUnitCircle ? randomInsideUnitCircle() : RandomInsideUnitCircle();
            const auto config = Ovreline::Tools::WeightedRandom::Get(
                objectives, [](const ObjectiveConfig& entry) { return entry.weight; });
            if (!config || !config->objective) {
                // A failed pick uses up its place without being counted, so fewer than the target
                // may appear.
                continue;
            }
            // A tile with an extent of 30 and 3 places has a step of 20, so they lie 0, 20 and 40
            // from its left edge before the jitter.
            const Engine::Vec2 position{left + step * static_cast<float>(i) + r.x * positionVariance,
                                        r.y * positionVariance + centerHeight};
            const auto objective = GetWorld()->SpawnActor<Combat::FlightObjective>(config->objective, position, 0);
            objective->OverrideGraphics(gfxOverride);
            ++SpawnedObjectives;
        }
    }
}

} // namespace Source::System::Shooter
