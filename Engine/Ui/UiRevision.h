#pragma once

#include <cstdint>

namespace Engine {
class Component;
class SceneObject;
} // namespace Engine

namespace Engine::UiRevision {

/// Grows with every change to what the UI lays out or draws: placements, transforms, activity and components
/// of UI objects, and every setter of a UI component that changes its look or layout. Equal values mean a UI
/// that looks and lies as it did, so what was worked out from it may be kept.
std::uint64_t Current();
/// A change to the whole UI: nothing worked out from any part of it is kept.
void Bump();
/// A change to `changed`'s object: what was worked out from other parts of the UI is kept.
void Bump(const Component& changed);

/// The revision of the latest change to `object` itself, or to the whole UI.
std::uint64_t ChangedAt(const SceneObject& object);
/// The revision of the latest change to `object` or anything below it, or to the whole UI.
std::uint64_t ChangedBelow(const SceneObject& object);

/// Assigns `value` to `field`, counting a change to the whole UI only when it differs.
template <class T>
void Assign(T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        Bump();
    }
}

/// Assigns `value` to `field` of `owner`, counting a change to its object only when it differs.
template <class T>
void Assign(const Component& owner, T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        Bump(owner);
    }
}

} // namespace Engine::UiRevision
