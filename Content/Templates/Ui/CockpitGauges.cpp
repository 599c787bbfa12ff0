/*
 * Builds the cockpit's instruments for the landscape and the portrait screen. Both public
 * functions raise a part of the panel, set the dials, fuel burn and fuel bar on it, and put route,
 * wind, score and objective on the canvas. The dials share one body, made by the Dial template,
 * which adds the instrument component and fills in its bands, templates and distances; their
 * builders then set the sweep and labels and add needles and cap. Order of creation matters
 * throughout, because later children are drawn over earlier ones. Angles count counterclockwise
 * from the right, so a falling angle runs clockwise.
 */
#include "Content/Templates/Ui/CockpitGauges.h"

#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Render/Paint.h"
#include "Engine/Render/Path.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Render/VectorSprite.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiLook.h"
#include "Source/Aircrafts/Instruments/Altimeter.h"
#include "Source/Aircrafts/Instruments/FlightDistanceIndicator.h"
#include "Source/Aircrafts/Instruments/FuelFillBar.h"
#include "Source/Aircrafts/Instruments/FuelFlowRateDisplay.h"
#include "Source/Aircrafts/Instruments/FuelGauge.h"
#include "Source/Aircrafts/Instruments/GaugeLabel.h"
#include "Source/Aircrafts/Instruments/ObjectivesDisplay.h"
#include "Source/Aircrafts/Instruments/RpmGauge.h"
#include "Source/Aircrafts/Instruments/Tachometer.h"
#include "Source/Aircrafts/Instruments/TransportQualityDisplay.h"
#include "Source/Aircrafts/Instruments/VerticalSpeedDigitIndicator.h"
#include "Source/Aircrafts/Instruments/VerticalSpeedIndicator.h"
#include "Source/Aircrafts/Instruments/WindMonitor.h"

#include <functional>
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

constexpr Color Bezel = Color::FromRgb(0x2A313B);
// Also the colour of the digit wells, so that readouts look like part of the dials.
constexpr Color Face = Color::FromRgb(0x10141A);
constexpr Color Caption = Color::FromRgb(0xAEB7C4);
constexpr Color BandWhite = Color::FromRgb(0xF2F4F7);
constexpr Color BandWhiteGreen = Color::FromRgb(0xA6E3B4);

// One sprite shared by all discs: the static is built on the first call and later calls return the
// same pointer. It is white so that the image's colour alone decides the tint, and its 100 across
// is scaled to the image's rectangle.
std::shared_ptr<const Engine::VectorSprite> DiscSprite() {
    static const auto disc = std::make_shared<Engine::VectorSprite>(
        "GaugeDisc", std::vector<Engine::VectorShape>{
                         {Engine::EllipseShape{{0, 0}, {50, 50}, Engine::Paint::Solid(Color::White())}, {}}});
    return disc;
}

