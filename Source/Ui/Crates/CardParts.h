#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"

#include <string>

namespace Source::Ui::Crates {

/// The cards' optional pieces: each may be left out of a template.
inline void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

inline void SetText(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

} // namespace Source::Ui::Crates
