#include "Ovreline/Core/Actor.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/World.h"

#include <algorithm>

namespace Ovreline::Core {

using Components::ActorComponent;

Actor::Actor() = default;

Actor::~Actor() = default;

void Actor::OnCreated() {
    Reset();
}

void Actor::Reset() {
    Engine::Ref<Actor> above;
    if (Engine::SceneObject* parentObject = GetSceneObject().GetParentPointer()) {
        above = parentObject->GetComponentInParent<Actor>(false);
    }
    registeredComponents.clear();
    if (above && above.Get() != this) {
        parentActor = above;
        above->Reset();
        return;
    }
    parentActor = nullptr;
    for (const auto& component : GetSceneObject().GetComponentsInChildren<ActorComponent>(true)) {
        if (component) {
            component->EnsureIntegrity(true, false);
        }
    }
}

void Actor::OnParentChanged() {
    Engine::SceneObject* parentObject = GetSceneObject().GetParentPointer();
    parentActor = parentObject != nullptr ? parentObject->GetComponentInParent<Actor>(false) : Engine::Ref<Actor>();
}

void Actor::BeginPlay() {
    if (!world) {
        Engine::Log::Warning("Actor " + GetName() +
                             " began play without a world; spawn or register it through its World instead.");
    }
    // By index: components registered meanwhile are begun by the same walk.
    for (std::size_t i = 0; i < registeredComponents.size(); ++i) {
        Engine::Ref<ActorComponent> component = registeredComponents[i];
        if (component && world) {
            world->ScheduleBeginPlay(*component);
        }
    }
    hasBegunPlaying = true;
}

void Actor::LateBeginPlay() {
    hadLateBeginPlay = true;
    if (ActorTick().CanEverTick()) {
        actorTick.Register(world, *this);
    }
}

void Actor::SetEnableTick(bool shouldTick) {
    actorTick.SetEnable(shouldTick, "Attempted to change tick on actor that never ticks: " + GetName());
}

void Actor::UnregisterTickFunc() {
    actorTick.Unregister(world);
}

void Actor::ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) {
    (void)deltaTime;
    (void)tickGroup;
}

void Actor::SetSceneObjectActive(bool active) {
    GetSceneObject().SetActive(active);
    for (std::size_t i = 0; i < registeredComponents.size(); ++i) {
        if (Engine::Ref<ActorComponent> component = registeredComponents[i]) {
            component->OnSceneObjectStatusChange(active);
        }
    }
}

void Actor::RegisterComponent(ActorComponent& component) {
    if (HasComponent(component)) {
        Engine::Log::Warning("Attempted to register component " + ClassNameOf(component) + " twice on actor " +
                             GetName());
        return;
    }
    registeredComponents.emplace_back(component);
    if (hasBegunPlaying && world) {
        world->ScheduleBeginPlay(component);
    }
}

void Actor::UnregisterComponent(ActorComponent& component) {
    auto at =
        std::find(registeredComponents.begin(), registeredComponents.end(), Engine::Ref<ActorComponent>(component));
    if (at != registeredComponents.end()) {
        registeredComponents.erase(at);
    }
    if (!component.IsBeingDestroyed()) {
        Engine::Log::Warning("Unregistered a component that wasn't being destroyed. Will destroy it now.");
        Engine::Destroy(component);
    }
}

bool Actor::HasComponent(const ActorComponent& component) const {
    return std::any_of(registeredComponents.begin(), registeredComponents.end(),
                       [&](const auto& registered) { return registered.TryGet() == &component; });
}

void Actor::Kill() {
    for (const auto& component : registeredComponents) {
        if (ActorComponent* live = component.TryGet()) {
            live->UnregisterTickFunc();
        }
    }
    Engine::Destroy(*this);
}

void Actor::OnDestroyed() {
    DestroyActor();
}

void Actor::DestroyActor() {
    if (world) {
        // A copy: a component destroyed at once leaves the list while we walk it.
        auto components = registeredComponents;
        for (const auto& component : components) {
            Engine::Destroy(component);
        }
        UnregisterTickFunc();
        world->UnregisterActor(*this);
    }
    if (HasSceneObject()) {
        Engine::Destroy(GetSceneObject());
    }
}

Engine::Ref<Actor> Actor::WorldGameMode() const {
    return world ? Engine::Ref<Actor>(world->GetGameMode()) : Engine::Ref<Actor>();
}

namespace Detail {

void ThrowGameModeIsNot(const Actor& gameMode, const std::type_info& wanted) {
    throw Exceptions::GameException("The game mode " + gameMode.GetName() + " is a " + ClassNameOf(gameMode) +
                                    ", not a " + ClassName(wanted) +
                                    ": ask for its own type or a base of it, or configure that game mode for the "
                                    "scene.");
}

} // namespace Detail

} // namespace Ovreline::Core
