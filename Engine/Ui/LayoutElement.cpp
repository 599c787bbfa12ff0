#include "Engine/Ui/LayoutElement.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {

template <class T>
Ref<T> Enabled(const SceneObject& object) {
    auto found = object.GetComponent<T>();
    return found && found->IsEnabled() ? found : Ref<T>();
}

} // namespace

Vec2 LayoutElement::PreferredSizeOf(const RectTransform& rect) {
    const SceneObject& object = rect.GetSceneObject();
    Vec2 size;
    if (auto group = Enabled<LayoutGroup>(object)) {
        size = group->GetPreferredSize();
    } else if (auto label = Enabled<Label>(object)) {
        size = label->GetPreferredSize();
    }
    if (auto element = Enabled<LayoutElement>(object)) {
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
    auto element = Enabled<LayoutElement>(rect.GetSceneObject());
    return element ? element->flexible : Vec2{-1, -1};
}

bool LayoutElement::TakesPart(const RectTransform& rect) {
    const SceneObject& object = rect.GetSceneObject();
    if (!object.IsActiveSelf() || !rect.IsEnabled()) {
        return false;
    }
    auto element = Enabled<LayoutElement>(object);
    return !element || !element->ignoreLayout;
}

} // namespace Engine
