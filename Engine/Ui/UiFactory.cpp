/*
 * Builds ready-made controls as small trees of scene objects, with colours, radii and text sizes
 * taken from UiLook. The larger builders are put together from the smaller ones; a toggle, for
 * instance, is made of a box, an icon and a label. The toggle, slider, input field and scroll view
 * make their parts first and then hand them to the controlling component on the root, which is the
 * one returned. Many proportions derive from the size passed in, so changing that size scales the
 * parts with it.
 */
#include "Engine/Ui/UiFactory.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectMask.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/TextMetrics.h"
#include "Engine/Ui/Toggle.h"

namespace Engine {

namespace {

// With its rectangle at once: inside a template's builder the controls' creation callbacks, which would add it,
// run only after the whole copy is built.
Ref<SceneObject> Child(SceneObject& parent, std::string name) {
    auto child = SceneObject::Create(std::move(name), Ref<SceneObject>(&parent));
    child->AddComponent<RectTransform>();
    return child;
}

Ref<Image> Box(SceneObject& parent, std::string name, Vec2 size, Color color, float radius) {
    auto image = Child(parent, std::move(name))->AddComponent<Image>();
    image->GetRectTransform().SetSizeDelta(size);
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return image;
}

} // namespace

Color UiFactory::FaceColor(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Positive:
        return UiLook::Positive;
    case ButtonStyle::Warning:
        return UiLook::Warning;
    case ButtonStyle::Danger:
        return UiLook::Danger;
    case ButtonStyle::Neutral:
        return Color::White();
    case ButtonStyle::Primary:
        break;
    }
    // Primary leaves the switch to get here, and so would a value outside the enum.
    return UiLook::Primary;
}

Color UiFactory::TextColor(ButtonStyle style) {
    return style == ButtonStyle::Neutral ? UiLook::TextDark : UiLook::TextLight;
}

