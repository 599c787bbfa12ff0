#pragma once

#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/System/Shooter/ObjectiveConfig.h"
#include "Source/TerrainTile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Source::System::Shooter {

/// Places objectives over the terrain between the airports: evenly along each tile from its left edge, jittered by
/// `positionVariance`, about `maxObjectivesSpawned` of them but at least one a tile.
class ShootableSpawner : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the flight modes' templates in Content/Templates/FlightModeTemplates.cpp.
    std::int32_t maxObjectivesSpawned = 0;
    float positionVariance = 0; ///< world units
    std::vector<ObjectiveConfig> objectives;
    /// How many the last placement made.
    std::int32_t SpawnedObjectives = 0;

    /// A random point inside the unit circle; tests give their own.
    std::function<Engine::Vec2()> randomInsideUnitCircle;

    /// Places the objectives; `gfxOverride` names the picture they show instead of their own (empty for none).
    void SpawnObjectives(const std::vector<TerrainTile>& tiles, float centerHeight, const std::string& gfxOverride);
};

} // namespace Source::System::Shooter
