#include "Engine/Ui/LayoutRebuilder.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiRevision.h"

namespace Engine {

namespace {

/// Lays `rect` and what lies below it out, passing by every child in which nothing changed after `since`
/// (0: none passed by): its layout follows from its own subtree and rectangle alone, and a parent that moves
/// or resizes it stamps it changed.
void Lay(RectTransform& rect, std::uint64_t since) {
    if (!rect.GetSceneObject().IsActiveInHierarchy()) {
        return;
    }
    const RectTransform::Parts& parts = rect.GetParts();
    if (parts.fitter && parts.fitter->IsEnabled()) {
        parts.fitter->Fit();
    }
    if (parts.layoutGroup && parts.layoutGroup->IsEnabled()) {
        parts.layoutGroup->PlaceChildren();
    }
    for (const auto& child : rect.GetChildRects()) {
        if (child && (since == 0 || UiRevision::ChangedBelow(child->GetSceneObject()) > since)) {
            Lay(*child, since);
        }
    }
}

} // namespace

bool LayoutRebuilder::RebuildImmediate(RectTransform& root) {
    return RebuildChanged(root, 0);
}

bool LayoutRebuilder::RebuildChanged(RectTransform& root, std::uint64_t since) {
    // A second pass takes in what the first changed (a fitted size its parent's layout uses); a first pass
    // that moved nothing leaves the second nothing to do.
    std::uint64_t before = UiRevision::Current();
    Lay(root, since);
    if (UiRevision::Current() == before) {
        return true;
    }
    std::uint64_t first = before;
    before = UiRevision::Current();
    Lay(root, since == 0 ? 0 : first);
    return UiRevision::Current() == before;
}

} // namespace Engine