// A white disc tinted `color`, centred in `parent`, `diameter` across.
Ref<Engine::Image> Disc(SceneObject& parent, const std::string& name, float diameter, Color color) {
    auto rect = UiFactory::CreateRect(parent, name, {diameter, diameter});
    Place(*rect, {0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->SetSprite(DiscSprite());
    image->SetColor(color);
    // The instruments only display, so their images must not catch the pointer.
    image->SetRaycastTarget(false);
    return image;
}

// A band: a disc under the face's inner disc, filled radially from its right, clockwise as the dials run.
Ref<Engine::Image> Band(SceneObject& parent, const char* name, float diameter, Color color) {
    // The whole disc is coloured; the face laid over it later leaves just a ring to see. Origin
    // and direction are fixed here, while the filled amount and the rotation are not set.
    auto band = Disc(parent, name, diameter, color);
    band->SetFillMethod(Engine::FillMethod::Radial);
    band->SetFillOrigin(Engine::FillOrigin::Right);
    band->SetFillClockwise(true);
    return band;
}

Engine::Template LabelTemplate(float fontSize) {
    // The lambda copies the font size because the template outlives this call. Instances are made
    // from it for the numbers of a scale.
    return Engine::Template("GaugeLabel", [fontSize](SceneObject& root) {
        // The box grows with the font: size 21 gives 63 by 27.3, wide enough for a short number
        // without wrapping.
        const Vec2 size{fontSize * 3, fontSize * 1.3f};
        auto rect = root.AddComponent<Engine::RectTransform>();
        Place(*rect, {0.5f, 0.5f}, {0, 0}, size);
        auto label = root.AddComponent<Engine::Label>();
        label->SetFontSize(fontSize);
        label->SetFace(Engine::FontFace::SansBold);
        label->SetColor(Color::White());
        label->SetAlignment(Engine::Alignment::Center);
        label->SetWrap(false);
        // Gives the code that fills an instance direct access to its label, with no search by
        // name.
        root.AddComponent<Instruments::GaugeLabel>()->label = label;
    });
}

// A tick across the rim: long along its radius, pivot in its middle.
Engine::Template MarkerTemplate(const char* name, Vec2 size, Color color) {
    // Size and colour are copied for the same reason as in LabelTemplate. The first size value is
    // the length along the radius, the second the thickness.
    return Engine::Template(name, [size, color](SceneObject& root) {
        auto rect = root.AddComponent<Engine::RectTransform>();
        Place(*rect, {0.5f, 0.5f}, {0, 0}, size);
        auto image = root.AddComponent<Engine::Image>();
        image->SetColor(color);
        image->SetRaycastTarget(false);
    });
}

// A needle from the dial's centre, turning about its root; 0° points right.
Ref<SceneObject> Needle(SceneObject& parent, const char* name, float length, float width) {
    auto rect = UiFactory::CreateRect(parent, name, {length, width});
    // The pivot sits 8% along the length, so a short tail shows behind the centre: a 67.2 long
    // needle has about 5.4 behind it and 61.8 ahead.
    rect->SetPivot({0.08f, 0.5f});
    // Anchors and position put the pivot, not the needle's middle, on the dial's centre, so
    // turning the rectangle swings the needle about that point.
    rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {length, width});
    auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->SetColor(UiLook::Needle);
    image->SetCornerRadius(width * 0.5f);
    image->SetRaycastTarget(false);
    return Ref<SceneObject>(rect->GetSceneObject());
}

Ref<Engine::Label> Text(SceneObject& parent, const std::string& name, std::string_view text, float size,
                        Engine::FontFace face, Color color, Vec2 anchor, Vec2 position, Vec2 box) {
    auto label = UiFactory::CreateLabel(parent, name, text, size, face, color, box);
    // Centred unless the caller sets another alignment on the returned label, as the score does.
    label->SetAlignment(Engine::Alignment::Center);
    label->SetWrap(false);
    // The anchor serves as pivot as well, so a label anchored at the right edge with x = -22 ends
    // 22 before that edge.
    Place(label->GetRectTransform(), anchor, position, box);
    return label;
}

// The round body every dial shares: bezel, bands (`moreBands` adds its own under the face), face, the label root
// and the unit. The needles come last so they turn over everything.
template <class T>
Ref<T> Dial(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float diameter, std::string_view unit,
            const std::function<void(T&, SceneObject&, float)>& moreBands = {}) {
    // T must have the band, label root, template and distance fields written below. The component
    // goes on the group's own object, so callers reach the dial through gauge->GetSceneObject()
    // and add needles, readouts and caps there.
    auto group = UiFactory::CreateRect(parent, name, {diameter, diameter});
    Place(*group, anchor, position, {diameter, diameter});
    SceneObject& object = group->GetSceneObject();
    auto gauge = object.AddComponent<T>();
    Disc(object, "Bezel", diameter, Bezel);
    // The bands are 6 smaller than the bezel and the face is 20 smaller, which leaves a bezel rim
    // of 3 and a coloured ring of 7 at any diameter.
    const float band = diameter - 6;
    // Where filled bands overlap, the later one covers the earlier: yellow over red, green over
    // yellow, and a dial's own bands over all three.
    gauge->redlineMarker = Band(object, "RedBand", band, UiLook::Danger);
    gauge->yellowlineMarker = Band(object, "YellowBand", band, UiLook::Warning);
    gauge->greenlineMarker = Band(object, "GreenBand", band, UiLook::Positive);
    // An empty function tests as false, so dials without extra bands pass nothing. The call has to
    // come before the face, or those bands would show as full discs.
    if (moreBands) {
        moreBands(*gauge, object, band);
    }
    Disc(object, "Face", diameter - 20, Face);
    auto root = UiFactory::CreateRect(object, "LabelRoot", {diameter, diameter});
    Place(*root, {0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    // Created after the face, so that what is placed under it is drawn on top of the face, yet
    // beneath the needles added later.
    gauge->labelRoot = root;
    // The sizes are worked out for a dial of 160. At 184 the scale is 1.15, which turns the 21
    // point numbers into 24.15.
    const float scale = diameter / 160;
    gauge->numberLabelTemplate = LabelTemplate(21 * scale);
    // Just the length of a tick scales; the thickness stays at 3.5 or 2 for all dial sizes.
    gauge->gaugeMarkerLongTemplate = MarkerTemplate("LongMarker", {14 * scale, 3.5f}, Color::White());
    gauge->gaugeMarkerShortTemplate = MarkerTemplate("ShortMarker", {7 * scale, 2}, Color::White().WithAlpha(0.7f));
    gauge->markerDistanceFromEdge = 18 * scale;
    gauge->labelMarginFromEdge = 40 * scale;
    // A dial without a unit gets no "Unit" child at all, so code that looks it up by name must
    // have passed a unit.
    if (!unit.empty()) {
        // In the gap at the bottom of the sweep.
        Text(object, "Unit", Translate(unit), 16 * scale, Engine::FontFace::SansBold, Caption, {0.5f, 0.5f},
             {0, -diameter * 0.26f}, {diameter * 0.4f, 20 * scale});
    }
    return gauge;
}

// The dials run clockwise over 280°, from the lower left to the lower right.
template <class T>
void Sweep(T& gauge) {
    // From 230° down to -50° is 280° clockwise, with the middle of the scale at 90°, straight up.
    // The fill limit is the same arc as a share of the circle, about 0.78, so a full band ends
    // where the needle does. Change the three together.
    gauge.zeroGaugeRotation = 230;
    gauge.maxGaugeRotation = -50;
    gauge.maxLinerFill = 280.0f / 360.0f;
}

void Cap(SceneObject& dial, float diameter) {
    // Added after the needles to cover the point where they turn; 16 across on a dial of 160.
    Disc(dial, "Cap", diameter * 0.1f, Color::FromRgb(0x3A4250));
}

// Digits in a dark well under a dial, in the dial's group so they read as its own.
Ref<Engine::Label> Readout(SceneObject& dial, const char* name, std::string_view text, float width) {
    auto well = UiFactory::CreateRect(dial, std::string(name) + "Well", {width, 38});
    // The box is 38 high with its lower edge 46 under the dial, so 8 stay free between dial and
    // digits. Whoever places the dial must keep those 46 clear below it.
    Place(*well, {0.5f, 0}, {0, -46}, {width, 38});
    auto back = well->GetSceneObject().AddComponent<Engine::Image>();
    back->SetColor(Face);
    back->SetCornerRadius(8);
    back->SetRaycastTarget(false);
    // The label is a sibling of the well with the same box, not its child, and is created second
    // so that the digits are drawn over the well.
    auto label = UiFactory::CreateLabel(dial, name, text, 26, Engine::FontFace::SansMono, Color::White(), {width, 38});
    label->SetAlignment(Engine::Alignment::Center);
    label->SetWrap(false);
    Place(label->GetRectTransform(), {0.5f, 0}, {0, -46}, {width, 38});
    return label;
}

// A dial of the common sweep with its needle on top: labels at `steps` + 1 positions showing the value / `divisor`.
template <class T>
Ref<T> SweptDial(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float d, std::string_view unit,
                 int steps, int divisor, const std::function<void(T&, SceneObject&, float)>& moreBands = {}) {
    // Builds the body first, then the needle, then the cap, for the drawing order. The returned
    // gauge can still be adjusted, as the tachometer and fuel gauge do.
    auto gauge = Dial<T>(parent, name, anchor, position, d, unit, moreBands);
    Sweep(*gauge);
    // The steps divide the 280° evenly: 8 steps put the label positions 35° apart, 4 steps 70°.
    gauge->labelNumberSteps = steps;
    gauge->valueDivisor = divisor;
    gauge->markersBetweenLabels = 1;
    gauge->needle = Needle(gauge->GetSceneObject(), "Needle", d * 0.42f, 6);
    Cap(gauge->GetSceneObject(), d);
    return gauge;
}

void BuildTachometer(SceneObject& parent, Vec2 anchor, Vec2 position, float d) {
    // The white bands (the flap ranges) under the face with the others.
    auto gauge =
        SweptDial<Instruments::Tachometer>(parent, "Tachometer", anchor, position, d, "KT", 8, 1,
                                           [](Instruments::Tachometer& speed, SceneObject& object, float band) {
                                               speed.whiteBand = Band(object, "WhiteBand", band, BandWhite);
                                               speed.whiteGreenBand =
                                                   Band(object, "WhiteGreenBand", band, BandWhiteGreen);
                                           });
    gauge->roundNumberLabels = true;
    gauge->labelRoundingValue = 10;
    gauge->numberLabelsOnlyOnEvenMarkers = true;
}

void BuildAltimeter(SceneObject& parent, Vec2 anchor, Vec2 position, float d) {
    // Uses Dial directly and not SweptDial, because it turns a full circle and has two needles.
    // The empty unit leaves the face without a caption; the unit stands in the readout instead.
    auto gauge = Dial<Instruments::Altimeter>(parent, "Altimeter", anchor, position, d, "");
    SceneObject& object = gauge->GetSceneObject();
    // A whole turn from the top, clockwise; the marks run down each side.
    gauge->zeroGaugeRotation = 90;
    // 90 - 360 = -270, so the end of the scale falls on its start at the top.
    gauge->maxGaugeRotation = -270;
    // The halves split that turn at the bottom, -90°: the first runs down the right side from the
    // top, the second goes on up the left side. The limits must join up with the zero and maximum
    // rotation above.
    gauge->upperHemisphereMinAngle = 90;
    gauge->upperHemisphereMaxAngle = -90;
    gauge->lowerHemisphereMinAngle = -90;
    gauge->lowerHemisphereMaxAngle = -270;
    gauge->labelNumberSteps = 4; // labels at ten positions over the turn: 1..9, the top left to its mark
    gauge->hideFirstAndLastLabels = true;
    gauge->valueDivisor = 100;
    gauge->markersBetweenLabels = 1;
    gauge->altitudeDisplay = Readout(object, "AltitudeDisplay", "0 ft", d);
    // Shorter and thicker than the main needle, 48 by 10 against 70.4 by 4 on a dial of 160, and
    // created first so that the thin needle stays visible over it.
    gauge->secondaryNeedle = Needle(object, "SecondaryNeedle", d * 0.3f, 10);
    gauge->needle = Needle(object, "Needle", d * 0.44f, 4);
    Cap(object, d);
}

// Climbs over the top from the left, sinks under the bottom.
void BuildVerticalSpeed(SceneObject& parent, Vec2 anchor, Vec2 position, float d) {
    auto gauge =
        Dial<Instruments::VerticalSpeedIndicator>(parent, "VerticalSpeedIndicator", anchor, position, d, "FPM");
    SceneObject& object = gauge->GetSceneObject();
    // Zero points left. Climb falls from 180° to 15° over the top, sink rises from 180° to 345°
    // under the bottom, 165° each way with 30° free at the right. The sink limit is written as 345
    // and not -15, because going from 180 to -15 would take the needle over the top.
    gauge->zeroGaugeRotation = 180;
    gauge->maxGaugeRotation = 15;
    gauge->minGaugeRotation = 345;
    // The arc of one side, 165°, as a share of the circle: about 0.46.
    gauge->maxLinerFill = 165.0f / 360.0f;
    gauge->labelNumberSteps = 4;
    gauge->valueDivisor = 1000;
    gauge->numberLabelsOnlyOnEvenMarkers = true;
    gauge->markersBetweenLabels = 1;
    // Between the zero and the first climb label: the bottom of this sweep holds the sink labels.
    object.Find("Unit")->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-d * 0.15f, d * 0.12f});
    // A second component on the dial's object, with its own label and colours, so the digits work
    // apart from the needle.
    auto digits = object.AddComponent<Instruments::VerticalSpeedDigitIndicator>();
    digits->label = Readout(object, "VerticalSpeedDigits", "0", d);
    digits->nonCriticalColor = Color::White();
    digits->criticalColor = UiLook::Danger;
    gauge->needle = Needle(object, "Needle", d * 0.42f, 6);
    Cap(object, d);
}

void BuildRpm(SceneObject& parent, Vec2 anchor, Vec2 position, float d) {
    // Needs nothing beyond the common dial. With a divisor of 1000, a value of 3000 is labelled 3.
    SweptDial<Instruments::RpmGauge>(parent, "RpmGauge", anchor, position, d, "RPM", 8, 1000);
}

// Whole gallons at the quarters: rounded to tens a small tank's would read unevenly.
void BuildFuel(SceneObject& parent, Vec2 anchor, Vec2 position, float d) {
    auto gauge = SweptDial<Instruments::FuelGauge>(parent, "FuelGauge", anchor, position, d, "GAL", 4, 1);
    // Of the five positions from 4 steps, the two ends are left blank, so the three between them
    // keep their numbers.
    gauge->hideFirstAndLastLabels = true;
}

// The engine's burn in three digit wells, the unit under them.
void BuildFuelFlow(SceneObject& parent, Vec2 anchor, Vec2 position) {
    auto group = UiFactory::CreateRect(parent, "FuelFlowRateDisplay", {170, 70});
    Place(*group, anchor, position, {170, 70});
    SceneObject& object = group->GetSceneObject();
    auto flow = object.AddComponent<Instruments::FuelFlowRateDisplay>();
    const Vec2 cell{30, 44};
    for (int i = 0; i < 3; ++i) {
        auto well = UiFactory::CreateRect(object, "Digit" + std::to_string(i), cell);
        // Centred about the middle one: x = -34, 0 and 34. Hung from the top, the 44 high wells
        // leave 26 of the group's 70 for the unit below.
        Place(*well, {0.5f, 1}, {static_cast<float>(i - 1) * (cell.x + 4), 0}, cell);
        auto back = well->GetSceneObject().AddComponent<Engine::Image>();
        back->SetColor(Face);
        back->SetCornerRadius(5);
        back->SetRaycastTarget(false);
        // Pushed from left to right, so digits[0] is the leftmost place; code that splits a number
        // must fill them in that order.
        flow->digits.push_back(Text(well->GetSceneObject(), "Text", "0", 28, Engine::FontFace::SansMono, Color::White(),
                                    {0.5f, 0.5f}, {0, 0}, cell));
    }
    Text(object, "Unit", Translate("GAL/MIN"), 18, Engine::FontFace::SansBold, Caption, {0.5f, 0}, {0, 0}, {170, 22});
}

void BuildFuelBar(SceneObject& parent, Vec2 anchor, Vec2 position, float width) {
    auto group = UiFactory::CreateRect(parent, "FuelFillBar", {width, 58});
    Place(*group, anchor, position, {width, 58});
    SceneObject& object = group->GetSceneObject();
    auto bar = object.AddComponent<Instruments::FuelFillBar>();
    bar->fuelSlider = UiFactory::CreateSlider(object, "Slider", {width, 40}, Engine::SliderDirection::LeftToRight);
    // Placed explicitly at the bottom of the group, which keeps the caption's place at the top
    // free.
    Place(Engine::RectTransform::Of(bar->fuelSlider->GetSceneObject()).operator*(), {0.5f, 0}, {0, 0}, {width, 40});
    bar->fuelSlider->SetInteractable(false);
    // Starts full, without raising a change event while the cockpit is still being built.
    bar->fuelSlider->SetValueWithoutNotify(1);
    // With the slider used as a gauge its handle has no purpose. Handle and background are found
    // by the names CreateSlider gives them, so a renaming there has to be followed here.
    bar->fuelSlider->GetSceneObject().Find("Handle")->SetActive(false);
    bar->fuelSlider->GetSceneObject().Find("Background")->GetComponent<Engine::Image>()->SetColor(Bezel);
    if (auto fill = bar->fuelSlider->GetFillRect()) {
        fill->GetSceneObject().GetComponent<Engine::Image>()->SetColor(UiLook::Warning);
    }
    Text(object, "Caption", Translate("FUEL"), 18, Engine::FontFace::SansBold, Caption, {0.5f, 1}, {0, 0}, {width, 22});
}

// The dark rounded plate behind the instruments on the canvas. Callers get the image, add their
// component to its object, and may change its look, as the route does with its corners.
Ref<Engine::Image> Pill(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto rect = UiFactory::CreateRect(parent, name, size);
    Place(*rect, anchor, position, size);
    auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->SetColor(HudPill);
    image->SetCornerRadius(size.y * 0.5f);
    image->SetRaycastTarget(false);
    return image;
}

void BuildWind(SceneObject& parent, Vec2 anchor, Vec2 position) {
    auto pill = Pill(parent, "WindMonitor", anchor, position, {250, 64});
    SceneObject& object = pill->GetSceneObject();
    auto wind = object.AddComponent<Instruments::WindMonitor>();
    // The component's tick is enabled from the start, so the wind label can follow changes without
    // being told.
    wind->ComponentTick().SetStartWithTickEnabled(true);
    Text(object, "Caption", Translate("WIND"), 20, Engine::FontFace::SansBold, Caption, {0, 0.5f}, {22, 0}, {80, 26});
    wind->windStrengthLabel = Text(object, "WindStrength", ">> 00", 30, Engine::FontFace::SansMono, Color::White(),
                                   {1, 0.5f}, {-22, 0}, {130, 38});
}

// The route as a line across the top: the airports where they lie, the aircraft's mark, the miles to go.
void BuildRoute(SceneObject& parent, float width, float top) {
    auto pill = Pill(parent, "FlightDistanceIndicator", {0.5f, 1}, {0, -top}, {width, 84});
    SceneObject& object = pill->GetSceneObject();
    pill->SetCornerRadius(24);
    auto route = object.AddComponent<Instruments::FlightDistanceIndicator>();
    // The space kept at both ends for the airport names: a name starts 14 from the edge and is 182
    // wide, so it ends at 196, 14 before the line. For a width of 1000 the line is 580 long, from
    // 210 to 790.
    const float inset = 210;
    const float line = width - 2 * inset;
    // A little under the middle, which leaves the top of the pill to the miles.
    const float lineY = -8;
    auto track = UiFactory::CreateRect(object, "Track", {line, 6});
    Place(*track, {0, 0.5f}, {inset, lineY}, {line, 6});
    auto trackImage = track->GetSceneObject().AddComponent<Engine::Image>();
    trackImage->SetColor(Color::FromRgb(0x3A4250));
    trackImage->SetCornerRadius(3);
    // Makes a tiny marker for one end of the line, with x counted from the pill's left edge. Place
    // leaves the pivot at the left, so it is moved to the middle afterwards to make x the marker's
    // centre.
    auto end = [&](const char* name, float x) {
        auto rect = UiFactory::CreateRect(object, name, {2, 2});
        Place(*rect, {0, 0.5f}, {x, lineY}, {2, 2});
        rect->SetPivot({0.5f, 0.5f});
        return rect;
    };
    route->trackStart = end("TrackStart", inset);
    route->trackEnd = end("TrackEnd", inset + line);
    // As wide as the line from its start: the fill shows the airport's share of the level.
    auto airport = [&](const char* name, Color color) {
        auto rect = UiFactory::CreateRect(object, name, {line, 14});
        Place(*rect, {0, 0.5f}, {inset, lineY}, {line, 14});
        auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
        image->SetColor(color);
        image->SetFillMethod(Engine::FillMethod::Horizontal);
        image->SetFillAmount(0.02f);
        image->SetRaycastTarget(false);
        return image;
    };
    route->departureAirportIndicator = airport("DepartureAirportIndicator", Caption);
    route->arrivalAirportIndicator = airport("ArrivalAirportIndicator", UiLook::Positive);
    auto landing = UiFactory::CreateRect(object, "LandingIcon", {16, 16});
    // Over the end of the line, 18 higher than the track so that it does not cover the arrival's
    // bar.
    Place(*landing, {0, 0.5f}, {inset + line, lineY + 18}, {16, 16});
    landing->SetPivot({0.5f, 0.5f});
    auto pin = landing->GetSceneObject().AddComponent<Engine::Image>();
    pin->SetSprite(DiscSprite());
    pin->SetColor(UiLook::Positive);
    route->landingIcon = landing;
    route->departureAirportLabel = Text(object, "DepartureAirportLabel", "", 20, Engine::FontFace::SansBold,
                                        Color::White(), {0, 0.5f}, {14, lineY}, {inset - 28, 28});
    route->arrivalAirportLabel = Text(object, "ArrivalAirportLabel", "", 20, Engine::FontFace::SansBold, Color::White(),
                                      {1, 0.5f}, {-14, lineY}, {inset - 28, 28});
    // The aircraft's mark: an arrow the way it flies, turned on a flip.
    auto mark = UiFactory::CreateRect(object, "ProgressIndicator", {30, 18});
    Place(*mark, {0, 0.5f}, {inset, lineY}, {30, 18});
    // The middle as pivot puts the arrow's centre on the track point and lets it flip in place. It
    // starts at the departure end.
    mark->SetPivot({0.5f, 0.5f});
    auto arrow = mark->GetSceneObject().AddComponent<Engine::Image>();
    // Tip at the right, (15, 0), and a notch at (-8, 0) in the back; the points span the
    // rectangle's 30 by 18 exactly. The colour is in the shape, so the image keeps its default
    // tint.
    arrow->SetSprite(std::make_shared<Engine::VectorSprite>(
        "RouteMark",
        std::vector<Engine::VectorShape>{{Engine::FillShape{{{{-15, -9}, 0}, {{15, 0}, 0}, {{-15, 9}, 0}, {{-8, 0}, 0}},
                                                            Engine::Paint::Solid(UiLook::Needle)},
                                          {}}}));
    arrow->SetRaycastTarget(false);
    route->progressIndicator = mark;
    route->totalMilesDisplay = Text(object, "TotalMilesDisplay", "", 22, Engine::FontFace::SansMono, Color::White(),
                                    {0.5f, 1}, {0, -8}, {line, 28});
}

// Draws the load's icon in a box of about 80, as a crate or as a person. Unlike DiscSprite it
// builds a new sprite for each call, so the caller should keep the result.
std::shared_ptr<const Engine::VectorSprite> LoadSprite(bool cargo) {
    const auto paint = Engine::Paint::Solid(Color::White());
    std::vector<Engine::VectorShape> shapes;
    if (cargo) {
        // A crate with its band.
        shapes.push_back({Engine::FillShape{Engine::Path::Rectangle({{-40, -36}, {40, 36}}, 8), paint}, {}});
        // Comes second to lie over the crate. Its grey survives the image's tint as a darker
        // stripe, since the crate itself is white.
        shapes.push_back({Engine::FillShape{Engine::Path::Rectangle({{-40, -6}, {40, 6}}, 0),
                                            Engine::Paint::Solid(Color::FromRgb(0x8A94A3))},
                          {}});
    } else {
        // A traveller: head and shoulders.
        shapes.push_back({Engine::EllipseShape{{0, 18}, {18, 18}, paint}, {}});
        shapes.push_back({Engine::FillShape{Engine::Path::Rectangle({{-32, -40}, {32, -2}}, 16), paint}, {}});
    }
    return std::make_shared<Engine::VectorSprite>(cargo ? "CargoLoad" : "PassengerLoad", std::move(shapes));
}

// The score under the wind or beside it (the airport screen's exit takes the top right): the load and its amount,
// the score, and an arrow while the score drops.
void BuildScore(SceneObject& parent, Vec2 position) {
    auto pill = Pill(parent, "TransportQualityDisplay", {0, 1}, position, {250, 64});
    SceneObject& object = pill->GetSceneObject();
    auto score = object.AddComponent<Instruments::TransportQualityDisplay>();
    score->ComponentTick().SetStartWithTickEnabled(true);
    // Both sprites are stored so that the component can switch the icon; the cargo one is set
    // below as the first picture.
    score->cargoTypeSprite = LoadSprite(true);
    score->passengerTypeSprite = LoadSprite(false);
    auto type = UiFactory::CreateRect(object, "TypeImage", {34, 34});
    Place(*type, {0, 0.5f}, {20, 0}, {34, 34});
    score->typeImage = type->GetSceneObject().AddComponent<Engine::Image>();
    score->typeImage->SetSprite(score->cargoTypeSprite);
    score->typeImage->SetPreserveAspect(true);
    score->typeImage->SetColor(Caption);
    score->amountLabel =
        Text(object, "AmountLabel", "0", 24, Engine::FontFace::SansBold, Caption, {0, 0.5f}, {60, 0}, {70, 30});
    score->amountLabel->SetAlignment(Engine::Alignment::Left);
    // Ends 52 before the right edge: the arrow takes 24 of that with a margin of 20, which leaves
    // 8 between score and arrow. Right alignment keeps the percent sign still when the number of
    // digits changes.
    score->qualityLabel = Text(object, "QualityLabel", "100%", 32, Engine::FontFace::SansBold, Color::White(),
                               {1, 0.5f}, {-52, 0}, {100, 40});
    score->qualityLabel->SetAlignment(Engine::Alignment::Right);
    auto warning = UiFactory::CreateRect(object, "QualityWarning", {24, 24});
    Place(*warning, {1, 0.5f}, {-20, 0}, {24, 24});
    score->qualityWarning = warning->GetSceneObject().AddComponent<Engine::Image>();
    // A triangle with its flat side up and its point at (0, -10), so it points down. It is hidden
    // below until the component shows it.
    score->qualityWarning->SetSprite(std::make_shared<Engine::VectorSprite>(
        "QualityDrop", std::vector<Engine::VectorShape>{{Engine::FillShape{{{{-12, 8}, 0}, {{12, 8}, 0}, {{0, -10}, 0}},
                                                                           Engine::Paint::Solid(UiLook::Danger)},
                                                         {}}}));
    warning->GetSceneObject().SetActive(false);
}

void BuildObjective(SceneObject& parent, float top, float width) {
    auto pill = Pill(parent, "ObjectivesDisplay", {0.5f, 1}, {0, -top}, {width, 60});
    SceneObject& object = pill->GetSceneObject();
    auto objective = object.AddComponent<Instruments::ObjectivesDisplay>();
    // The label leaves 20 free at each side, clear of the pill's round ends, and does not wrap, so
    // an objective has to fit on one line.
    objective->displayText = Text(object, "DisplayText", "", 28, Engine::FontFace::SansBold, Color::White(),
                                  {0.5f, 0.5f}, {0, 0}, {width - 40, 36});
}

// A part of the panel that stands up behind the dials, in the panel's colour.
Ref<SceneObject> Raised(SceneObject& panel, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    // The returned object serves as parent for the dials, whose positions then count from this
    // part and not from the whole panel.
    auto rect = UiFactory::CreateRect(panel, name, size);
    Place(*rect, anchor, position, size);
    auto face = rect->GetSceneObject().AddComponent<Engine::Image>();
    face->SetColor(UiLook::CockpitPanel);
    face->SetCornerRadius(UiLook::PanelRadius);
    return Ref<SceneObject>(rect->GetSceneObject());
}

} // namespace