Ref<Canvas> UiFactory::CreateCanvas(std::string name, int sortingOrder, const Ref<SceneObject>& parent) {
    auto object = SceneObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasScaler>();
    auto canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

Ref<RectTransform> UiFactory::CreateRect(SceneObject& parent, std::string name, Vec2 size) {
    auto rect = RectTransform::Of(*Child(parent, std::move(name)));
    rect->SetSizeDelta(size);
    return rect;
}

Ref<Image> UiFactory::CreateBackdrop(SceneObject& parent, std::string name) {
    auto backdrop = Child(parent, std::move(name))->AddComponent<Image>();
    backdrop->GetRectTransform().Stretch();
    backdrop->SetColor(UiLook::Backdrop);
    return backdrop;
}

Ref<Image> UiFactory::CreatePanel(SceneObject& parent, std::string name, Vec2 size) {
    auto panel = Box(parent, std::move(name), size, UiLook::Panel, UiLook::PanelRadius);
    panel->SetShadow(ShadowStyle{});
    return panel;
}

Ref<Label> UiFactory::CreateLabel(SceneObject& parent, std::string name, std::string_view text, float fontSize,
                                  FontFace face, Color color, Vec2 size) {
    auto label = Child(parent, std::move(name))->AddComponent<Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetFace(face);
    label->SetColor(color);
    // A height of zero or less asks for one line of text in this face and size.
    if (size.y <= 0) {
        size.y = TextMetrics::LineHeight(face, fontSize);
    }
    label->GetRectTransform().SetSizeDelta(size);
    return label;
}

Ref<Image> UiFactory::CreateIcon(SceneObject& parent, std::string name, UiIcon icon, float size, Color tint) {
    auto image = Child(parent, std::move(name))->AddComponent<Image>();
    image->SetSprite(UiIcons::Get(icon));
    image->SetPreserveAspect(true);
    image->SetColor(tint);
    // The icon takes no presses itself, so they go to the control it decorates.
    image->SetRaycastTarget(false);
    image->GetRectTransform().SetSizeDelta({size, size});
    return image;
}

Ref<Button> UiFactory::CreateButton(SceneObject& parent, std::string name, std::string_view text, ButtonStyle style,
                                    Vec2 size) {
    Color face = FaceColor(style);
    // A radius of half the height makes the short sides full half circles.
    auto image = Box(parent, std::move(name), size, face, size.y * 0.5f);
    // The neutral face is white, so its edge is a fixed grey; the others darken their own face
    // colour.
    Color edge = style == ButtonStyle::Neutral ? Color::FromRgb(0xC9D1DB) : UiLook::Darker(face);
    image->SetBottomEdge(UiLook::ButtonEdge, edge);
    SceneObject& object = image->GetSceneObject();
    auto button = object.AddComponent<Button>();
    auto label = CreateLabel(object, "Label", text, UiLook::ButtonTextSize, FontFace::SansBold, TextColor(style));
    label->SetAlignment(Alignment::Center);
    label->SetWrap(false);
    // Fills the button but leaves 24 units free at the left and the right.
    label->GetRectTransform().Stretch({24, 0}, {24, 0});
    return button;
}

Ref<Button> UiFactory::CreateIconButton(SceneObject& parent, std::string name, UiIcon icon, ButtonStyle style,
                                        float size) {
    Color face = FaceColor(style);
    // Square with half its side as radius, so the button is a circle.
    auto image = Box(parent, std::move(name), {size, size}, face, size * 0.5f);
    Color edge = style == ButtonStyle::Neutral ? Color::FromRgb(0xC9D1DB) : UiLook::Darker(face);
    image->SetBottomEdge(UiLook::ButtonEdge * 0.75f, edge);
    SceneObject& object = image->GetSceneObject();
    auto button = object.AddComponent<Button>();
    CreateIcon(object, "Icon", icon, size * 0.46f, TextColor(style));
    return button;
}

Ref<Toggle> UiFactory::CreateToggle(SceneObject& parent, std::string name, std::string_view text, bool on, Vec2 size) {
    auto root = CreateRect(parent, std::move(name), size);
    SceneObject& object = root->GetSceneObject();
    // The parts follow from the row's height: 50 gives a box of 45 and a tick of 27.9.
    float box = size.y * 0.9f;
    auto background = Box(object, "Background", {box, box}, UiLook::Well, box * 0.26f);
    background->GetRectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    // Anchored at the middle of the row's left side; moving a centred box right by half its width
    // puts its left edge on the row's.
    background->GetRectTransform().SetAnchoredPosition({box * 0.5f, 0});
    auto check = CreateIcon(background->GetSceneObject(), "Checkmark", UiIcon::Tick, box * 0.62f, UiLook::Primary);
    auto label = CreateLabel(object, "Label", text, UiLook::BodySize, FontFace::Sans, UiLook::TextDark);
    label->SetAlignment(Alignment::Left);
    label->SetWrap(false);
    // Starts 24 units after the box and runs to the row's right end.
    label->GetRectTransform().Stretch({box + 24, 0}, {0, 0});
    auto toggle = object.AddComponent<Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetGraphic(check);
    // SetGraphic has applied the default off state; this brings the tick to the requested one, as
    // a starting state and not as a change to report.
    toggle->SetIsOnWithoutNotify(on);
    // The whole row takes the press, not only the box.
    auto hit = object.AddComponent<Image>();
    // Fully transparent: it is there to be hit, not seen.
    hit->SetColor(Color::Clear());
    return toggle;
}

Ref<Slider> UiFactory::CreateSlider(SceneObject& parent, std::string name, Vec2 size, SliderDirection direction) {
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // Lets the layout below be written once, for a horizontal slider. For a vertical one the axes
    // are swapped, so the anchor {0, 0.5} becomes {0.5, 0}.
    auto turn = [horizontal](Vec2 v) { return horizontal ? v : Vec2{v.y, v.x}; };
    // The handle is as wide as the slider is thick: a size of 400 by 40 gives a knob of 40 and a
    // track 12 thick.
    float knob = horizontal ? size.y : size.x;
    float track = knob * 0.3f;
    auto root = CreateRect(parent, std::move(name), size);
    SceneObject& object = root->GetSceneObject();
    // The whole length takes presses (a jump to the place pressed), not only the thin track.
    auto hit = object.AddComponent<Image>();
    hit->SetColor(Color::Clear());

    auto background = Box(object, "Background", {}, UiLook::Well, track * 0.5f);
    background->SetRaycastTarget(false);
    // Spans the whole length and sits in the middle across it, so the size delta adds only the
    // thickness.
    background->GetRectTransform().SetAnchors(turn({0, 0.5f}), turn({1, 0.5f}));
    background->GetRectTransform().SetSizeDelta(turn({0, track}));

    // Fill and handle move inside areas inset by the handle's radius, so the handle never leaves the track.
    auto area = [&](std::string areaName) {
        auto rect = CreateRect(object, std::move(areaName));
        // With a knob of 40, each end is inset by 20, which leaves 360 of a length of 400.
        rect->Stretch(turn({knob * 0.5f, 0}), turn({knob * 0.5f, 0}));
        return rect;
    };
    auto fillArea = area("Fill Area");
    auto fill = Box(fillArea->GetSceneObject(), "Fill", {}, UiLook::Primary, track * 0.5f);
    fill->SetRaycastTarget(false);
    RectTransform& fillRect = fill->GetRectTransform();
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The fill's area begins half a knob inside the track, so the fill is made longer by that
    // much. At 20, a centred fill grows by 20 and shifts back by 10: its start reaches the track's
    // end while its other edge stays at the value. Reversed, the shift goes the other way.
    float reach = knob * 0.5f; // back to the track's end
    // The slider later rewrites only the anchors along its direction. The 0.5 across it stays and
    // keeps the fill centred on the track.
    fillRect.SetAnchors(turn({0, 0.5f}), turn({0, 0.5f}));
    fillRect.SetSizeDelta(turn({reach, track}));
    fillRect.SetAnchoredPosition(turn({reversed ? reach * 0.5f : -reach * 0.5f, 0}));

    // As the handle's parent, this area is what Slider::Track returns. Pointer positions are
    // therefore measured along the inset length, and the ends of the range lie where the handle's
    // centre can reach.
    auto handleArea = area("Handle Slide Area");
    auto handle = Box(handleArea->GetSceneObject(), "Handle", {knob, knob}, Color::White(), knob * 0.5f);
    handle->SetShadow(ShadowStyle{{0, -3}, 8, Color::FromRgb(0x0B1424, 0.3f)});
    handle->SetRaycastTarget(false);
    handle->GetRectTransform().SetAnchors(turn({0, 0.5f}), turn({0, 0.5f}));

    auto slider = object.AddComponent<Slider>();
    slider->SetDirection(direction);
    slider->SetFillRect(Ref<RectTransform>(&fillRect));
    slider->SetHandleRect(Ref<RectTransform>(&handle->GetRectTransform()));
    // The handle, not the track, is the graphic that stands for the slider's state.
    slider->SetTargetGraphic(handle);
    return slider;
}

Ref<InputField> UiFactory::CreateInputField(SceneObject& parent, std::string name, std::string_view placeholder,
                                            Vec2 size) {
    auto background = Box(parent, std::move(name), size, UiLook::Well, 20);
    SceneObject& object = background->GetSceneObject();
    auto area = CreateRect(object, "Text Area");
    area->Stretch({28, 0}, {28, 0});
    auto hint = CreateLabel(area->GetSceneObject(), "Placeholder", placeholder, UiLook::BodySize, FontFace::Sans,
                            UiLook::TextMuted);
    auto text = CreateLabel(area->GetSceneObject(), "Text", "", UiLook::BodySize, FontFace::Sans, UiLook::TextDark);
    // Both labels fill the same area with the same alignment, so typed text appears exactly where
    // the hint stood.
    for (const Ref<Label>& label : {hint, text}) {
        label->SetAlignment(Alignment::Left);
        label->SetWrap(false);
        label->GetRectTransform().Stretch();
    }
    auto field = object.AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetCaretColor(UiLook::Primary);
    return field;
}

Ref<ScrollView> UiFactory::CreateScrollView(SceneObject& parent, std::string name, Vec2 size, bool vertical) {
    auto root = CreateRect(parent, std::move(name), size);
    SceneObject& object = root->GetSceneObject();
    auto viewport = Child(object, "Viewport");
    // The content can be longer than the viewport; the mask on the viewport cuts off what sticks
    // out.
    viewport->AddComponent<RectMask>();
    auto catcher = viewport->AddComponent<Image>(); // drags in the gaps between rows
    catcher->SetColor(Color::Clear());
    RectTransform& viewRect = catcher->GetRectTransform();
    viewRect.Stretch();
    auto content = CreateRect(*viewport, "Content");
    auto fitter = content->GetSceneObject().AddComponent<ContentSizeFitter>();
    if (vertical) {
        // Pivot and anchors lie on the top edge, so the list grows downward when its height
        // changes and its first row stays in place. The anchors span the viewport's width, and the
        // zero size delta keeps the content exactly that wide.
        content->SetPivot({0.5f, 1});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto list = content->GetSceneObject().AddComponent<VerticalLayoutGroup>();
        list->SetChildControlSize(true, false);
        list->SetChildForceExpand(true, false);
        list->SetSpacing(16);
        list->SetPadding({16, 16, 16, 16});
        // The height comes from what the layout group asks for, so adding rows lengthens the
        // scrollable content.
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    } else {
        // The same arrangement turned on its side: fixed at the left edge, as tall as the viewport
        // and growing to the right.
        content->SetPivot({0, 0.5f});
        content->SetAnchors({0, 0}, {0, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto row = content->GetSceneObject().AddComponent<HorizontalLayoutGroup>();
        row->SetChildControlSize(false, true);
        row->SetChildForceExpand(false, true);
        row->SetSpacing(16);
        row->SetPadding({16, 16, 16, 16});
        fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
    auto scroll = object.AddComponent<ScrollView>();
    scroll->SetViewport(Ref<RectTransform>(&viewRect));
    scroll->SetContent(content);
    // Exactly one axis scrolls, the one along which the fitter sizes the content.
    scroll->SetVertical(vertical);
    scroll->SetHorizontal(!vertical);
    return scroll;
}

} // namespace Engine
