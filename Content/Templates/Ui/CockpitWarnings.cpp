/*
 * Builds a cockpit's alerts: a row of flight banners, two landing pills, a block of indicator
 * lights and four failure notices. Two entry points, for the landscape and the portrait layout,
 * call the same builders with different places and widths. The flight warnings component is added
 * first, because the banner and failure notice builders store what they make in its fields; the
 * pills and the lights go to controllers of their own. Nothing here decides when a warning shows.
 */
#include "Content/Templates/Ui/CockpitGauges.h"
#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Render/Paint.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Render/VectorSprite.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/AnimationClip.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Aircrafts/Instruments/AltitudeWarning.h"
#include "Source/Aircrafts/Instruments/ControlLightAssembly.h"
#include "Source/Aircrafts/Instruments/FlightWarnings.h"
#include "Source/Aircrafts/Instruments/LandingWarningsController.h"
#include "Source/Aircrafts/Instruments/SpeedWarning.h"
#include "Source/Aircrafts/Instruments/TextIndicatorLight.h"
#include "Source/Ui/InFlight/ComponentFailurePanel.h"

#include <array>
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
namespace Instruments = Source::Aircrafts::Instruments;

constexpr int FailurePanelsSortingOrder = Flight::FailurePanelsOrder;
constexpr Color BannerFace = Color::FromRgb(0x1A1F26, 0.86f);
constexpr Color LightPlate = Color::FromRgb(0x11151B);
// Dark but legible: the player learns where each light sits before it ever lights.
constexpr Color LightOffColor = Color::FromRgb(0x4A5361);

// One sprite is built on first use and shared by the lights. It is plain white, so the colour set
// on the image that shows it decides how the lamp looks.
std::shared_ptr<const Engine::VectorSprite> Lamp() {
    static const auto lamp = std::make_shared<Engine::VectorSprite>(
        "CockpitWarningLamp", std::vector<Engine::VectorShape>{
                                  {Engine::EllipseShape{{0, 0}, {50, 50}, Engine::Paint::Solid(Color::White())}, {}}});
    return lamp;
}

// Adds a centred bold label on one line. With wrapping off and shrinking on, a long translation
// gets smaller instead of spilling out of its box. Raycasts are off, so a tap on the word goes to
// what lies beneath.
Ref<Engine::Label> Text(SceneObject& parent, const char* name, std::string_view text, float size, Color color,
                        Vec2 anchor, Vec2 position, Vec2 box) {
    auto label = UiFactory::CreateLabel(parent, name, text, size, Engine::FontFace::SansBold, color, box);
    label->SetAlignment(Engine::Alignment::Center);
    label->SetWrap(false);
    label->SetShrinkToFit(true);
    label->SetRaycastTarget(false);
    Place(label->GetRectTransform(), anchor, position, box);
    return label;
}

// A banner of the row: a dark plate whose coloured stripe pulses, its word, and an extra line under it.
Instruments::WarningElement Banner(SceneObject& row, const char* name, std::string_view term, Color color, Vec2 size,
                                   float x) {
    auto rect = UiFactory::CreateRect(row, name, size);
    Place(*rect, {0, 1}, {x, 0}, size);
    SceneObject& object = rect->GetSceneObject();
    Instruments::WarningElement banner;
    // Opacity can be driven at two levels: this group covers the whole banner, words included,
    // while the one on Flash fades the coloured layer alone and leaves the words readable.
    banner.mainCanvasGroup = object.AddComponent<Engine::CanvasGroup>();
    banner.mainCanvasGroup->SetBlocksRaycasts(false);
    auto face = object.AddComponent<Engine::Image>();
    face->SetColor(BannerFace);
    face->SetCornerRadius(16);
    face->SetRaycastTarget(false);
    auto flash = UiFactory::CreateRect(object, "Flash", size);
    // Stretching ties the flash to the plate's rectangle. It is created before the labels, since
    // later children draw on top and the words must stay above the colour.
    flash->Stretch();
    banner.imageCanvasGroup = flash->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    auto glow = flash->GetSceneObject().AddComponent<Engine::Image>();
    glow->SetColor(color);
    glow->SetCornerRadius(16);
    glow->SetRaycastTarget(false);
    banner.labelText =
        Text(object, "Label", Translate(term), 24, Color::White(), {0.5f, 1}, {0, -8}, {size.x - 24, 32});
    banner.additionalLabelText =
        Text(object, "AdditionalLabel", "", 20, Color::White(), {0.5f, 0}, {0, 6}, {size.x - 24, 26});
    return banner;
}

