#include "Engine/Ui/UiRevision.h"

#include "Engine/Scene/SceneObject.h"

namespace Engine::UiRevision {

std::uint64_t Current() {
    return SceneObject::WatchedRevision();
}

void Bump() {
    SceneObject::NoteWatchedChange();
}

} // namespace Engine::UiRevision
