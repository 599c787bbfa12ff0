/*
 * Builds the landscape and portrait cockpits as scene templates: the controls, the camera inset
 * and the buttons around them. Registration hands the library one builder per orientation; each
 * puts the instrument cluster on the root, lays a full-width panel along the bottom of a canvas,
 * then calls the same part builders with its own anchors and offsets. A part builder makes a named
 * group, adds the instrument component to it and fills that component's fields with the widgets
 * and sprites it creates, so the behaviour stays in the components. Sprites are static and shared
 * between builds. Call order matters, as later siblings are drawn over earlier ones and the pause
 * panel's template is looked up by name.
 */
#include "Content/Templates/Ui/CockpitTemplates.h"

#include "Content/Templates/Ui/CockpitGauges.h"
#include "Content/Templates/Ui/FlightScreenTemplates.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Audio/SoundLibrary.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Paint.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Render/VectorSprite.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/PointerEventTrigger.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/Toggle.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Aircrafts/Instruments/AutoLandingControls.h"
#include "Source/Aircrafts/Instruments/AutoPilotController.h"
#include "Source/Aircrafts/Instruments/BrakeControl.h"
#include "Source/Aircrafts/Instruments/CameraZoomControls.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/FlipButton.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/LandingGearControls.h"
#include "Source/Aircrafts/Instruments/PauseMenu.h"
#include "Source/Aircrafts/Instruments/TakeOffCheckList.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/WingFlapsControls.h"
#include "Source/Aircrafts/Instruments/Yoke.h"
#include "Source/Environment/GroundViewCamera.h"

#include <memory>
#include <string>

