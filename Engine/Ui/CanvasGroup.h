#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Ui/UiRevision.h"

#include <vector>

namespace Engine {

class SceneObject;

/// Fades, locks or lets pointers through a whole part of the UI: its object and everything below. Groups
/// multiply down the hierarchy (alpha) or all must allow (interactable, blocks raycasts), up to a group that
/// ignores its parents. A non-interactable group still catches pointers, so nothing beneath it is pressed; a
/// group that does not block raycasts lets them through to what lies below. Disabled groups count for nothing.
class CanvasGroup final : public Component {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { UiRevision::Assign(*this, interactable, value); }
    bool GetBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { UiRevision::Assign(*this, blocksRaycasts, value); }
    bool GetIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { UiRevision::Assign(*this, ignoreParentGroups, value); }

    /// What the groups at and above `object` allow.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect At(const SceneObject& object);
    /// This object's own enabled groups folded into `inherited` (what its parent gets).
    static Effect Apply(const SceneObject& object, Effect inherited);
    static Effect Apply(const std::vector<Ref<CanvasGroup>>& groups, Effect inherited);

    void OnCreated() override;

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace Engine