// Four banners in a row `width` wide, their top `top` below the screen's top.
void BuildBanners(SceneObject& canvas, Instruments::FlightWarnings& warnings, float top, float width) {
    constexpr float gap = 16;
    // Three gaps separate four banners: a width of 1088 gives (1088 - 48) / 4 = 260 for one, with
    // left edges at 0, 276, 552 and 828, so the last ends flush with the row.
    const Vec2 size{(width - 3 * gap) / 4, 76};
    auto row = UiFactory::CreateRect(canvas, "Banners", {width, size.y});
    Place(*row, {0.5f, 1}, {0, -top}, {width, size.y});
    SceneObject& object = row->GetSceneObject();
    const auto at = [&](int i) { return static_cast<float>(i) * (size.x + gap); };
    warnings.terrainWarning = Banner(object, "TerrainWarning", "TERRAIN WARNING", UiLook::Danger, size, at(0));
    warnings.turbulenceWarning = Banner(object, "TurbulenceWarning", "TURBULENCE", UiLook::Warning, size, at(1));
    warnings.outOfBoundsWarning = Banner(object, "OutOfBoundsWarning", "OUT OF BOUNDS", UiLook::Danger, size, at(2));
    warnings.maxAltitudeWarning = Banner(object, "MaxAltitudeWarning", "MAX ALTITUDE", UiLook::Warning, size, at(3));
}

// A failure notice over the whole cockpit: it dims and blocks every control, the orientation button too.
Ref<Source::Ui::InFlight::ComponentFailurePanel>
FailurePanel(SceneObject& canvas, const char* name, std::string_view title, std::string_view text, float width) {
    auto backdrop = UiFactory::CreateBackdrop(canvas, name);
    SceneObject& object = backdrop->GetSceneObject();
    // The component sits on the backdrop's object, so hiding that object takes the card and its
    // button along.
    auto panel = object.AddComponent<Source::Ui::InFlight::ComponentFailurePanel>();
    // The rows are measured against the fixed height of 460: title 40 to 96 from the top, text 116
    // to 286, button 320 to 420. The text box can grow by 34 before it meets the button.
    const Vec2 size{width, 460};
    auto card = UiFactory::CreatePanel(object, "Card", size);
    Place(card->GetRectTransform(), {0.5f, 0.5f}, {0, 0}, size);
    SceneObject& face = card->GetSceneObject();
    Text(face, "Title", Translate(title), 44, UiLook::Danger, {0.5f, 1}, {0, -40}, {size.x - 80, 56});
    auto body = UiFactory::CreateLabel(face, "Text", Translate(text), 30, Engine::FontFace::Sans, UiLook::TextDark,
                                       {size.x - 96, 170});
    body->SetAlignment(Engine::Alignment::Center);
    body->SetWrap(true);
    body->SetShrinkToFit(true);
    Place(body->GetRectTransform(), {0.5f, 1}, {0, -116}, {size.x - 96, 170});
    panel->closeButton =
        UiFactory::CreateButton(face, "Close", Translate("CONTINUE"), Engine::ButtonStyle::Primary, {320, 100});
    Place(*Engine::RectTransform::Of(panel->closeButton->GetSceneObject()), {0.5f, 0}, {0, 40}, {320, 100});
    // Hidden once it is fully built, so the cockpit starts without a notice; the returned
    // reference still leads to the inactive panel.
    object.SetActive(false);
    return panel;
}

// On a canvas of their own over the cockpit's: drawn over every kept layer of it, and pressed first.
void BuildFailurePanels(SceneObject& cockpitCanvas, Instruments::FlightWarnings& warnings, float width) {
    // The new canvas becomes a sibling of the cockpit's, not its child, so the cockpit canvas must
    // already hang under a parent when this runs.
    const auto own = UiFactory::CreateCanvas("FailurePanels", FailurePanelsSortingOrder,
                                             Ref<SceneObject>(*cockpitCanvas.GetParent()));
    SceneObject& canvas = own->GetSceneObject();
    warnings.engineFailPanel = FailurePanel(canvas, "EngineFailPanel", "ENGINE FAILURE", "ENGINE FAILURE TEXT", width);
    warnings.flapsFailPanel = FailurePanel(canvas, "FlapsFailPanel", "FLAPS FAILURE", "FLAPS FAILURE TEXT", width);
    warnings.gearFailPanel = FailurePanel(canvas, "GearFailPanel", "GEAR FAILURE", "GEAR FAILURE TEXT", width);
    warnings.fuelLeakPanel = FailurePanel(canvas, "FuelLeakPanel", "FUEL LEAK", "FUEL LEAK TEXT", width);
}