namespace Content::Templates::Ui {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Engine::Vec2;
using Engine::VectorSprite;
namespace Instruments = Source::Aircrafts::Instruments;
using Sprite = std::shared_ptr<const VectorSprite>;

// Both layouts get their canvas through BuildPanel, so a change here moves the two orientations
// together against other canvases.
constexpr int CockpitSortingOrder = 10;
constexpr Color LightOff = Color::FromRgb(0x3A4250);
constexpr Color LightGreen = Color::FromRgb(0x3DDC6B);
constexpr Color Caption = Color::FromRgb(0xAEB7C4);

// The disc is centred on its origin and 100 units across; the image it is shown in sets the real
// size, so one sprite serves lights of 24, 30, 40 and 44.
Sprite Disc(const char* name, Color color, float radius = 50) {
    return std::make_shared<VectorSprite>(
        name, std::vector<Engine::VectorShape>{
                  {Engine::EllipseShape{{0, 0}, {radius, radius}, Engine::Paint::Solid(color)}, {}}});
}

// The key's knob: a dark disc with its grip turned upright (on) or across (off).
Sprite Knob(const char* name, bool on) {
    // Half extents, swapped between the states: on gives a grip 24 wide and 80 tall, off one 80
    // wide and 24 tall. Its corners lie about 42 from the centre, inside the disc's radius of 50.
    const Vec2 half = on ? Vec2{12, 40} : Vec2{40, 12};
    std::vector<Engine::PathPoint> grip{
        {{-half.x, -half.y}, 6}, {{half.x, -half.y}, 6}, {{half.x, half.y}, 6}, {{-half.x, half.y}, 6}};
    // The disc comes first and the grip second, as the list runs from back to front; turned round,
    // the disc would cover the grip.
    return std::make_shared<VectorSprite>(
        name, std::vector<Engine::VectorShape>{
                  {Engine::EllipseShape{{0, 0}, {50, 50}, Engine::Paint::Solid(Color::FromRgb(0x2B323D))}, {}},
                  {Engine::FillShape{std::move(grip), Engine::Paint::Solid(on ? UiLook::Warning : Caption)}, {}}});
}

// The lights and knob faces the instruments swap between. A component is given both its on and off
// sprite, so it can change an image without knowing how the sprite was made.
struct CockpitSprites {
    Sprite amberOn = Disc("CockpitLightAmber", UiLook::Warning);
    Sprite greenOn = Disc("CockpitLightGreen", LightGreen);
    Sprite redOn = Disc("CockpitLightRed", UiLook::Danger);
    Sprite off = Disc("CockpitLightOff", LightOff);
    Sprite knobOn = Knob("CockpitKnobOn", true);
    Sprite knobOff = Knob("CockpitKnobOff", false);
};

// Built on the first call rather than at program start, so it doesn't depend on the order in which
// other sources set up their globals. It is const because the instruments of both cockpits share
// the one set.
const CockpitSprites& Sprites() {
    static const CockpitSprites sprites;
    return sprites;
}

// The component must be live and its object must have a RectTransform, for both are dereferenced
// untested; the widgets passed here come straight from the factory. Don't keep the reference
// longer than the object.
template <class C>
Engine::RectTransform& RectOf(const Ref<C>& component) {
    return *Engine::RectTransform::Of(component->GetSceneObject());
}

// The frame the part builders start from. The anchor is a fraction of the parent with y upward,
// {0, 0} its bottom left and {1, 1} its top right, and the position is an offset from there: a
// group at the right takes a negative x, one hanging from the top a negative y.
Ref<Engine::RectTransform> Group(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto rect = UiFactory::CreateRect(parent, name, size);
    Place(*rect, anchor, position, size);
    return rect;
}

// Stands at the bottom centre of its group, 34 high. Pass the untranslated term, as Translate is
// applied here. Without wrapping, a long translation stays on one line instead of growing into the
// control above it.
void CaptionLabel(SceneObject& parent, std::string_view term, Vec2 position, float width) {
    auto label = UiFactory::CreateLabel(parent, "Caption", Translate(term), 26, Engine::FontFace::SansBold, Caption,
                                        {width, 34});
    label->SetAlignment(Engine::Alignment::Center);
    label->SetWrap(false);
    Place(label->GetRectTransform(), {0.5f, 0}, position, {width, 34});
}

// Used for lamps and also for the faces on top of buttons (the key's knob, the pause bars, the
// clipboard). As it takes no raycasts, a press on such a face reaches the button under it. The
// returned image is what an instrument keeps to swap the sprite later.
Ref<Engine::Image> Light(SceneObject& parent, const std::string& name, const Sprite& sprite, Vec2 anchor, Vec2 position,
                         float size) {
    auto rect = UiFactory::CreateRect(parent, name, {size, size});
    Place(*rect, anchor, position, {size, size});
    auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// A vertical lever: a slider whose handle is a wide grip, the track the full height of its group.
Ref<Engine::Slider> Lever(SceneObject& group, Vec2 size, Engine::SliderDirection direction, Color fill) {
    // The caller picks the size and so leaves room for the caption: the levers here are 44 shorter
    // than their group, which holds the 34 high caption and a gap of 10. A group of 280 gives a
    // lever of 236, one of 420 a lever of 376.
    auto slider = UiFactory::CreateSlider(group, "Slider", size, direction);
    Place(RectOf(slider), {0.5f, 1}, {0, 0}, size);
    // The fill is optional on a slider, so it is tested before it is coloured.
    if (auto fillRect = slider->GetFillRect()) {
        fillRect->GetSceneObject().GetComponent<Engine::Image>()->SetColor(fill);
    }
    return slider;
}

// The height is the only size that differs between the orientations: 280 in landscape, 420 in
// portrait. The value grows as the grip goes up.
void BuildThrottle(SceneObject& parent, Vec2 anchor, Vec2 position, float height) {
    auto group = Group(parent, "Throttle", anchor, position, {130, height});
    auto throttle = group->GetSceneObject().AddComponent<Instruments::Throttle>();
    throttle->slider =
        Lever(group->GetSceneObject(), {100, height - 44}, Engine::SliderDirection::BottomToTop, UiLook::Needle);
    // The caption's box is wider than the 130 wide group and reaches past both its sides, which
    // gives longer translations room.
    CaptionLabel(group->GetSceneObject(), "THROTTLE", {0, 0}, 200);
}

// The value grows downward, the way flaps come out, so stage 0 is at the top of both light columns
// and stage 3 at the bottom. Changing the direction means turning the columns round as well.
void BuildFlaps(SceneObject& parent, Vec2 anchor, Vec2 position, float height) {
    auto group = Group(parent, "WingFlapsControls", anchor, position, {210, height});
    SceneObject& object = group->GetSceneObject();
    auto flaps = object.AddComponent<Instruments::WingFlapsControls>();
    const float lever = height - 44;
    flaps->slider = Lever(object, {96, lever}, Engine::SliderDirection::TopToBottom, UiLook::Primary);
    // Lever centres the slider; this moves it 40 to the left to make room for the two columns of
    // lights at the right. Only the offset changes, the anchor at the top stays.
    RectOf(flaps->slider).SetAnchoredPosition({-40, 0});
    flaps->stageActiveSprite = Sprites().greenOn;
    flaps->stageInactiveSprite = Sprites().off;
    // Beside the lever, a column of the stage asked for and one of the stage reached, top to bottom as the lever.
    for (int i = 0; i < 4; ++i) {
        // Spreads four lights evenly along the lever, starting 24 below its top. With a height of
        // 280 the lever is 236 and the step 188 / 3, which gives -24, -86.7, -149.3 and -212, the
        // last one 24 short of the lever's end.
        const float y = -24 - (lever - 48) * static_cast<float>(i) / 3;
        // The index is the stage's number, so both arrays must have room for four. The columns
        // stand 40 apart, which leaves 10 between lights 30 wide.
        flaps->targetStage[static_cast<std::size_t>(i)] =
            Light(object, "TargetStage" + std::to_string(i), Sprites().off, {1, 1}, {-56, y}, 30);
        flaps->stage[static_cast<std::size_t>(i)] =
            Light(object, "Stage" + std::to_string(i), Sprites().off, {1, 1}, {-16, y}, 30);
    }
    CaptionLabel(object, "FLAPS", {0, 0}, 210);
}

// Lamp and knob both start in their off state and must agree: whoever changes one start sprite has
// to change the other.
void BuildEngineKey(SceneObject& parent, Vec2 anchor, Vec2 position) {
    auto group = Group(parent, "EngineKey", anchor, position, {170, 250});
    SceneObject& object = group->GetSceneObject();
    auto key = object.AddComponent<Instruments::EngineKey>();
    key->engineLightOn = Sprites().greenOn;
    key->engineLightOff = Sprites().off;
    key->engineKnobOn = Sprites().knobOn;
    key->engineKnobOff = Sprites().knobOff;
    key->engineRunningIndicator = Light(object, "EngineRunningIndicator", Sprites().off, {0.5f, 1}, {0, -6}, 44);
    // The factory has to give this button a child named "Icon": it is looked up by that name below
    // and the result is used untested, so a rename there breaks this builder.
    auto button = UiFactory::CreateIconButton(object, "EngineControlButton", Engine::UiIcon::Gear,
                                              Engine::ButtonStyle::Neutral, 150);
    Place(RectOf(button), {0.5f, 0}, {0, 44}, {150, 150});
    // The knob is the key's face, not the factory's icon.
    button->GetSceneObject().Find("Icon")->SetActive(false);
    key->engineKeyKnobImage =
        Light(button->GetSceneObject(), "EngineKeyKnobImage", Sprites().knobOff, {0.5f, 0.5f}, {0, 0}, 120);
    key->engineControlButton = button;
    CaptionLabel(object, "ENGINE", {0, 0}, 170);
}

// A factory button with its text set to 32 to be readable on the panel. The term is translated
// here; a button that came without a label is returned with its look unchanged.
Ref<Engine::Button> CockpitButton(SceneObject& parent, const char* name, std::string_view term,
                                  Engine::ButtonStyle style, Vec2 size) {
    auto button = UiFactory::CreateButton(parent, name, Translate(term), style, size);
    if (auto label = button->GetSceneObject().GetComponentInChildren<Engine::Label>(true)) {
        label->SetFontSize(32);
    }
    return button;
}

// The group holds two faces in the same place, one for aircraft with a retractable gear and one
// for those with a fixed gear. The component gets both as objects, to show one and hide the other.
void BuildGear(SceneObject& parent, Vec2 anchor, Vec2 position) {
    auto group = Group(parent, "LandingGearControls", anchor, position, {190, 250});
    SceneObject& object = group->GetSceneObject();
    auto gear = object.AddComponent<Instruments::LandingGearControls>();
    gear->indicatorOn = Sprites().amberOn;
    gear->indicatorOff = Sprites().off;

    // Stretch makes the face follow the group's rect, so the size passed on creation is only a
    // start value.
    auto panel = UiFactory::CreateRect(object, "GearsPanel", {190, 250});
    panel->Stretch();
    SceneObject& gears = panel->GetSceneObject();
    gear->gearsPanel = Ref<SceneObject>(gears);
    gear->gearUpIndicator = Light(gears, "GearUpIndicator", Sprites().off, {0, 1}, {24, -8}, 40);
    gear->gearDownIndicator = Light(gears, "GearDownIndicator", Sprites().off, {1, 1}, {-24, -8}, 40);
    auto up =
        UiFactory::CreateLabel(gears, "UpCaption", Translate("UP"), 22, Engine::FontFace::SansBold, Caption, {80, 28});
    up->SetAlignment(Engine::Alignment::Center);
    Place(up->GetRectTransform(), {0, 1}, {4, -52}, {80, 28});
    auto down = UiFactory::CreateLabel(gears, "DownCaption", Translate("DOWN"), 22, Engine::FontFace::SansBold, Caption,
                                       {80, 28});
    down->SetAlignment(Engine::Alignment::Center);
    Place(down->GetRectTransform(), {1, 1}, {-4, -52}, {80, 28});
    // The UP and DOWN buttons share one spot and one size, so only one of them may be active at a
    // time; otherwise the later one covers the other.
    gear->gearUpButton = CockpitButton(gears, "GearUpButton", "UP", Engine::ButtonStyle::Warning, {170, 96});
    Place(RectOf(gear->gearUpButton), {0.5f, 0}, {0, 44}, {170, 96});
    gear->gearDownButton = CockpitButton(gears, "GearDownButton", "DOWN", Engine::ButtonStyle::Warning, {170, 96});
    Place(RectOf(gear->gearDownButton), {0.5f, 0}, {0, 44}, {170, 96});
    // The template starts with UP on offer, the button that fits a gear that is down.
    gear->gearDownButton->GetSceneObject().SetActive(false);

    auto plate = UiFactory::CreateRect(object, "NoGearPanels", {190, 250});
    plate->Stretch();
    auto fixed = UiFactory::CreateLabel(plate->GetSceneObject(), "FixedGear", Translate("FIXED GEAR"), 26,
                                        Engine::FontFace::SansBold, Caption, {190, 80});
    fixed->SetAlignment(Engine::Alignment::Center);
    Place(fixed->GetRectTransform(), {0.5f, 0.5f}, {0, 20}, {190, 80});
    gear->noGearPanels = Ref<SceneObject>(plate->GetSceneObject());
    // The fixed-gear plate starts hidden, so the face with the buttons is the one seen until the
    // component decides otherwise.
    plate->GetSceneObject().SetActive(false);
    // The caption belongs to the group and not to either face, so it stays when the faces are
    // switched.
    CaptionLabel(object, "GEAR", {0, 0}, 190);
}

// The button's own text names the control, so unlike the other tall groups this one has no caption
// at its foot.
void BuildBrake(SceneObject& parent, Vec2 anchor, Vec2 position) {
    auto group = Group(parent, "BrakeControl", anchor, position, {190, 250});
    SceneObject& object = group->GetSceneObject();
    auto brake = object.AddComponent<Instruments::BrakeControl>();
    auto button = CockpitButton(object, "ButtonEvents", "BRAKE", Engine::ButtonStyle::Danger, {180, 150});
    Place(RectOf(button), {0.5f, 0}, {0, 60}, {180, 150});
    // The component gets the button's pointer events instead of its click: a click tells only that
    // a press is over, while a brake that is held needs the press and the release apart.
    brake->buttonEvents = button->GetSceneObject().AddComponent<Engine::PointerEventTrigger>();
}

// The group is only 110 tall and has no caption; the button, 96 tall, sits in its middle.
void BuildFlip(SceneObject& parent, Vec2 anchor, Vec2 position) {
    auto group = Group(parent, "FlipButton", anchor, position, {170, 110});
    auto flip = group->GetSceneObject().AddComponent<Instruments::FlipButton>();
    flip->button = CockpitButton(group->GetSceneObject(), "Button", "FLIP", Engine::ButtonStyle::Primary, {170, 96});
    Place(RectOf(flip->button), {0.5f, 0.5f}, {0, 0}, {170, 96});
}

void BuildYoke(SceneObject& parent, Vec2 anchor, Vec2 position, float height) {
    auto group = Group(parent, "Yoke", anchor, position, {170, height});
    SceneObject& object = group->GetSceneObject();
    auto yoke = object.AddComponent<Instruments::Yoke>();
    // Springs back to the middle: no fill from one end.
    yoke->slider = Lever(object, {120, height - 44}, Engine::SliderDirection::TopToBottom, Color::Clear());
    // The range is set before the value, since 0 is the middle only once the ends are -1 and 1.
    // The top end gives -1 and the bottom end 1. Setting the value without notice keeps the build
    // from looking like a pull on the yoke.
    yoke->slider->SetMinValue(-1);
    yoke->slider->SetMaxValue(1);
    yoke->slider->SetValueWithoutNotify(0);
    // Held from the press to the release: a press without a drag stops the spring-back as well.
    yoke->eventTrigger = yoke->slider->GetSceneObject().AddComponent<Engine::PointerEventTrigger>();
    // The handlers keep their own copy of the reference and test it on each call, so an event that
    // arrives after the yoke is gone does nothing.
    auto self = yoke;
    yoke->eventTrigger->On(Engine::PointerEventType::PointerDown).Add([self](const Engine::PointerEventData&) {
        if (self) {
            self->OnBeginDrag();
        }
    });
    yoke->eventTrigger->On(Engine::PointerEventType::PointerUp).Add([self](const Engine::PointerEventData&) {
        if (self) {
            self->OnStopDrag();
        }
    });
    CaptionLabel(object, "PITCH", {0, 0}, 170);
}

// Two round buttons standing on the panel's top edge at the right, clear of the flight's view.
void BuildZoom(SceneObject& parent) {
    // Measured from the parent's top right corner, so the same call works on the landscape panel
    // and on the portrait strip. The group's top is 96 above that edge: 88 for the buttons and 8
    // of clearance. Its width of 200 holds two buttons of 88 with 24 between them.
    auto group = Group(parent, "CameraZoomControls", {1, 1}, {-UiLook::SafeMargin, 96}, {200, 88});
    SceneObject& object = group->GetSceneObject();
    auto zoom = object.AddComponent<Instruments::CameraZoomControls>();
    zoom->minZoom = 10;
    zoom->maxZoom = 80;
    // The signs are passed as they are, without Translate, as they don't depend on the language.
    zoom->zoomOut = UiFactory::CreateButton(object, "ZoomOut", "\xE2\x80\x93", Engine::ButtonStyle::Neutral, {88, 88});
    Place(RectOf(zoom->zoomOut), {0, 0.5f}, {0, 0}, {88, 88});
    zoom->zoomIn = UiFactory::CreateButton(object, "ZoomIn", "+", Engine::ButtonStyle::Neutral, {88, 88});
    Place(RectOf(zoom->zoomIn), {1, 0.5f}, {0, 0}, {88, 88});
}

// The pause button, beside or over the zoom buttons: two upright bars on a round face.
void BuildPause(SceneObject& parent, Vec2 position) {
    // Made on the first build and reused by later ones, in either orientation.
    static const Sprite bars = [] {
        // Each bar is 18 wide and 52 tall around its x. At -16 and 16 they cover -25 to -7 and 7
        // to 25, with a gap of 14 between them.
        auto bar = [](float x) {
            return Engine::VectorShape{
                Engine::FillShape{{{{x - 9, -26}, 4}, {{x + 9, -26}, 4}, {{x + 9, 26}, 4}, {{x - 9, 26}, 4}},
                                  Engine::Paint::Solid(UiLook::TextDark)},
                {}};
        };
        return std::make_shared<VectorSprite>("CockpitPauseBars", std::vector<Engine::VectorShape>{bar(-16), bar(16)});
    }();
    auto group = Group(parent, "PauseMenu", {1, 1}, position, {88, 88});
    SceneObject& object = group->GetSceneObject();
    auto pause = object.AddComponent<Instruments::PauseMenu>();
    // Looked up while the cockpit is built. If the panel's template isn't registered by then, the
    // field keeps its default and nothing is reported here, though the button is still made.
    if (const Engine::Template* panel = Engine::TemplateLibrary::Find(PauseMenuPanelTemplate)) {
        pause->pauseMenuTemplate = Ovreline::Core::ActorTemplate<Instruments::PauseMenuHelper>(*panel);
    }
    pause->button = UiFactory::CreateButton(object, "Button", "", Engine::ButtonStyle::Neutral, {88, 88});
    Place(RectOf(pause->button), {0.5f, 0.5f}, {0, 0}, {88, 88});
    Light(pause->button->GetSceneObject(), "Icon", bars, {0.5f, 0.5f}, {0, 0}, 56);
}

// A clipboard: the checklist button's face, in the colour of its state.
Sprite Clipboard(const char* name, Color color) {
    // Turns two opposite corners into a rounded rectangle, listing the four corners in order
    // around it so that the outline doesn't cross itself.
    const auto plate = [](Vec2 low, Vec2 high, float radius, Color paint) {
        return Engine::VectorShape{Engine::FillShape{{{{low.x, low.y}, radius},
                                                      {{high.x, low.y}, radius},
                                                      {{high.x, high.y}, radius},
                                                      {{low.x, high.y}, radius}},
                                                     Engine::Paint::Solid(paint)},
                                   {}};
    };
    // Listed from back to front: the board in the state's colour, the clip reaching 6 down over
    // the board's top edge (34 against 40), then three white lines, each 8 high and 24 below the
    // one before.
    return std::make_shared<VectorSprite>(
        name, std::vector<Engine::VectorShape>{
                  plate({-34, -44}, {34, 40}, 8, color), plate({-14, 34}, {14, 48}, 4, UiLook::TextDark),
                  plate({-20, 12}, {20, 20}, 3, Color::White()), plate({-20, -12}, {20, -4}, 3, Color::White()),
                  plate({-20, -36}, {20, -28}, 3, Color::White())});
}

// Under the orientation button, `top` from the screen's top: the button, and its list of four items under it.
void BuildChecklist(SceneObject& canvas, float top) {
    // Two static sprites, so that the component can switch the button's face by state without
    // drawing a new clipboard.
    static const Sprite open = Clipboard("ChecklistOpen", UiLook::Primary);
    static const Sprite closed = Clipboard("ChecklistClosed", Color::FromRgb(0x59626F));
    const float m = UiLook::SafeMargin;
    // The offset is from the canvas's top left corner with y upward, so `top` has to be negative;
    // a positive value would put the button off the screen.
    auto group = Group(canvas, "TakeOffCheckList", {0, 1}, {m, top}, {96, 96});
    SceneObject& object = group->GetSceneObject();
    auto list = object.AddComponent<Instruments::TakeOffCheckList>();
    list->appropriateFlapValue = 1;
    list->appropriateYokePullValue = 1;
    list->checklistActiveSprite = open;
    list->checklistInactiveSprite = closed;
    auto button = UiFactory::CreateButton(object, "Button", "", Engine::ButtonStyle::Neutral, {96, 96});
    Place(RectOf(button), {0.5f, 0.5f}, {0, 0}, {96, 96});
    list->checklistImage = Light(button->GetSceneObject(), "ChecklistImage", closed, {0.5f, 0.5f}, {0, 0}, 64);
    // The click goes through a tested reference, so a button that outlives the checklist component
    // does nothing when pressed.
    button->Clicked().Add([list] {
        if (list) {
            list->OnChecklistButtonClick();
        }
    });

    constexpr Vec2 row{300, 60};
    // Room for four rows, the three gaps of 8 between them, and 16 above and below: 240 + 24 + 32
    // = 296. The extra 40 in width is 20 on either side of a row. A fifth item needs this sum
    // changed too.
    const Vec2 size{row.x + 40, 4 * row.y + 3 * 8 + 32};
    auto tasks = UiFactory::CreatePanel(object, "Tasks", size);
    auto& rect = tasks->GetRectTransform();
    rect.SetPivot({0, 1});
    // The pivot is the card's top left and the anchor the button's bottom left, so the card hangs
    // down from a point 16 under the button and grows downward when its height changes.
    rect.SetPlacement({0, 0}, {0, 0}, {0, -16}, size);
    SceneObject& holder = tasks->GetSceneObject();
    list->checklistTaskTogglesHolder = Ref<SceneObject>(holder);
    // Matched by index with the toggle fields below: both lists must keep the same order and
    // length, or a task would tick the wrong line.
    const std::pair<const char*, std::string_view> items[] = {
        {"EngineOn", "ENGINE ON"}, {"Flaps", "FLAPS SET"}, {"Throttle", "FULL THROTTLE"}, {"Yoke", "ROTATE"}};
    Ref<Engine::Toggle>* toggles[] = {&list->engineOnToggle, &list->flapsToggle, &list->throttleToggle,
                                      &list->yokeToggle};
    for (std::size_t i = 0; i < 4; ++i) {
        auto toggle = UiFactory::CreateToggle(holder, items[i].first, Translate(items[i].second), false, row);
        // Rows start 16 below the card's top and follow every 68: -16, -84, -152 and -220. The
        // last one ends at -280, 16 above the card's bottom edge.
        Place(RectOf(toggle), {0, 1}, {20, -16 - static_cast<float>(i) * (row.y + 8)}, row);
        // The flight ticks the items off, never the player: presses go to the card.
        for (const auto& image : toggle->GetSceneObject().GetComponentsInChildren<Engine::Image>(true)) {
            image->SetRaycastTarget(false);
        }
        if (auto label = toggle->GetSceneObject().GetComponentInChildren<Engine::Label>(true)) {
            label->SetFontSize(28);
        }
        *toggles[i] = toggle;
    }
    // The card starts closed, which matches the closed clipboard put on the button above.
    holder.SetActive(false);
}

// The ground under the aircraft in an inset at `topRight` from the screen's top-right corner: the cockpit's own
// camera draws into the frame, which is edged in the panel's colour and named on its top edge.
void BuildGroundView(SceneObject& root, SceneObject& canvas, Vec2 topRight, Vec2 size) {
    auto group = Group(canvas, "GroundView", {1, 1}, topRight, size);
    SceneObject& object = group->GetSceneObject();
    auto view = object.AddComponent<Instruments::GroundView>();
    constexpr float edge = 6;
    constexpr float caption = 34;
    // The camera draws only between the edges and under the caption: pixels the bars cover would be drawn twice.
    auto picture = UiFactory::CreateRect(object, "Picture", {size.x - 2 * edge, size.y - caption - edge});
    Place(*picture, {0.5f, 0}, {0, edge}, {size.x - 2 * edge, size.y - caption - edge});
    view->frame = picture;
    // The top bar is as high as the caption because it is the caption's background; the other
    // three are thin edges.
    const struct {
        const char* name;
        Vec2 anchor;
        Vec2 size;
    } edges[] = {{"Top", {0.5f, 1}, {size.x, caption}},
                 {"Bottom", {0.5f, 0}, {size.x, edge}},
                 {"Left", {0, 0.5f}, {edge, size.y}},
                 {"Right", {1, 0.5f}, {edge, size.y}}};
    for (const auto& e : edges) {
        auto bar = UiFactory::CreateRect(object, e.name, e.size);
        Place(*bar, e.anchor, {0, 0}, e.size);
        auto face = bar->GetSceneObject().AddComponent<Engine::Image>();
        face->SetColor(UiLook::CockpitPanel);
        // Neither the bars nor the caption take presses, so the border doesn't block what lies
        // under it.
        face->SetRaycastTarget(false);
    }
    // Made after the bars, so that the text is drawn over the top bar and not hidden behind it.
    auto label = UiFactory::CreateLabel(object, "Caption", Translate("GROUND VIEW"), 22, Engine::FontFace::SansBold,
                                        Caption, {size.x, caption});
    label->SetAlignment(Engine::Alignment::Center);
    label->SetWrap(false);
    label->SetRaycastTarget(false);
    Place(label->GetRectTransform(), {0.5f, 1}, {0, 0}, {size.x, caption});

    // A child of the root, so the camera goes away together with the cockpit it belongs to.
    auto camera = SceneObject::Create("Ground View Camera", Ref<SceneObject>(root));
    auto lens = camera->AddComponent<Engine::Camera>();
    lens->backgroundColor = Color::FromRgb(0x7EC8F0);
    lens->SetOrthographicSize(6);
    // The rain, snow and wind streaks are sized to the main camera's view and pinned to it: the inset would show
    // them at its own scale, and pay for their strokes a second time.
    lens->skippedSortingLayers = {"Weather"};
    camera->AddComponent<Source::Environment::GroundViewCamera>()->height = 3;
    // The component now has both halves, the frame on the canvas and the camera that draws into
    // it; it needs the two to keep the picture in place.
    view->groundCamera = lens;
}

// A button face of the auto-landing's states: a rounded plate of one colour.
Sprite Plate(const char* name, Color color) {
    // The plate is 200 by 88 units, so a radius of 40 comes close to half its height and nearly
    // rounds the short sides into half circles.
    constexpr float r = 40;
    std::vector<Engine::PathPoint> outline{{{-100, -44}, r}, {{100, -44}, r}, {{100, 44}, r}, {{-100, 44}, r}};
    return std::make_shared<VectorSprite>(
        name,
        std::vector<Engine::VectorShape>{{Engine::FillShape{std::move(outline), Engine::Paint::Solid(color)}, {}}});
}

// The auto-landing button, standing on the panel's top edge at `position` from its top left.
void BuildAutoLanding(SceneObject& parent, Vec2 position) {
    // One plate per state. The ready state has a gray and a green one, so the component can
    // alternate between them.
    static const Sprite inactive = Plate("AutoLandingInactive", Color::FromRgb(0x59626F));
    static const Sprite readyGray = Plate("AutoLandingReadyGray", Color::FromRgb(0x8A94A3));
    static const Sprite readyGreen = Plate("AutoLandingReadyGreen", LightGreen);
    static const Sprite active = Plate("AutoLandingActive", UiLook::Positive);
    auto group = Group(parent, "AutoLandingControls", {0, 1}, position, {190, 88});
    SceneObject& object = group->GetSceneObject();
    auto landing = object.AddComponent<Instruments::AutoLandingControls>();
    landing->inactiveButton = inactive;
    landing->readyButtonGray = readyGray;
    landing->readyButtonGreen = readyGreen;
    landing->activeButton = active;
    landing->button =
        UiFactory::CreateButton(object, "Button", Translate("AUTO LAND"), Engine::ButtonStyle::Neutral, {190, 88});
    Place(RectOf(landing->button), {0.5f, 0.5f}, {0, 0}, {190, 88});
    // The sprites carry the state's colour themselves, so the factory's tint is replaced by white;
    // otherwise it would colour each of them. If the button's graphic isn't an image, its face is
    // left as the factory made it.
    if (auto face = landing->button->GetTargetGraphic().Cast<Engine::Image>()) {
        face->SetSprite(inactive);
        face->SetColor(Color::White());
    }
    if (auto label = landing->button->GetSceneObject().GetComponentInChildren<Engine::Label>(true)) {
        label->SetFontSize(26);
        label->SetColor(Color::White());
    }
    // One source on the effects track plays the three chimes, so they follow that track's volume.
    // The sounds are fetched by name here, once per build, and not when a state changes.
    landing->chimes = object.AddComponent<Engine::SoundSource>();
    landing->chimes->SetTrack(Engine::AudioTrack::Effects);
    landing->activateChime = Engine::SoundLibrary::Get("ChimeReady");
    landing->deactivateChime = Engine::SoundLibrary::Get("ChimeOff");
    landing->engageChime = Engine::SoundLibrary::Get("ChimeEngaged");
}

// The vertical-speed autopilot's strip: engage with its light, the target in feet per minute, down and up.
void BuildAutoPilot(SceneObject& parent, Vec2 position) {
    // The widths are tight: the light takes 10 to 34, the button 42 to 192, the value 197 to 265,
    // the minus 270 to 322 and the plus 324 to 376. Widening one means moving its neighbours.
    constexpr Vec2 size{380, 88};
    auto group = Group(parent, "AutoPilotController", {0, 1}, position, size);
    SceneObject& object = group->GetSceneObject();
    auto pilot = object.AddComponent<Instruments::AutoPilotController>();
    pilot->lightOn = Sprites().greenOn;
    pilot->lightOff = Sprites().off;

    // Two faces of the same size lie over each other, one with the controls and one for aircraft
    // without an autopilot; the component gets both to switch between them.
    auto on = UiFactory::CreateRect(object, "ActivePanel", size);
    on->Stretch();
    SceneObject& panel = on->GetSceneObject();
    panel.AddComponent<Engine::Image>()->SetColor(UiLook::CockpitPanel);
    pilot->activePanel = Ref<SceneObject>(panel);
    pilot->controlLight = Light(panel, "ControlLight", Sprites().off, {0, 0.5f}, {10, 0}, 24);
    pilot->activationButton = UiFactory::CreateButton(panel, "ActivationButton", Translate("ENGAGE"),
                                                      Engine::ButtonStyle::Primary, {150, 72});
    Place(RectOf(pilot->activationButton), {0, 0.5f}, {42, 0}, {150, 72});
    // Kept because the text on the button changes with the state. It may be missing, hence the
    // test before its size is set.
    pilot->buttonLabel = pilot->activationButton->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    if (pilot->buttonLabel) {
        pilot->buttonLabel->SetFontSize(20);
    }
    pilot->vSpeedLabel =
        UiFactory::CreateLabel(panel, "VSpeedLabel", "0", 28, Engine::FontFace::SansMono, Color::White(), {64, 40});
    pilot->vSpeedLabel->SetAlignment(Engine::Alignment::Center);
    pilot->vSpeedLabel->SetWrap(false);
    // With wrapping off, a value too long for its box, such as one with a sign and four digits, is
    // made smaller instead of running into the buttons.
    pilot->vSpeedLabel->SetShrinkToFit(true);
    Place(pilot->vSpeedLabel->GetRectTransform(), {0, 0.5f}, {197, 10}, {68, 40});
    // The value and its unit between the button and the minus, clear of both.
    auto unit = UiFactory::CreateLabel(panel, "Unit", "FT/MIN", 16, Engine::FontFace::SansBold, Caption, {68, 22});
    unit->SetAlignment(Engine::Alignment::Center);
    unit->SetWrap(false);
    unit->SetShrinkToFit(true);
    // The unit's centre is 32 below the value's. With heights of 40 and 22 the value ends at -10
    // and the unit begins at -11, so the lines don't overlap.
    Place(unit->GetRectTransform(), {0, 0.5f}, {197, -22}, {68, 22});
    pilot->vSpeedDown =
        UiFactory::CreateButton(panel, "VSpeedDown", "\xE2\x80\x93", Engine::ButtonStyle::Neutral, {52, 72});
    Place(RectOf(pilot->vSpeedDown), {1, 0.5f}, {-58, 0}, {52, 72});
    pilot->vSpeedUp = UiFactory::CreateButton(panel, "VSpeedUp", "+", Engine::ButtonStyle::Neutral, {52, 72});
    Place(RectOf(pilot->vSpeedUp), {1, 0.5f}, {-4, 0}, {52, 72});

    auto off = UiFactory::CreateRect(object, "InactivePanel", size);
    off->Stretch();
    off->GetSceneObject().AddComponent<Engine::Image>()->SetColor(UiLook::CockpitPanel.WithAlpha(0.6f));
    auto none = UiFactory::CreateLabel(off->GetSceneObject(), "NoAutoPilot", Translate("NO AUTOPILOT"), 22,
                                       Engine::FontFace::SansBold, Caption, size);
    none->SetAlignment(Engine::Alignment::Center);
    Place(none->GetRectTransform(), {0.5f, 0.5f}, {0, 0}, size);
    pilot->inactivePanel = Ref<SceneObject>(off->GetSceneObject());
    // Unlike the gear, this starts on the face without controls: the autopilot can't be engaged
    // until the component finds that the aircraft has one.
    panel.SetActive(false);
}

// Returns the panel, and the builders reach the canvas as its parent. So the panel must stay a
// direct child of the canvas.
Ref<SceneObject> BuildPanel(SceneObject& root, Vec2 size) {
    auto canvas = UiFactory::CreateCanvas("Canvas", CockpitSortingOrder, Ref<SceneObject>(root));
    auto panel = UiFactory::CreateRect(canvas->GetSceneObject(), "Panel", size);
    panel->SetPivot({0.5f, 0});
    // Anchored from the left to the right edge, so the width here is what is added to the screen's
    // width: 0 spans it exactly. Of `size` only the height counts, which is why the callers pass 0
    // for x. The pivot at the bottom lets the height grow upward.
    panel->SetPlacement({0, 0}, {1, 0}, {0, 0}, {0, size.y});
    auto face = panel->GetSceneObject().AddComponent<Engine::Image>();
    face->SetColor(UiLook::CockpitPanel);
    return Ref<SceneObject>(panel->GetSceneObject());
}

void BuildLandscape(SceneObject& root) {
    root.AddComponent<Instruments::InstrumentCluster>();
    auto panel = BuildPanel(root, {0, 320});
    const float m = UiLook::SafeMargin;
    // Left hand: engine, throttle, flaps; right hand: flip, gear, brake, yoke; the middle is kept for the dials.
    BuildEngineKey(*panel, {0, 0}, {m, 20});
    // The left group is counted from the left edge: the key ends at m + 170, the throttle runs
    // from m + 200 to m + 330, and the flaps from m + 360 to m + 570. A wider screen only widens
    // the middle.
    BuildThrottle(*panel, {0, 0}, {m + 200, 20}, 280);
    BuildFlaps(*panel, {0, 0}, {m + 360, 20}, 280);
    // The right group is counted inward from the right edge: yoke to m + 170, brake m + 190 to m +
    // 380, gear m + 400 to m + 590, flip m + 600 to m + 770.
    BuildFlip(*panel, {1, 0}, {-(m + 600), 160});
    BuildGear(*panel, {1, 0}, {-(m + 400), 20});
    BuildBrake(*panel, {1, 0}, {-(m + 190), 20});
    BuildYoke(*panel, {1, 0}, {-m, 20}, 280);
    BuildLandscapeGauges(*panel->GetParent(), *panel);
    BuildZoom(*panel);
    // Above the zoom buttons: their top is at 96, then a gap of 16, then the button's own height
    // of 88, as the offset is to its top edge.
    BuildPause(*panel, {-m, 96 + 88 + 16});
    BuildAutoLanding(*panel, {m, 96});
    // Starts 4 to the right of the auto-landing button, which is 190 wide.
    BuildAutoPilot(*panel, {m + 194, 96});
    BuildOrientationButton(*panel->GetParent());
    BuildChecklist(*panel->GetParent(), -(m + 96 + 24));
    // Moved in from the right by the pause button's 88 and a gap of 24, so the inset stands beside
    // that button and not under it.
    BuildGroundView(root, *panel->GetParent(), {-(m + 88 + 24), -405}, {360, 200});
    BuildLandscapeWarnings(*panel->GetParent(), *panel);
}

void BuildPortrait(SceneObject& root) {
    root.AddComponent<Instruments::InstrumentCluster>();
    auto panel = BuildPanel(root, {0, 640});
    const float m = UiLook::SafeMargin;
    // The levers stand full height at the sides; the buttons sit in two columns between them.
    BuildThrottle(*panel, {0, 0}, {m, 40}, 420);
    BuildFlaps(*panel, {0, 0}, {m + 150, 40}, 420);
    BuildYoke(*panel, {1, 0}, {-m, 40}, 420);
    // The columns' centres, -15 and 205, average 95 right of the screen's middle. The levers take
    // m + 360 at the left and m + 170 at the right, and half of that difference is 95, so the pair
    // is centred in the space left between them.
    BuildEngineKey(*panel, {0.5f, 0}, {-15, 40});
    BuildBrake(*panel, {0.5f, 0}, {205, 40});
    BuildGear(*panel, {0.5f, 0}, {-15, 340});
    BuildFlip(*panel, {0.5f, 0}, {205, 410});
    // The dials' strip stands over the panel: the zoom and auto-landing rows go over it.
    SceneObject& strip = BuildPortraitGauges(*panel->GetParent(), *panel);
    BuildZoom(strip);
    // On the same row as the zoom buttons, to their left: past their width of 200 and a gap of 24.
    BuildPause(strip, {-(m + 200 + 24), 96});
    BuildAutoLanding(strip, {m, 96});
    // A row above the auto-landing button: 96 + 88 + 8 = 192, which leaves 8 between the two, as
    // the strip is too narrow to hold them side by side with the zoom buttons.
    BuildAutoPilot(strip, {m, 192});
    BuildOrientationButton(*panel->GetParent());
    // Under the route's progress bar, which spans the top.
    BuildChecklist(*panel->GetParent(), -250);
    BuildGroundView(root, *panel->GetParent(), {-m, -607}, {270, 150});
    BuildPortraitWarnings(*panel->GetParent(), strip);
}

} // namespace

// The one function here that other sources can call. It must run before a cockpit is asked for by
// name; what it registers are builder functions, so each cockpit is made from the steps above.
void RegisterCockpitTemplates() {
    // Before the cockpits, whose pause buttons look it up.
    Engine::TemplateLibrary::Register(Engine::Template(PauseMenuPanelTemplate, BuildPauseMenuPanel));
    Engine::TemplateLibrary::Register(Engine::Template(CockpitLandscapeTemplate, BuildLandscape));
    Engine::TemplateLibrary::Register(Engine::Template(CockpitPortraitTemplate, BuildPortrait));
}

} // namespace Content::Templates::Ui
