/*
 * Works out what a rectangle asks of the layout around it, from the component parts its
 * RectTransform keeps. A disabled component counts as missing throughout, so switching a
 * LayoutElement off drops its preferred size, its weights and its wish to be ignored together.
 */
#include "Engine/Ui/LayoutElement.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {

template <class T>
T* Enabled(const Ref<T>& component) {
    return component && component->IsEnabled() ? component.Get() : nullptr;
}

} // namespace

Vec2 LayoutElement::PreferredSizeOf(const RectTransform& rect) {
    const RectTransform::Parts& parts = rect.GetParts();
    Vec2 size;
    // An enabled group wins over a label on the same object.
    if (auto* group = Enabled(parts.layoutGroup)) {
        size = group->GetPreferredSize();
    } else if (auto* label = Enabled(parts.label)) {
        size = label->GetPreferredSize();
    }
    // Each axis is overridden by itself: {120, -1} over a label that wants {80, 20} gives {120,
    // 20}.
    if (auto* element = Enabled(parts.element)) {
        if (element->preferred.x >= 0) {
            size.x = element->preferred.x;
        }
        if (element->preferred.y >= 0) {
            size.y = element->preferred.y;
        }
    }
    return size;
}

Vec2 LayoutElement::FlexibleOf(const RectTransform& rect) {
    auto* element = Enabled(rect.GetParts().element);
    return element != nullptr ? element->flexible : Vec2{-1, -1};
}

bool LayoutElement::TakesPart(const RectTransform& rect) {
    if (!rect.GetSceneObject().IsActiveSelf() || !rect.IsEnabled()) {
        return false;
    }
    auto* element = Enabled(rect.GetParts().element);
    return element == nullptr || !element->ignoreLayout;
}

void LayoutElement::OnCreated() {
    // Without this the RectTransform could go on using a parts list made before this element
    // existed.
    RectTransform::ComponentsChanged(GetSceneObject());
}

} // namespace Engine
