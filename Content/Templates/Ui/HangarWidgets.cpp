/*
 * Creates the hangar's labels, pictures, buttons and bars, each in the same way: UiFactory makes
 * the object under the given parent, a few settings are fixed, and Place anchors it. The modal
 * frame differs, since it stretches over its parent and holds a backdrop with a panel above it.
 * Callers keep the returned reference to wire it into their own components.
 */
#include "Content/Templates/Ui/HangarWidgets.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;

Engine::Ref<Engine::Label> HangarLabel(Engine::SceneObject& parent, const std::string& name, std::string_view text,
                                       float fontSize, Engine::FontFace face, Engine::Color color, Engine::Vec2 anchor,
                                       Engine::Vec2 position, Engine::Vec2 size, Engine::Alignment alignment) {
    auto label = UiFactory::CreateLabel(parent, name, text, fontSize, face, color, size);
    label->SetAlignment(alignment);
    label->SetWrap(false);
    Place(*Engine::RectTransform::Of(label->GetSceneObject()), anchor, position, size);
    return label;
}

Engine::Ref<Engine::Image> HangarPicture(Engine::SceneObject& parent, const std::string& name, std::string_view sprite,
                                         Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size) {
    auto rect = UiFactory::CreateRect(parent, name, size);
    auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(sprite));
    image->SetPreserveAspect(true);
    // Pictures let presses through, so one laid on a button, like the country button's image, does
    // not take the press from it.
    image->SetRaycastTarget(false);
    Place(*rect, anchor, position, size);
    return image;
}

Engine::Ref<Engine::Button> HangarButton(Engine::SceneObject& parent, const std::string& name, std::string_view term,
                                         Engine::ButtonStyle style, Engine::Vec2 anchor, Engine::Vec2 position,
                                         Engine::Vec2 size) {
    // The term is translated here, so callers pass the key, whereas HangarLabel shows its text as
    // given.
    auto button = UiFactory::CreateButton(parent, name, Translate(term), style, size);
    Place(*Engine::RectTransform::Of(button->GetSceneObject()), anchor, position, size);
    return button;
}

Engine::Ref<Engine::Slider> HangarBar(Engine::SceneObject& parent, const std::string& name, Engine::Vec2 anchor,
                                      Engine::Vec2 position, Engine::Vec2 size) {
    auto bar = UiFactory::CreateSlider(parent, name, size);
    bar->SetInteractable(false);
    Place(*Engine::RectTransform::Of(bar->GetSceneObject()), anchor, position, size);
    for (const auto& child : bar->GetSceneObject().GetComponentsInChildren<Engine::RectTransform>(true)) {
        // The handle is found by its object name and hidden, not removed, so the slider keeps its
        // full set of parts.
        if (child->GetSceneObject().GetName() == "Handle") {
            child->GetSceneObject().SetActive(false);
        }
    }
    return bar;
}

Engine::Ref<Engine::Image> BuildModalFrame(Engine::SceneObject& parent, const std::string& name, Engine::Vec2 size) {
    auto rect = UiFactory::CreateRect(parent, name, {});
    rect->Stretch();
    Engine::SceneObject& object = rect->GetSceneObject();
    object.AddComponent<Engine::Canvas>();
    UiFactory::CreateBackdrop(object);
    // The panel is returned, not the frame. Callers that need the full-screen object, to put the
    // modal's component on it, go one step up with GetParent().
    return UiFactory::CreatePanel(object, "Panel", size);
}

} // namespace Content::Templates::Ui
