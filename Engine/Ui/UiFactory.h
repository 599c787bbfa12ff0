#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiIcons.h"
#include "Engine/Ui/UiLook.h"

#include <string>
#include <string_view>

namespace Engine {

class Button;
class Canvas;
class Image;
class InputField;
class Label;
class RectTransform;
class SceneObject;
class ScrollView;
class Toggle;

/// The colour of a button: its face, its label and its darker edge follow from it.
enum class ButtonStyle { Primary, Positive, Warning, Danger, Neutral };

/// Builds the controls, wired and dressed in the interface's look (UiLook), the way screens and cockpit
/// templates put them together. Sizes are reference units; each control comes centred in its parent, to be
/// anchored and moved by the caller. The parts a caller may want later are children with fixed names:
/// "Label" (buttons, toggles), "Background", "Fill", "Handle" (sliders), "Checkmark" (toggles), "Text" and
/// "Placeholder" (input fields), "Viewport" and "Content" (scroll views).
class UiFactory {
public:
    /// A root canvas over the screen, scaled to the reference resolution (1920x1080, turned in portrait).
    static Ref<Canvas> CreateCanvas(std::string name, int sortingOrder = 0, const Ref<SceneObject>& parent = nullptr);
    /// An empty UI object.
    static Ref<RectTransform> CreateRect(SceneObject& parent, std::string name, Vec2 size = {100, 100});
    /// Stretched over its parent, dimming what lies below and catching every press: a modal's backdrop.
    static Ref<Image> CreateBackdrop(SceneObject& parent, std::string name = "Backdrop");
    /// A white rounded panel with a soft shadow.
    static Ref<Image> CreatePanel(SceneObject& parent, std::string name, Vec2 size);
    static Ref<Label> CreateLabel(SceneObject& parent, std::string name, std::string_view text,
                                  float fontSize = UiLook::BodySize, FontFace face = FontFace::Sans,
                                  Color color = UiLook::TextDark, Vec2 size = {480, 0});
    /// One of our icons, keeping its proportions in a square of `size`.
    static Ref<Image> CreateIcon(SceneObject& parent, std::string name, UiIcon icon, float size,
                                 Color tint = Color::White());
    /// A pill of the style's colour on its darker edge, with a bold label.
    static Ref<Button> CreateButton(SceneObject& parent, std::string name, std::string_view text,
                                    ButtonStyle style = ButtonStyle::Primary, Vec2 size = {380, UiLook::ButtonHeight});
    /// A round button holding an icon (close, back, settings).
    static Ref<Button> CreateIconButton(SceneObject& parent, std::string name, UiIcon icon,
                                        ButtonStyle style = ButtonStyle::Neutral, float size = 88);
    /// A tick box with its label to the right.
    static Ref<Toggle> CreateToggle(SceneObject& parent, std::string name, std::string_view text, bool on = false,
                                    Vec2 size = {480, 72});
    /// A track with a fill and a round handle, along the direction (vertical ones take `size` turned).
    static Ref<Slider> CreateSlider(SceneObject& parent, std::string name, Vec2 size = {480, 56},
                                    SliderDirection direction = SliderDirection::LeftToRight);
    static Ref<InputField> CreateInputField(SceneObject& parent, std::string name, std::string_view placeholder,
                                            Vec2 size = {600, UiLook::ButtonHeight});
    /// A masked view whose content lists its children one below another (or beside, when not vertical) and
    /// grows with them.
    static Ref<ScrollView> CreateScrollView(SceneObject& parent, std::string name, Vec2 size, bool vertical = true);

    static Color FaceColor(ButtonStyle style);
    static Color TextColor(ButtonStyle style);
};

} // namespace Engine
