/*
 * Drives a component from creation through activation to destruction. The flags `enabled`,
 * `created` and `activated` hold its state, and changes to it pass through RefreshActivation,
 * which compares the wanted state with the one last delivered. Destruction has two stages:
 * MarkDestroyed takes the component off the frame loop's lists, and CarryOutDestruction later
 * delivers the last callbacks and parts it from its owner.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Shield.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/SubtreeChanges.h"

#include <fmt/format.h>

namespace Engine {

Component::~Component() {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->Loop().Untrack(*this);
    }
}

SceneObject& Component::GetSceneObject() const {
    if (owner == nullptr) {
        throw EngineError(fmt::format("the {} '{}' no longer belongs to a scene object (it was destroyed)",
                                      GetTypeName(), GetName()));
    }
    return *owner;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    RefreshActivation();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && created && !IsDestroyed() && owner != nullptr && owner->IsActiveInHierarchy();
}

void Component::RefreshActivation() {
    if (IsDestroyed()) {
        return; // the destruction delivers OnDeactivated
    }
    bool live = IsActiveAndEnabled();
    if (live == activated) {
        return;
    }
    // Stored before the callback runs, so an OnActivated that disables its own component gets a
    // matching OnDeactivated from the nested call.
    activated = live;
    if (owner != nullptr && owner->IsWatched()) {
        SceneObject::NoteWatchedChange(*owner);
    }
    if (live) {
        Shield("OnActivated", this, [this] { OnActivated(); });
        // A component that has started is not queued again when it is re-enabled.
        if (!started) {
            Runtime::Current().Loop().QueueStart(*this);
        }
    } else {
        Shield("OnDeactivated", this, [this] { OnDeactivated(); });
    }
}

void Component::RunCreated() {
    if (created || IsDestroyed()) {
        return;
    }
    // Set before the callback, so a nested call returns early and OnCreated may already enable or
    // disable the component.
    created = true;
    Shield("OnCreated", this, [this] { OnCreated(); });
    RefreshActivation();
}

// Leaves `activated` as it is, so DeliverFinalDeactivation can still tell whether an OnDeactivated
// is owed.
void Component::MarkDestroyed() {
    Object::MarkDestroyed();
    if (owner != nullptr) {
        NoteSubtreeChange(*owner);
    }
    if (owner != nullptr && owner->IsWatched()) {
        SceneObject::NoteWatchedChange(*owner);
    }
    // Off the frame's lists at once (it takes no more of their callbacks): the frame's walks pass its empty
    // place by without reading it, which a scene of many objects destroyed together pays for in cache misses.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->Loop().Untrack(*this);
    }
}

void Component::DeliverFinalDeactivation() {
    if (activated) {
        activated = false;
        Shield("OnDeactivated", this, [this] { OnDeactivated(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed()) {
        throw EngineError(
            fmt::format("cannot start a routine on the {} '{}': it is destroyed", GetTypeName(), GetName()));
    }
    // The host is made on first use, so the component is handed to the loop's routine tracking
    // just once.
    if (routines == nullptr) {
        routines = std::make_unique<RoutineHost>();
        Runtime::Current().Loop().TrackRoutines(*this);
    }
    return routines->Start(std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (routines != nullptr) {
        routines->Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (routines != nullptr) {
        routines->StopAll();
    }
}

bool Component::IsRoutineRunning(const RoutineHandle& handle) const {
    return routines != nullptr && routines->IsRunning(handle);
}

void Component::DeliverDestroyed() {
    // A component destroyed before RunCreated skips this step, but its routines and loop entries
    // are still cleared.
    if (created) {
        Object::CarryOutDestruction();
    }
    StopAllRoutines();
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->Loop().Untrack(*this);
    }
}

void Component::CarryOutDestruction() {
    // Deactivation comes first, and the owner is let go last, so GetSceneObject still works inside
    // both callbacks.
    DeliverFinalDeactivation();
    DeliverDestroyed();
    if (owner != nullptr) {
        owner->ReleaseComponent(*this);
        owner = nullptr;
    }
}

} // namespace Engine
