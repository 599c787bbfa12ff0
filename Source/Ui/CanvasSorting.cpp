/*
 * Lifts an object's own canvas one sorting order above the canvas that encloses it, leaving it
 * unchanged when either is missing.
 */
#include "Source/Ui/CanvasSorting.h"

#include "Engine/Scene/SceneObject.h"

namespace Source::Ui {

Engine::Ref<Engine::Canvas> SortAboveEnclosingCanvas(const Engine::Component& component) {
    const Engine::SceneObject& object = component.GetSceneObject();
    auto own = object.GetComponent<Engine::Canvas>();
    auto parent = object.GetParent();
    auto enclosing = parent ? parent->GetComponentInParent<Engine::Canvas>() : Engine::Ref<Engine::Canvas>();
    if (own && enclosing) {
        own->SetOverrideSorting(true);
        // An enclosing order of 4 gives 5 here.
        own->SetSortingOrder(enclosing->GetSortingOrder() + 1);
    }
    return own;
}

} // namespace Source::Ui
