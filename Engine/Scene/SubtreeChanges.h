#pragma once

#include <cstdint>

namespace Engine {

class SceneObject;

/// Engine-internal, for whoever keeps what it gathered from a subtree (an actor its components): every change to the
/// components or children anywhere below an object (one added or destroyed, an object moved in or out, renamed)
/// stamps the object and its ancestors with the current revision. What was gathered after reading SubtreeRevision()
/// still holds while the subtree's stamp is no later.
std::uint64_t SubtreeChangeAt(const SceneObject& object);
std::uint64_t SubtreeRevision();
/// Stamps `changed` and its ancestors.
void NoteSubtreeChange(const SceneObject& changed);

} // namespace Engine
