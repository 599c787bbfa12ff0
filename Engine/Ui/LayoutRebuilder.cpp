#include "Engine/Ui/LayoutRebuilder.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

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

void LayoutRebuilder::RebuildImmediate(RectTransform& root) {
    Lay(root);
    Lay(root);
}

} // namespace Engine
