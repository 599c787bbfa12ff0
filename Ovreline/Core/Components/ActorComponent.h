#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/IInitialise.h"
#include "Ovreline/Core/IThing.h"
#include "Ovreline/Core/OwnedTick.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"

#include <memory>

namespace Ovreline::Core::Components {

/// A part of an actor: a component on the actor's object or below it, owned by the nearest actor above it
/// (inactive objects included). Created: it registers with that actor (a component with no actor above is
/// destroyed and its creation throws). Begins when its actor begins (at once when registered to an actor that
/// has begun), late-begins just before its actor, then ticks; its tick function is registered at late begin-play
/// whatever its group (a None group joins no list). Destroyed: the tick removal is queued and it leaves its owner.
/// Overrides of BeginPlay, LateBeginPlay and OnDestroyed call the base.
class ActorComponent : public Engine::Component, public Ticking::ITickable, public IThing, public IInitialise {
public:
    /// Tick group Tick, priority 0, interval 0, not enabled at start.
    ActorComponent();
    ~ActorComponent() override;

    /// Set by the template builder that adds the component: at begin-play the component's object is taken out from
    /// under the actor (never the actor's own object), keeping its world position when `keepPosition`.
    bool detachAtRuntime = false;
    bool keepPosition = true;

    Engine::Ref<Actor> Owner() const { return owner; }
    Ticking::TickFunc& ComponentTick() const { return componentTick.Get(); }
    bool IsBeingDestroyed() const { return isBeingDestroyed; }

    bool HasBegunPlaying() const final { return hasBegunPlaying; }
    bool HadLateBeginPlay() const final { return hadLateBeginPlay; }
    /// Takes the owner's world; detaches when asked to.
    void BeginPlay() override;
    /// Binds the component tick and queues its registration.
    void LateBeginPlay() override;

    Engine::Ref<World> GetWorld() const final { return world; }
    int GetRuntimeId() const final { return GetInstanceId(); }
    /// Only warns for a component whose tick group is None.
    void SetEnableTick(bool shouldTick) final;
    void UnregisterTickFunc() final;
    void ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) override;
    void OnEnableTick() override {}
    void OnDisableTick() override {}

    /// The owner actor's object was set active or inactive through Actor::SetSceneObjectActive.
    virtual void OnSceneObjectStatusChange(bool isActive);
    /// Finds the nearest actor (inactive included), takes it as owner and, with `autoRegister`, registers with it.
    /// No actor: with `ignoreMissingActor` a warning; otherwise the component is destroyed and GameException thrown.
    virtual void EnsureIntegrity(bool autoRegister, bool ignoreMissingActor);
    virtual void OnOwnerActorChanged(Actor& newActor);

    /// Unparents the component's object to the scene root, unless it is the owner's own object.
    void DetachFromActor();
    template <class T>
    Engine::Ref<T> GetGameMode() const {
        return owner ? owner->GetGameMode<T>() : Engine::Ref<T>();
    }

protected:
    void OnCreated() override;
    /// Decommissions a component that began play; one that never began only leaves its owner's list.
    void OnDestroyed() override;
    /// Queues the tick removal, leaves the owner, and destroys a detached component's own object.
    virtual void Decommission();

private:
    void LeaveOwner();

    Engine::Ref<Actor> owner;
    OwnedTick componentTick;
    Engine::Ref<World> world;
    bool isBeingDestroyed = false;
    bool hasBegunPlaying = false;
    bool hadLateBeginPlay = false;
};

} // namespace Ovreline::Core::Components
