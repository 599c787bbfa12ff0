#pragma once

#include "Engine/Scene/SceneObject.h"

namespace Source::Tools {

/// The component of an object (a screen spawned by template) that answers the interface I; null when none does, or
/// without the object.
template <class I>
I* InterfaceOf(const Engine::Ref<Engine::SceneObject>& object) {
    if (!object) {
        return nullptr;
    }
    for (const auto& component : object->GetAllComponents()) {
        if (auto* match = dynamic_cast<I*>(component.Get())) {
            return match;
        }
    }
    return nullptr;
}

} // namespace Source::Tools
