/*
 * Connects a subsystem's tick settings to its world: they are read from JSON, copied per world and
 * registered at late begin-play.
 */
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"

namespace Ovreline::Core::Subsystems {

WorldSubsystem::WorldSubsystem() = default;

// Copying worldTick allocates a separate tick function, so each world's copy registers its own
// entry and not the asset's.
WorldSubsystem::WorldSubsystem(const WorldSubsystem& other)
    : SubsystemBase(other), ITickable(other), IThing(other), worldTick(other.worldTick) {}

WorldSubsystem::~WorldSubsystem() = default;

void WorldSubsystem::Read(const Engine::JsonReader& fields) {
    SubsystemBase::Read(fields);
    fields.ReadObject("worldTick", [this](const Engine::JsonReader& tick) { WorldTick().Read(tick); });
}

void WorldSubsystem::LateBeginPlay() {
    SubsystemBase::LateBeginPlay();
    // SetWorld must have run by now, as RegisterSubsystem ensures. With no world the registration
    // is silently skipped.
    if (WorldTick().CanEverTick()) {
        worldTick.Register(world, *this);
    }
}

void WorldSubsystem::SetEnableTick(bool shouldTick) {
    worldTick.SetEnable(shouldTick, "Attempted to change tick on WorldSubsystem that never ticks: " + GetName());
}

void WorldSubsystem::UnregisterTickFunc() {
    worldTick.Unregister(world);
}

void WorldSubsystem::ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) {
    (void)deltaTime;
    (void)tickGroup;
}

} // namespace Ovreline::Core::Subsystems
