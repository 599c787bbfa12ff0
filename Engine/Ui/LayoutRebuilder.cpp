#include "Engine/Ui/LayoutRebuilder.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiRevision.h"

namespace Engine {

namespace {

void Lay(RectTransform& rect) {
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
        if (child) {
            Lay(*child);
        }
    }
}

} // namespace

bool LayoutRebuilder::RebuildImmediate(RectTransform& root) {
    // A second pass takes in what the first changed (a fitted size its parent's layout uses); a first pass
    // that moved nothing leaves the second nothing to do.
    std::uint64_t before = UiRevision::Current();
    Lay(root);
    if (UiRevision::Current() == before) {
        return true;
    }
    before = UiRevision::Current();
    Lay(root);
    return UiRevision::Current() == before;
}

} // namespace Engine
