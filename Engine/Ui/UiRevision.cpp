/*
 * Keeps the UI's change counts in SceneObject's watched-change counters and joins an object's own
 * count with the one for the whole UI.
 */
#include "Engine/Ui/UiRevision.h"

#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Engine::UiRevision {

std::uint64_t Current() {
    return SceneObject::WatchedRevision();
}

void Bump() {
    SceneObject::NoteWatchedChange();
}

void Bump(const Component& changed) {
    // A component without an object has no place in the tree, so its change counts for the whole
    // UI.
    if (changed.HasSceneObject()) {
        SceneObject::NoteWatchedChange(changed.GetSceneObject());
    } else {
        Bump();
    }
}

std::uint64_t ChangedAt(const SceneObject& object) {
    return std::max(object.GetWatchedChangeAt(), SceneObject::WatchedChangeEverywhereAt());
}

std::uint64_t ChangedBelow(const SceneObject& object) {
    return std::max(object.GetWatchedSubtreeChangeAt(), SceneObject::WatchedChangeEverywhereAt());
}

} // namespace Engine::UiRevision
