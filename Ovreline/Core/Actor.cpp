#include "Ovreline/Core/Actor.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/SubtreeChanges.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/World.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Ovreline::Core {

using Components::ActorComponent;

namespace {

struct Gathered {
    /// The subtree revision read by the walk that last found the list in its order; 0: not since it changed.
    std::uint64_t heldAt = 0;
    /// Set by a nested actor whose list did not hold: this top must walk.
    bool walkAsked = false;
};

// Beside the actors rather than in them: only resets read it. Never destroyed, as actors may outlive statics.
std::unordered_map<const Actor*, Gathered>& GatheredLists() {
    static auto* lists = new std::unordered_map<const Actor*, Gathered>();
    return *lists;
}

Gathered& GatheredOf(const Actor& actor) {
    return GatheredLists()[&actor];
}

void ListChanged(const Actor& actor) {
    const auto at = GatheredLists().find(&actor);
    if (at != GatheredLists().end()) {
        at->second.heldAt = 0;
    }
}

bool ListHolds(const Actor& actor, const Gathered& gathered) {
    return gathered.heldAt != 0 && Engine::SubtreeChangeAt(actor.GetSceneObject()) <= gathered.heldAt;
}

// The actor components of `object` and below in walk order, and the actors met, passing by each subtree whose
// first actor's list holds: everything there is registered with its nearest actor already, none of it with an actor
// above, and a walk through it would leave every list there as it is.
void GatherBelow(const Engine::SceneObject& object, const Engine::SceneObject& top,
                 std::vector<Engine::Ref<ActorComponent>>& parts, std::vector<Engine::Ref<Actor>>& actors) {
    if (auto actor = object.GetComponent<Actor>()) {
        if (&object != &top && ListHolds(*actor, GatheredOf(*actor))) {
            return;
        }
        for (auto& each : object.GetComponents<Actor>()) {
            actors.push_back(std::move(each));
        }
    }
    for (auto& part : object.GetComponents<ActorComponent>()) {
        parts.push_back(std::move(part));
    }
    for (const auto& child : object.GetChildren()) {
        GatherBelow(*child, top, parts, actors);
    }
}

// Registers every actor component below `top` with its nearest actor, and notes for each actor met whether its
// list came out exactly in the walk's order: such a list is what another walk would make of it again, for as long
// as its subtree stays as it is.
void CollectBelow(Actor& top) {
    struct Met {
        std::size_t cursor = 0;
        bool inOrder = true;
    };
    const std::uint64_t revision = Engine::SubtreeRevision();
    std::vector<Engine::Ref<ActorComponent>> parts;
    std::vector<Engine::Ref<Actor>> actors;
    GatherBelow(top.GetSceneObject(), top.GetSceneObject(), parts, actors);
    std::unordered_map<const Actor*, Met> met;
    for (const auto& ref : parts) {
        ActorComponent* part = ref.TryGet();
        if (part == nullptr) {
            continue;
        }
        part->EnsureIntegrity(true, false);
        if (Actor* owner = part->Owner().TryGet()) {
            Met& at = met[owner];
            const auto& list = owner->RegisteredComponents();
            at.inOrder = at.inOrder && at.cursor < list.size() && list[at.cursor].TryGet() == part;
            ++at.cursor;
            if (at.cursor == 1) {
                actors.emplace_back(*owner);
            }
        }
    }
    for (const auto& ref : actors) {
        if (const Actor* actor = ref.TryGet()) {
            const auto at = met.find(actor);
            const bool inOrder = at == met.end()
                                     ? actor->RegisteredComponents().empty()
                                     : at->second.inOrder && at->second.cursor == actor->RegisteredComponents().size();
            GatheredOf(*actor).heldAt = inOrder ? revision : 0;
        }
    }
}

} // namespace

Actor::Actor() = default;

Actor::~Actor() {
    GatheredLists().erase(this);
}

void Actor::OnCreated() {
    Reset();
}

// A nested actor's reset asks its top actor to collect again: each actor component below it registers with its
// nearest actor, and every list along the way is gathered anew. A list is kept instead while a whole walk would
// make it again: nothing was added to, taken from or moved within its actor's subtree, and nothing registered
// with it or left it, since a walk found it in the walk's own order; and the walk passes by such subtrees. Builders
// reset every nested actor of a tree in turn, and screens spawn their rows one by one under one top actor: each
// would otherwise walk the whole tree again.
void Actor::Reset() {
    Engine::Ref<Actor> above;
    if (Engine::SceneObject* parentObject = GetSceneObject().GetParentPointer()) {
        above = parentObject->GetComponentInParent<Actor>(false);
    }
    Gathered& mine = GatheredOf(*this);
    const bool holds = !mine.walkAsked && ListHolds(*this, mine);
    mine.walkAsked = false;
    if (above && above.Get() != this) {
        parentActor = above;
        if (!holds) {
            registeredComponents.clear();
            mine.heldAt = 0;
            GatheredOf(*above).walkAsked = true;
        }
        above->Reset();
        return;
    }
    parentActor = nullptr;
    if (!holds) {
        registeredComponents.clear();
        CollectBelow(*this);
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
    ListChanged(*this);
    if (hasBegunPlaying && world) {
        world->ScheduleBeginPlay(component);
    }
}

void Actor::UnregisterComponent(ActorComponent& component) {
    auto at =
        std::find(registeredComponents.begin(), registeredComponents.end(), Engine::Ref<ActorComponent>(component));
    if (at != registeredComponents.end()) {
        registeredComponents.erase(at);
        ListChanged(*this);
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