// One light: a lamp and its word on a dark plate, both in the colour of the light's state.
Instruments::ControlUnit LightUnit(SceneObject& grid, const char* name, std::string_view term, Vec2 size, Vec2 at) {
    auto rect = UiFactory::CreateRect(grid, name, size);
    Place(*rect, {0, 1}, at, size);
    SceneObject& object = rect->GetSceneObject();
    auto plate = object.AddComponent<Engine::Image>();
    plate->SetColor(LightPlate);
    plate->SetCornerRadius(10);
    plate->SetRaycastTarget(false);
    auto light = object.AddComponent<Instruments::TextIndicatorLight>();
    light->offColor = LightOffColor;
    light->onColor = UiLook::Warning;
    light->criticalColor = UiLook::Danger;
    auto lamp = UiFactory::CreateRect(object, "Lamp", {16, 16});
    Place(*lamp, {0, 0.5f}, {10, 0}, {16, 16});
    light->image = lamp->GetSceneObject().AddComponent<Engine::Image>();
    light->image->SetSprite(Lamp());
    light->image->SetRaycastTarget(false);
    // The word starts at 32, past the lamp's 10 to 26, and leaves 6 free at the right edge: a
    // 132.5 wide cell gives it 94.5.
    light->label = Text(object, "Label", Translate(term), 20, LightOffColor, {0, 0.5f}, {32, 0}, {size.x - 38, 28});
    // Comes after image and label are assigned: the label was made in the off colour, but the
    // lamp's image has not been given a colour yet.
    light->SetColor(LightOffColor);
    Instruments::ControlUnit unit;
    unit.indicator = light;
    return unit;
}

// The seven lights in two rows (four over three) filling `size`.
void BuildLights(SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto grid = UiFactory::CreateRect(parent, "ControlLightAssembly", size);
    Place(*grid, anchor, position, size);
    SceneObject& object = grid->GetSceneObject();
    auto lights = object.AddComponent<Instruments::ControlLightAssembly>();
    lights->ComponentTick().SetStartWithTickEnabled(true);
    constexpr float gap = 6;
    // Three gaps across and one down: 548 by 88 gives cells of 132.5 by 41.
    const Vec2 cell{(size.x - 3 * gap) / 4, (size.y - gap) / 2};
    const auto at = [&](int i) {
        const int column = i % 4;
        const int line = i / 4;
        return Vec2{static_cast<float>(column) * (cell.x + gap), -static_cast<float>(line) * (cell.y + gap)};
    };
    lights->engineStatus = LightUnit(object, "EngineLight", "ENGINE", cell, at(0));
    lights->stallingIndicator = LightUnit(object, "StallLight", "STALL", cell, at(1));
    lights->flaps = LightUnit(object, "FlapsLight", "FLAPS", cell, at(2));
    // The fuel field carries three texts besides its indicator, so a common unit is built first
    // and its indicator alone is taken over.
    const Instruments::ControlUnit fuel = LightUnit(object, "FuelLight", "LOW FUEL", cell, at(3));
    lights->lowFuel.indicator = fuel.indicator;
    lights->lowFuel.lowFuelText = Translate("LOW FUEL");
    lights->lowFuel.noFuelText = Translate("NO FUEL");
    lights->lowFuel.fuelLeakText = Translate("FUEL LEAK");
    lights->rpmCritical = LightUnit(object, "RpmLight", "RPM", cell, at(4));
    lights->overspeed = LightUnit(object, "OverspeedLight", "OVERSPEED", cell, at(5));
    lights->brakes = LightUnit(object, "BrakesLight", "BRAKE", cell, at(6));
}

