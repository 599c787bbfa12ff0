/*
 * Ties a component to its nearest actor and follows it from creation to destruction. Creation
 * finds the owner and registers with it, BeginPlay takes over the owner's world, and LateBeginPlay
 * registers the tick with that world. Destruction undoes this, using the stored world to tell
 * whether play ever began.
 */
#include "Ovreline/Core/Components/ActorComponent.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/World.h"

namespace Ovreline::Core::Components {

ActorComponent::ActorComponent() = default;

ActorComponent::~ActorComponent() = default;

void ActorComponent::OnCreated() {
    EnsureIntegrity(true, false);
}

// Runs at creation and again whenever a top actor collects its components, so repeating it must be
// harmless: the owner hook fires only on a change of owner.
void ActorComponent::EnsureIntegrity(bool autoRegister, bool ignoreMissingActor) {
    Engine::Ref<Actor> found = GetSceneObject().GetComponentInParent<Actor>(true);
    if (!found) {
        if (ignoreMissingActor) {
            Engine::Log::Warning(
                "You added a GameComponent to a scene object without an Actor in the parent hierarchy. Beware!");
            return;
        }
        Engine::Destroy(*this);
        throw Exceptions::GameException("Component " + ClassNameOf(*this) +
                                        " requires an Actor component on the same or a parent object!");
    }
    if (!owner || owner != found) {
        owner = found;
        OnOwnerActorChanged(*found);
    }
    // The actor's reset empties its list while the owner here stays the same, so membership is
    // checked apart from the owner change. The check also avoids the actor's warning about
    // registering twice.
    if (autoRegister && !owner->HasComponent(*this)) {
        owner->RegisterComponent(*this);
    }
}

void ActorComponent::OnOwnerActorChanged(Actor& newActor) {
    (void)newActor;
}

void ActorComponent::OnSceneObjectStatusChange(bool isActive) {
    (void)isActive;
}

void ActorComponent::BeginPlay() {
    hasBegunPlaying = true;
    world = owner ? owner->GetWorld() : Engine::Ref<World>();
    if (detachAtRuntime) {
        DetachFromActor();
    }
}

void ActorComponent::DetachFromActor() {
    // On the actor's own object, detaching would pull the actor itself away from its parent.
    if (!owner || &owner->GetSceneObject() == &GetSceneObject()) {
        return;
    }
    // The owner is kept, so the actor still lists this component and destroys it along with
    // itself.
    GetSceneObject().SetParent(nullptr, keepPosition);
}

void ActorComponent::LateBeginPlay() {
    hadLateBeginPlay = true;
    componentTick.Register(world, *this);
}

void ActorComponent::SetEnableTick(bool shouldTick) {
    std::string ownerName = owner ? owner->GetName() : std::string("(no owner)");
    componentTick.SetEnable(shouldTick,
                            "Attempted to change tick on component that never ticks: " + ownerName + "." + GetName());
}

void ActorComponent::UnregisterTickFunc() {
    componentTick.Unregister(world);
}

void ActorComponent::ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) {
    (void)deltaTime;
    (void)tickGroup;
}

void ActorComponent::OnDestroyed() {
    if (world) {
        Decommission();
    } else {
        // Never began: no tick to remove, but the owner must not keep listing it.
        LeaveOwner();
    }
}

void ActorComponent::Decommission() {
    UnregisterTickFunc();
    LeaveOwner();
    if (detachAtRuntime && HasSceneObject()) {
        // No longer below the actor, so the actor's destruction would not take it along.
        Engine::Destroy(GetSceneObject());
    }
}

void ActorComponent::LeaveOwner() {
    // Must be set before the actor is told, as UnregisterComponent warns about and destroys a
    // component that is not already being destroyed.
    isBeingDestroyed = true;
    if (Actor* actor = owner.TryGet()) {
        actor->UnregisterComponent(*this);
    }
}

} // namespace Ovreline::Core::Components
