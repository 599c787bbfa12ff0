#pragma once

#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"

#include <string>
#include <string_view>

// The pieces the first-run screens share: one centred panel under the heading, with a wrapped message.

namespace Content::Templates::Ui {

/// Fits under the heading in both orientations (the portrait state area is 1080 wide, 1532 tall).
inline constexpr Engine::Vec2 FirstRunPanelSize{960, 470};

inline Engine::Ref<Engine::Image> BuildFirstRunPanel(Engine::SceneObject& state) {
    auto panel = Engine::UiFactory::CreatePanel(state, "Panel", FirstRunPanelSize);
    Place(*Engine::RectTransform::Of(panel->GetSceneObject()), {0.5f, 0.5f}, {0, -50}, FirstRunPanelSize);
    return panel;
}

/// A wrapped, centred message across the panel's top, `height` tall.
inline Engine::Ref<Engine::Label> BuildFirstRunMessage(Engine::SceneObject& panel, const std::string& name,
                                                       std::string_view term, float height = 150,
                                                       float fontSize = Engine::UiLook::BodySize) {
    const float width = FirstRunPanelSize.x - 2 * Engine::UiLook::PanelPadding;
    auto label = Engine::UiFactory::CreateLabel(panel, name, Translate(term), fontSize, Engine::FontFace::Sans,
                                                Engine::UiLook::TextDark, {width, height});
    label->SetAlignment(Engine::Alignment::Center);
    label->SetWrap(true);
    Place(*Engine::RectTransform::Of(label->GetSceneObject()), {0.5f, 1}, {0, -Engine::UiLook::PanelPadding},
          {width, height});
    return label;
}

/// A button of `width` at `position` from the panel's bottom centre; its label a size smaller when the words are
/// long.
inline Engine::Ref<Engine::Button> BuildFirstRunButton(Engine::SceneObject& panel, const std::string& name,
                                                       std::string_view term, Engine::ButtonStyle style,
                                                       Engine::Vec2 position, float width = 380,
                                                       float fontSize = Engine::UiLook::ButtonTextSize) {
    auto button =
        Engine::UiFactory::CreateButton(panel, name, Translate(term), style, {width, Engine::UiLook::ButtonHeight});
    Place(*Engine::RectTransform::Of(button->GetSceneObject()), {0.5f, 0}, position,
          {width, Engine::UiLook::ButtonHeight});
    if (auto label = button->GetSceneObject().Find("Label")) {
        if (auto text = label->GetComponent<Engine::Label>()) {
            text->SetFontSize(fontSize);
        }
    }
    return button;
}

} // namespace Content::Templates::Ui
