/*
 * Checks the height bands on each tick while there is an aircraft to follow, and sends at most one
 * background aircraft from the first band that is due. Each band keeps its own timer and pool, and
 * the pools are loaded at late begin-play.
 */
#include "Source/Environment/Sky/Aircraft/AircraftSpawner.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Environment::Sky::Aircraft {

void AircraftSpawner::BeginPlay() {
    DynamicHeightSkyElement::BeginPlay();
    // Follows the base call, which chooses a tick group of its own.
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
}

void AircraftSpawner::LateBeginPlay() {
    DynamicHeightSkyElement::LateBeginPlay();
    for (SpawnHeightConfig& config : spawns) {
        if (config.pool) {
            config.pool->LoadPool();
        }
    }
}

void AircraftSpawner::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    DynamicHeightSkyElement::ProcessTick(deltaTime, tickGroup);
    if (aircraft) {
        TrySpawn(aircraft->GetSceneObject().GetPosition().y);
    }
}

::Engine::Ref<SkyAircraft> AircraftSpawner::TrySpawn(float altitude) {
    const double now = ::Engine::Time::SinceSceneLoad();
    for (SpawnHeightConfig& config : spawns) {
        if (!config.Covers(altitude) || now < config.nextSpawn) {
            continue;
        }
        // The timer moves before the pool is asked, so an empty pool costs the band its turn
        // instead of being asked again every tick. At 100 seconds with an interval of 10 to 20,
        // the next turn falls between 110 and 120.
        config.nextSpawn = now + ::Engine::Random::Range(config.spawnIntervalMin, config.spawnIntervalMax);
        const ::Engine::Ref<SkyAircraft> sent = config.pool ? config.pool->Get() : ::Engine::Ref<SkyAircraft>();
        if (!sent) {
            return {};
        }
        sent->GetSceneObject().SetLocalPosition({0, ::Engine::Random::Range(0.0f, config.spawnRange + 1)});
        // Place and direction are set before OnDePool makes the aircraft visible.
        sent->SetDirection(config.direction);
        sent->OnDePool();
        ::Engine::Log::Info("Spawning an aircraft");
        return sent;
    }
    return {};
}

} // namespace Source::Environment::Sky::Aircraft
