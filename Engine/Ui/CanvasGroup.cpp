#include "Engine/Ui/CanvasGroup.h"

#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::Apply(const SceneObject& object, Effect inherited) {
    for (const auto& group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) {
            continue;
        }
        if (group->ignoreParentGroups) {
            inherited = {};
        }
        inherited.alpha *= group->alpha;
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::At(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParentPointer()) {
        chain.push_back(at);
    }
    Effect effect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        effect = Apply(**it, effect);
    }
    return effect;
}

} // namespace Engine
