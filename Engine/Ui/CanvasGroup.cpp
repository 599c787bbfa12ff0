/*
 * Folds the canvas groups on an object and its ancestors into one effect of alpha, interactability
 * and raycast blocking. At gathers the ancestors from the bottom up, then applies them from the
 * top down, handing each result to the next level. Changes to a group are assigned through
 * UiRevision, and a new group is announced to RectTransform, whose stored group lists At reads.
 */
#include "Engine/Ui/CanvasGroup.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiRevision.h"

#include <algorithm>
#include <vector>

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    UiRevision::Assign(*this, alpha, std::clamp(value, 0.0f, 1.0f));
}

CanvasGroup::Effect CanvasGroup::Apply(const SceneObject& object, Effect inherited) {
    return Apply(object.GetComponents<CanvasGroup>(), inherited);
}

CanvasGroup::Effect CanvasGroup::Apply(const std::vector<Ref<CanvasGroup>>& groups, Effect inherited) {
    for (const auto& group : groups) {
        if (!group || !group->IsEnabled()) {
            continue;
        }
        if (group->ignoreParentGroups) {
            // Also discards earlier groups on the same object. With 0.5 inherited and an own alpha
            // of 0.4, the result is 0.4 instead of 0.2.
            inherited = {};
        }
        inherited.alpha *= group->alpha;
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::At(const SceneObject& object) {
    // Up through the rectangles (their groups are known), then through whatever lies above them.
    std::vector<const std::vector<Ref<CanvasGroup>>*> known;
    const SceneObject* above = &object;
    for (auto rect = RectTransform::Of(object); rect; rect = rect->GetParentRect()) {
        known.push_back(&rect->GetParts().groups);
        above = rect->GetSceneObject().GetParentPointer();
    }
    std::vector<const SceneObject*> rest;
    for (const SceneObject* at = above; at != nullptr; at = at->GetParentPointer()) {
        rest.push_back(at);
    }
    // The order matters: a group that ignores its parents must drop only what was gathered above
    // it.
    Effect effect;
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
        effect = Apply(**it, effect);
    }
    for (auto it = known.rbegin(); it != known.rend(); ++it) {
        effect = Apply(**it, effect);
    }
    return effect;
}

void CanvasGroup::OnCreated() {
    RectTransform::ComponentsChanged(GetSceneObject());
}

} // namespace Engine