void BuildLandscapeGauges(SceneObject& canvas, SceneObject& panel) {
    // Between the left hand's controls (to x 602) and the right hand's (from 1118), on a raised middle: the
    // flight dials on top with their digits, engine and fuel below with the burn and the tank between them.
    const float middle = 860;
    auto raised = Raised(panel, "GaugeShield", {0, 0}, {middle - 256, 0}, {512, 430});
    const float d = 160;
    // Dials of 160 every 170 leave gaps of 10 and reach 250 from the middle, within the shield's
    // 256. The upper row starts at 254 to make room for its readouts, which take 208 to 246, while
    // the lower row ends at 170.
    const float step = 170;
    BuildTachometer(*raised, {0.5f, 0}, {-step, 254}, d);
    BuildAltimeter(*raised, {0.5f, 0}, {0, 254}, d);
    BuildVerticalSpeed(*raised, {0.5f, 0}, {step, 254}, d);
    BuildRpm(*raised, {0.5f, 0}, {-step, 10}, d);
    BuildFuel(*raised, {0.5f, 0}, {step, 10}, d);
    BuildFuelFlow(*raised, {0.5f, 0}, {0, 104});
    // Fits between the RPM and fuel dials: it reaches 85 to either side and their inner edges are
    // at 90.
    BuildFuelBar(*raised, {0.5f, 0}, {0, 20}, 170);
    const float m = UiLook::SafeMargin;
    BuildRoute(canvas, 1000, m);
    // Right of the orientation button in the top-left corner.
    const float beside = m + 112;
    // The wind ends 74 under the safe margin and the score starts at 86, so the two are stacked
    // with 12 between them.
    BuildWind(canvas, {0, 1}, {beside, -m - 10});
    BuildScore(canvas, {beside, -m - 86});
    // The route above is 84 high, so starting 100 under the margin leaves a gap of 16.
    BuildObjective(canvas, m + 100, 1000);
}

