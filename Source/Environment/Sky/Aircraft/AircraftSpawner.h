#pragma once

#include "Source/Environment/Sky/Aircraft/SpawnHeightConfig.h"
#include "Source/Environment/Sky/AnchoredSkyElement.h"

#include <vector>

namespace Source::Environment::Sky::Aircraft {

/// Sends far airliners across the sky from its screen anchor, by the band the flight's aircraft flies in.
class AircraftSpawner : public DynamicHeightSkyElement {
public:
    std::vector<SpawnHeightConfig> spawns;

    void BeginPlay() override;
    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// The first band in list order that covers the altitude and is due, its next spawn moved on; an aircraft from
    /// its pool sent on its way (none free: skipped). The aircraft sent, or empty.
    ::Engine::Ref<SkyAircraft> TrySpawn(float altitude);
};

} // namespace Source::Environment::Sky::Aircraft