// A landing warning: a pill that pulses while the warning holds, at rest otherwise.
template <class W>
Ref<W> LandingWarning(SceneObject& parent, const char* name, std::string_view term, Vec2 size, float x) {
    auto rect = UiFactory::CreateRect(parent, name, size);
    Place(*rect, {0.5f, 1}, {x, 0}, size);
    SceneObject& object = rect->GetSceneObject();
    auto face = object.AddComponent<Engine::Image>();
    face->SetColor(UiLook::Danger);
    face->SetCornerRadius(size.y / 2);
    face->SetRaycastTarget(false);
    Text(object, "Label", Translate(term), 28, Color::White(), {0.5f, 0.5f}, {0, 0}, {size.x - 32, 36});
    // The group has to exist before the clips, as both write their alpha into it.
    auto group = object.AddComponent<Engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    auto warning = object.AddComponent<W>();
    warning->animator = object.AddComponent<Engine::Animator>();
    // Rest holds alpha at 1 instead of leaving it alone: a pulse can be left midway, at 0.45 for
    // example, and the pill would otherwise stay faded.
    Engine::AnimationClip rest(0.1f);
    rest.AddTrack(Engine::AnimationCurve({{0, 1}, {0.1f, 1}}), Engine::AnimationClip::Alpha(group));
    // The curve starts and ends at 1, so a repeat shows no jump.
    Engine::AnimationClip pulse(0.8f, true);
    pulse.AddTrack(Engine::AnimationCurve({{0, 1}, {0.4f, 0.45f}, {0.8f, 1}}), Engine::AnimationClip::Alpha(group));
    warning->animator->AddState("Rest", std::move(rest));
    warning->animator->AddState("Pulse", std::move(pulse));
    // Both transitions read the same flag with opposite tests, so for either value of Enable one
    // state fits and the animator stays in it.
    warning->animator->AddTransition("Rest", "Pulse", {Engine::Animator::Condition::IsTrue("Enable")});
    warning->animator->AddTransition("Pulse", "Rest", {Engine::Animator::Condition::IsFalse("Enable")});
    return warning;
}

// Two 260 wide pills with 24 between them make a row of 544. Their centres lie (260 + 24) / 2 =
// 142 left and right of the middle, which keeps the pair centred.
void BuildLandingWarnings(SceneObject& canvas, float top) {
    const Vec2 size{260, 60};
    auto row = UiFactory::CreateRect(canvas, "LandingWarnings", {2 * size.x + 24, size.y});
    Place(*row, {0.5f, 1}, {0, -top}, {2 * size.x + 24, size.y});
    SceneObject& object = row->GetSceneObject();
    auto controller = object.AddComponent<Instruments::LandingWarningsController>();
    controller->ComponentTick().SetStartWithTickEnabled(true);
    controller->warnings.push_back(
        LandingWarning<Instruments::AltitudeWarning>(object, "AltitudeWarning", "TOO HIGH", size, -(size.x + 24) / 2));
    controller->warnings.push_back(
        LandingWarning<Instruments::SpeedWarning>(object, "SpeedWarning", "TOO FAST", size, (size.x + 24) / 2));
}

// The holder is a rect of no size that gives the component an object to live on. The component
// belongs to that object; callers get a plain reference and fill its fields through the other
// builders.
Instruments::FlightWarnings& AddFlightWarnings(SceneObject& canvas) {
    auto holder = UiFactory::CreateRect(canvas, "FlightWarnings", {0, 0});
    auto warnings = holder->GetSceneObject().AddComponent<Instruments::FlightWarnings>();
    warnings->ComponentTick().SetStartWithTickEnabled(true);
    return *warnings;
}

} // namespace

// The heights depend on one another: banners 208 down and 76 high end at 284, and the pills start
// 16 lower, at 300. The lights hang on the panel and move with it; their block starts 96 above its
// top edge and is 88 high, which leaves 8 between.
void BuildLandscapeWarnings(SceneObject& canvas, SceneObject& panel) {
    const float m = UiLook::SafeMargin;
    // Under the route and the objective, between the wind and score pills' column and the right edge.
    Instruments::FlightWarnings& warnings = AddFlightWarnings(canvas);
    BuildBanners(canvas, warnings, 208, 1088);
    BuildLandingWarnings(canvas, 300);
    // On the panel's top edge between the dials' shield and the zoom buttons.
    BuildLights(panel, {1, 1}, {-(m + 216), 96}, {548, 88});
    BuildFailurePanels(canvas, warnings, 860);
}

// The banners fill a width of 1080 between the two safe margins. They end at 318 + 76 = 394 and
// the pills follow 16 lower, at 410. The lights' block is 396 narrower than the banners, leaving
// the left side free, and its lower edge lies 192 - 88 = 104 above the strip's top.
void BuildPortraitWarnings(SceneObject& canvas, SceneObject& strip) {
    const float m = UiLook::SafeMargin;
    Instruments::FlightWarnings& warnings = AddFlightWarnings(canvas);
    BuildBanners(canvas, warnings, 318, 1080 - 2 * m);
    BuildLandingWarnings(canvas, 410);
    // Beside the autopilot's strip, over the zoom buttons.
    BuildLights(strip, {1, 1}, {-m, 192}, {1080 - 2 * m - 396, 88});
    BuildFailurePanels(canvas, warnings, 900);
}

} // namespace Content::Templates::Ui