// Places the same instruments in one row for the portrait screen and returns the strip that holds
// them. The object belongs to the panel's hierarchy, so the reference stays valid after the local
// Ref ends.
SceneObject& BuildPortraitGauges(SceneObject& canvas, SceneObject& panel) {
    // A strip over the controls holding the dials in a row, the digits under theirs.
    auto strip = Raised(panel, "GaugeStrip", {0.5f, 1}, {0, -24}, {1080, 324});
    // Over the panel's top edge by a little, so no seam shows between them.
    Engine::RectTransform::Of(*strip)->SetPivot({0.5f, 0});
    // The strip takes the full width of 1080, so rounded corners would leave gaps at the screen's
    // sides.
    strip->GetComponent<Engine::Image>()->SetCornerRadius(0);
    SceneObject& row = *strip;
    const float d = 184;
    // Five dials of 184 with gaps of 20 reach 500 from the middle, inside the strip's 540. Raised
    // to 120, their tops end at 304 of 324, and the readouts below them take 74 to 112.
    const float step = 204;
    const float y = 120;
    BuildTachometer(row, {0.5f, 0}, {-2 * step, y}, d);
    BuildAltimeter(row, {0.5f, 0}, {-step, y}, d);
    BuildVerticalSpeed(row, {0.5f, 0}, {0, y}, d);
    BuildRpm(row, {0.5f, 0}, {step, y}, d);
    BuildFuel(row, {0.5f, 0}, {2 * step, y}, d);
    // Burn and fuel bar go under the RPM and fuel dials, which have no readout of their own in
    // that space.
    BuildFuelFlow(row, {0.5f, 0}, {step, 30});
    BuildFuelBar(row, {0.5f, 0}, {2 * step, 18}, 180);
    const float m = UiLook::SafeMargin;
    // A row lower than in landscape, because wind and score lie side by side above it and end 70
    // under the margin.
    BuildRoute(canvas, 1080 - 2 * m, m + 110);
    // Right of the orientation button in the top-left corner.
    const float beside = m + 112;
    BuildWind(canvas, {0, 1}, {beside, -m - 6});
    // The wind's width of 250 and a gap of 16.
    BuildScore(canvas, {beside + 266, -m - 6});
    // The route ends at 110 + 84 = 194 under the margin, so 210 keeps the same gap of 16 as in
    // landscape.
    BuildObjective(canvas, m + 210, 1080 - 2 * m);
    return row;
}

} // namespace Content::Templates::Ui
