#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"

namespace Source::Ui::MainMenu {

/// A marker on the menu's country map.
class MapIndicator {
public:
    Engine::Ref<Engine::SceneObject> indicatorObject;

    void EnableIndicator(bool enable) const {
        if (indicatorObject) {
            indicatorObject->SetActive(enable);
        }
    }
    /// Onto the target's world position.
    void PositionTo(const Engine::SceneObject& target) const {
        if (indicatorObject) {
            indicatorObject->SetPosition(target.GetPosition());
        }
    }
    bool IsShown() const { return indicatorObject && indicatorObject->IsActiveSelf(); }
};

} // namespace Source::Ui::MainMenu
