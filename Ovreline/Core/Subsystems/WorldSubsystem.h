#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/IThing.h"
#include "Ovreline/Core/OwnedTick.h"
#include "Ovreline/Core/Subsystems/SubsystemBase.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"

#include <memory>

namespace Ovreline::Core::Subsystems {

/// A per-world service: a data asset listed in the framework configuration and copied into every world at boot
/// (World::GetSubsystem<T> finds the copy). The copy begins play at boot in configuration order, before the game
/// mode and every actor, late-begins ahead of them at the end of the first frame's late tick and, with a tick
/// group other than None, ticks from the second frame. The world destroys the copy at shutdown (OnDestroyed runs at
/// the end of that frame); the authored asset never changes. Overrides of BeginPlay and LateBeginPlay call the
/// base.
class WorldSubsystem : public SubsystemBase, public Ticking::ITickable, public IThing {
public:
    WorldSubsystem();
    /// A copy for one world: the authored tick settings, unbound; no world yet.
    WorldSubsystem(const WorldSubsystem& other);
    ~WorldSubsystem() override;

    /// Reads the authored tick settings from "worldTick" (see TickFunc::Read).
    void Read(const Engine::JsonReader& fields) override;

    Ticking::TickFunc& WorldTick() const { return worldTick.Get(); }

    /// Binds the world tick and queues its registration, unless its group is None.
    void LateBeginPlay() override;

    void SetWorld(const Engine::Ref<World>& newWorld) { world = newWorld; }
    Engine::Ref<World> GetWorld() const final { return world; }
    int GetRuntimeId() const final { return GetInstanceId(); }
    /// Only warns for a subsystem whose tick group is None.
    void SetEnableTick(bool shouldTick) final;
    void UnregisterTickFunc() final;
    void ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) override;
    void OnEnableTick() override {}
    void OnDisableTick() override {}

private:
    OwnedTick worldTick;
    Engine::Ref<World> world;
};

} // namespace Ovreline::Core::Subsystems
