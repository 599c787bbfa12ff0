#pragma once

#include <cstdint>

namespace Engine::UiRevision {

/// Grows with every change to what the UI lays out or draws: placements, transforms, activity and components
/// of UI objects, and every setter of a UI component that changes its look or layout. Equal values mean a UI
/// that looks and lies as it did, so what was worked out from it may be kept.
std::uint64_t Current();
void Bump();

/// Assigns `value` to `field`, counting a change only when it differs.
template <class T>
void Assign(T& field, const T& value) {
    if (!(field == value)) {
        field = value;
        Bump();
    }
}

} // namespace Engine::UiRevision
