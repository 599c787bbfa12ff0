#pragma once

#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiFactory.h"

#include <string>
#include <string_view>

// The pieces the hangar's tiles and the aircraft modals share.

namespace Content::Templates::Ui {

/// A one-line label placed by its anchor (see Place), centred unless told.
Engine::Ref<Engine::Label> HangarLabel(Engine::SceneObject& parent, const std::string& name, std::string_view text,
                                       float fontSize, Engine::FontFace face, Engine::Color color, Engine::Vec2 anchor,
                                       Engine::Vec2 position, Engine::Vec2 size,
                                       Engine::Alignment alignment = Engine::Alignment::Center);

/// A vector drawing of the content, kept in proportion.
Engine::Ref<Engine::Image> HangarPicture(Engine::SceneObject& parent, const std::string& name, std::string_view sprite,
                                         Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size);

/// A button placed by its anchor.
Engine::Ref<Engine::Button> HangarButton(Engine::SceneObject& parent, const std::string& name, std::string_view term,
                                         Engine::ButtonStyle style, Engine::Vec2 anchor, Engine::Vec2 position,
                                         Engine::Vec2 size);

/// A bar showing a value: a slider that takes no press and has no handle.
Engine::Ref<Engine::Slider> HangarBar(Engine::SceneObject& parent, const std::string& name, Engine::Vec2 anchor,
                                      Engine::Vec2 position, Engine::Vec2 size);

/// A full-screen modal: a canvas, the dimmed backdrop and the white panel of `size` in its middle, returned.
Engine::Ref<Engine::Image> BuildModalFrame(Engine::SceneObject& parent, const std::string& name, Engine::Vec2 size);

} // namespace Content::Templates::Ui
