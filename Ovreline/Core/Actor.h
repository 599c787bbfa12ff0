#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/IInitialise.h"
#include "Ovreline/Core/IThing.h"
#include "Ovreline/Core/OwnedTick.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"

#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

// An actor is the unit a world registers, begins, ticks and destroys: a component on a scene object that owns the
// actor components on its object and below it (each component belongs to its nearest actor above).
//
// Lifecycle: created (the engine's creation callback: the actor collects its components; nothing begins) ->
// registered with a world (World::RegisterActor or World::BeginPlay: the world is set, BeginPlay runs at once,
// beginning the registered components first, and the late begin-play is queued) -> LateBeginPlay at the end of the
// next late tick (its tick function is queued and joins its lists at the next frame tick) -> ProcessTick while
// enabled -> destroyed (its components destroyed, its tick removal queued, the world left, its object destroyed).
// An actor never registered never begins play. Overrides of BeginPlay, LateBeginPlay and DestroyActor call the base.

namespace Ovreline::Core {

class World;
namespace Components {
class ActorComponent;
}

class Actor : public Engine::Component, public Ticking::ITickable, public IThing, public IInitialise {
public:
    /// Tick group Tick, priority 0, interval 0, not enabled at start.
    Actor();
    ~Actor() override;

    int NumComponents() const { return static_cast<int>(registeredComponents.size()); }
    /// The nearest active actor above this one; empty for a top actor.
    Engine::Ref<Actor> ParentActor() const { return parentActor; }
    bool HasTickFunc() const { return true; }
    Ticking::TickFunc& ActorTick() const { return actorTick.Get(); }
    const std::vector<Engine::Ref<Components::ActorComponent>>& RegisteredComponents() const {
        return registeredComponents;
    }

    bool HasBegunPlaying() const final { return hasBegunPlaying; }
    bool HadLateBeginPlay() const final { return hadLateBeginPlay; }
    /// Begins the registered components (each begins now, its late begin-play queued before this actor's).
    void BeginPlay() override;
    /// Binds the actor tick and queues its registration, unless its group is None.
    void LateBeginPlay() override;

    void SetWorld(const Engine::Ref<World>& newWorld) { world = newWorld; }
    Engine::Ref<World> GetWorld() const final { return world; }
    int GetRuntimeId() const final { return GetInstanceId(); }

    /// Only warns for an actor whose tick group is None.
    void SetEnableTick(bool shouldTick) final;
    void UnregisterTickFunc() final;
    void ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) override;
    void OnEnableTick() override {}
    void OnDisableTick() override {}

    /// Sets the object active or inactive and tells every registered component.
    void SetSceneObjectActive(bool active);

    /// Registering twice only warns. A component registered to an actor that has begun begins at once.
    void RegisterComponent(Components::ActorComponent& component);
    /// A component that is not being destroyed is destroyed (with a warning).
    void UnregisterComponent(Components::ActorComponent& component);
    bool HasComponent(const Components::ActorComponent& component) const;

    /// The first registered component that is a T, in registration order.
    template <class T>
    Engine::Ref<T> GetGameComponent() const {
        for (const auto& component : registeredComponents) {
            if (auto match = component.template Cast<T>()) {
                return match;
            }
        }
        return {};
    }
    /// Looks at the registered components at positions below the cache's length and writes those that are a T
    /// into the cache from slot 0; returns how many it wrote.
    template <class T>
    int GetGameComponents(std::span<Engine::Ref<T>> cache) const {
        int written = 0;
        for (std::size_t i = 0; i < cache.size() && i < registeredComponents.size(); ++i) {
            if (auto match = registeredComponents[i].template Cast<T>()) {
                cache[static_cast<std::size_t>(written++)] = match;
            }
        }
        return written;
    }
    /// Adds a T to the actor's own object; its creation callback registers it (and begins it when this actor
    /// has begun).
    template <class T>
    Engine::Ref<T> AddGameComponent() {
        return GetSceneObject().template AddComponent<T>();
    }
    template <class T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    /// The world's game mode as a T; empty without a world or game mode; throws GameException when the game
    /// mode is of another type.
    template <class T>
    Engine::Ref<T> GetGameMode() const;

    /// Queues the tick removal of every registered component, then destroys this actor at the end of the frame,
    /// which tears down the rest.
    void Kill();

    void OnParentChanged() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    /// The destruction: with a live world, the registered components are destroyed, the tick removal queued and
    /// the world left; in every case the actor's scene object is destroyed.
    virtual void DestroyActor();
    /// Finds the parent actor and re-collects components: a nested actor resets its top actor, whose reset
    /// registers every actor component below it with its nearest actor.
    virtual void Reset();

private:
    Engine::Ref<Actor> WorldGameMode() const;

    Engine::Ref<World> world;
    OwnedTick actorTick;
    Engine::Ref<Actor> parentActor;
    bool hasBegunPlaying = false;
    bool hadLateBeginPlay = false;
    std::vector<Engine::Ref<Components::ActorComponent>> registeredComponents;
};

namespace Detail {

[[noreturn]] void ThrowGameModeIsNot(const Actor& gameMode, const std::type_info& wanted);

template <class T>
Engine::Ref<T> GameModeAs(const Engine::Ref<Actor>& gameMode) {
    if (!gameMode) {
        return {};
    }
    auto typed = gameMode.template Cast<T>();
    if (!typed) {
        ThrowGameModeIsNot(*gameMode, typeid(T));
    }
    return typed;
}

} // namespace Detail

template <class T>
Engine::Ref<T> Actor::GetGameMode() const {
    return Detail::GameModeAs<T>(WorldGameMode());
}

} // namespace Ovreline::Core
