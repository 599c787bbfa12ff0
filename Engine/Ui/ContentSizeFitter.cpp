/*
 * Resizes a rectangle to its content's preferred size on the axes that ask for it, and reports the
 * component change on creation.
 */
#include "Engine/Ui/ContentSizeFitter.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Fit() {
    auto rect = RectTransform::Of(GetSceneObject());
    if (!rect) {
        return;
    }
    if (horizontalFit == FitMode::PreferredSize) {
        rect->SetSize({LayoutElement::PreferredSizeOf(*rect).x, rect->GetSize().y});
    }
    // Asked again after the width is set, because the preferred height may depend on it.
    if (verticalFit == FitMode::PreferredSize) {
        rect->SetSize({rect->GetSize().x, LayoutElement::PreferredSizeOf(*rect).y});
    }
}

void ContentSizeFitter::OnCreated() {
    RectTransform::ComponentsChanged(GetSceneObject());
}

} // namespace Engine
