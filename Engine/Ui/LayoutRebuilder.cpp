#include "Engine/Ui/LayoutRebuilder.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {

void Lay(RectTransform& rect) {
    SceneObject& object = rect.GetSceneObject();
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (auto fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled()) {
        fitter->Fit();
    }
    if (auto group = object.GetComponent<LayoutGroup>(); group && group->IsEnabled()) {
        group->PlaceChildren();
    }
    for (const auto& child : object.GetChildren()) {
        if (auto childRect = child->GetComponent<RectTransform>()) {
            Lay(*childRect);
        }
    }
}

} // namespace

void LayoutRebuilder::RebuildImmediate(RectTransform& root) {
    Lay(root);
    Lay(root);
}

} // namespace Engine
