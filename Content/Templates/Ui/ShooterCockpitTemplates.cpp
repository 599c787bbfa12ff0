#include "Content/Templates/Ui/ShooterCockpitTemplates.h"

#include "Content/Templates/Ui/CockpitGauges.h"
#include "Content/Templates/Ui/CockpitTemplates.h"
#include "Content/Templates/Ui/FlightScreenTemplates.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Aircrafts/Instruments/BulletButton.h"
#include "Source/Aircrafts/Instruments/CollectablesProgressView.h"
#include "Source/Aircrafts/Instruments/CollectedCashView.h"
#include "Source/Aircrafts/Instruments/MissileButton.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"
#include "Source/Ui/Stars/FlightStar.h"

#include <string>
#include <tuple>

namespace Content::Templates::Ui {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Engine::Vec2;
namespace Instruments = Source::Aircrafts::Instruments;

constexpr Color Track = Color::FromRgb(0x3A4250);
constexpr int StarCount = 3;

/// Where the shooter's parts go in one orientation's cockpit, from the canvas's corners.
struct ShooterLayout {
    Vec2 gun;      ///< from the bottom right
    Vec2 missile;  ///< from the bottom right
    Vec2 progress; ///< from the top left
    Vec2 cash;     ///< from the top left
    float gunSize;
    Vec2 pause;      ///< from the top right: the gun and the missile take its place by the zoom
    Vec2 groundView; ///< from the top left, behind the aircraft: clear of what lies ahead
};

Ref<Engine::Image> HudRect(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    auto rect = UiFactory::CreateRect(parent, name, size);
    Place(*rect, anchor, position, size);
    auto image = rect->GetSceneObject().AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(size.y * 0.5f);
    image->SetRaycastTarget(false);
    return image;
}

// A round button whose own object carries the instrument, so that it hears the finger go down and up.
template <class T>
Ref<T> FireButton(SceneObject& canvas, const char* name, std::string_view term, Engine::ButtonStyle style,
                  Vec2 position, float size) {
    auto button = UiFactory::CreateButton(canvas, name, Translate(term), style, {size, size});
    Place(*Engine::RectTransform::Of(button->GetSceneObject()), {1, 0}, position, {size, size});
    if (auto face = button->GetTargetGraphic().Cast<Engine::Image>()) {
        face->SetCornerRadius(size * 0.5f);
    }
    if (auto label = button->GetSceneObject().GetComponentInChildren<Engine::Label>(true)) {
        label->SetFontSize(size > 180 ? 36 : 28);
    }
    auto instrument = button->GetSceneObject().AddComponent<T>();
    instrument->button = button;
    return instrument;
}

void BuildMissileButton(SceneObject& canvas, Vec2 position, float size) {
    auto missile = FireButton<Instruments::MissileButton>(canvas, "MissileButton", "MISSILE",
                                                          Engine::ButtonStyle::Warning, position, size);
    missile->fireButton = missile->button;
    // The seconds to wait, over the button's top edge.
    missile->timerText = UiFactory::CreateLabel(missile->GetSceneObject(), "TimerText", "2", 44,
                                                Engine::FontFace::SansMono, Color::White(), {80, 56});
    missile->timerText->SetAlignment(Engine::Alignment::Center);
    missile->timerText->SetWrap(false);
    Place(missile->timerText->GetRectTransform(), {0.5f, 1}, {0, 60}, {80, 56});
    missile->timerText->GetSceneObject().SetActive(false);
}

void BuildProgress(SceneObject& canvas, Vec2 position) {
    constexpr Vec2 size{600, 76};
    constexpr float barWidth = 440;
    auto pill = HudRect(canvas, "CollectablesProgressView", {0, 1}, position, size, HudPill);
    SceneObject& object = pill->GetSceneObject();
    auto view = object.AddComponent<Instruments::CollectablesProgressView>();
    view->collectedObjectsCount = UiFactory::CreateLabel(object, "CollectedObjectsCount", "0", 34,
                                                         Engine::FontFace::SansBold, Color::White(), {100, 44});
    view->collectedObjectsCount->SetAlignment(Engine::Alignment::Center);
    view->collectedObjectsCount->SetWrap(false);
    Place(view->collectedObjectsCount->GetRectTransform(), {0, 0.5f}, {12, 0}, {100, 44});
    auto track = HudRect(object, "Track", {0, 0.5f}, {124, 0}, {barWidth, 22}, Track);
    auto fill = HudRect(track->GetSceneObject(), "ProgressBar", {0, 0.5f}, {0, 0}, {barWidth, 22}, UiLook::Cash);
    fill->SetFillMethod(Engine::FillMethod::Horizontal);
    fill->SetFillOrigin(Engine::FillOrigin::Left);
    fill->SetFillAmount(0);
    view->progressBar = fill;
    // Each star stands where its share of the required count lies on the bar.
    for (int i = 0; i < StarCount; ++i) {
        auto star = BuildFlightStar(track->GetSceneObject(), "Star" + std::to_string(i + 1), 60);
        const float x = barWidth * static_cast<float>(i + 1) / StarCount - 30;
        Place(*Engine::RectTransform::Of(star->GetSceneObject()), {0, 0.5f}, {x, 0}, {60, 60});
        view->stars.push_back(star);
    }
}

void BuildCash(SceneObject& canvas, Vec2 position) {
    constexpr Vec2 size{220, 64};
    auto pill = HudRect(canvas, "CollectedCashView", {0, 1}, position, size, HudPill);
    SceneObject& object = pill->GetSceneObject();
    auto cash = object.AddComponent<Instruments::CollectedCashView>();
    auto coin = UiFactory::CreateIcon(object, "CashIcon", Engine::UiIcon::Coin, 44);
    Place(*Engine::RectTransform::Of(coin->GetSceneObject()), {0, 0.5f}, {14, 0}, {44, 44});
    cash->collectedCashText = UiFactory::CreateLabel(object, "CollectedCashText", "0", 32, Engine::FontFace::SansBold,
                                                     UiLook::Cash, {140, 40});
    cash->collectedCashText->SetAlignment(Engine::Alignment::Left);
    cash->collectedCashText->SetWrap(false);
    Place(cash->collectedCashText->GetRectTransform(), {0, 0.5f}, {70, 0}, {140, 40});
}

// The regular cockpit of `regular`, then the shooter's parts over it.
Engine::Template::Builder ShooterCockpit(const char* regular, ShooterLayout layout) {
    return [regular, layout](SceneObject& root) {
        const Engine::Template* source = Engine::TemplateLibrary::Find(regular);
        if (source == nullptr) {
            Engine::Log::Error(std::string("The shooter cockpit found no ") + regular + " to build on");
            return;
        }
        source->GetBuilder()(root);
        const auto canvas = root.Find("Canvas");
        if (!canvas) {
            return;
        }
        // The flight stays in landscape: nothing turns it.
        if (const auto orientation = canvas->Find("Orientation Button")) {
            orientation->SetActive(false);
        }
        if (const auto group = canvas->Find("Throttle")) {
            if (const auto throttle = group->GetComponent<Instruments::Throttle>(); throttle && throttle->slider) {
                throttle->slider->SetInteractable(false);
            }
        }
        // Aloft from the start with its throttle held: no take-off to check.
        if (const auto checklist = canvas->Find("TakeOffCheckList")) {
            checklist->SetActive(false);
        }
        for (const auto& [name, anchor, position] : {std::tuple{"PauseMenu", Vec2{1, 1}, layout.pause},
                                                     std::tuple{"GroundView", Vec2{0, 1}, layout.groundView}}) {
            if (const auto part = canvas->Find(name)) {
                part->SetParent(canvas, false);
                auto& rect = *Engine::RectTransform::Of(*part);
                Place(rect, anchor, position, rect.GetSize());
            }
        }
        FireButton<Instruments::BulletButton>(*canvas, "BulletButton", "GUN", Engine::ButtonStyle::Danger, layout.gun,
                                              layout.gunSize);
        BuildMissileButton(*canvas, layout.missile, 150);
        BuildProgress(*canvas, layout.progress);
        BuildCash(*canvas, layout.cash);
    };
}

} // namespace

void RegisterShooterCockpitTemplates() {
    const float m = UiLook::SafeMargin;
    // Landscape: the buttons over the panel's right end, clear of the zoom; the cash where a route flight shows
    // its score and the progress under it, clear of the aircraft, which the camera keeps near the middle.
    Engine::TemplateLibrary::Register(Engine::Template(
        ShooterCockpitLandscapeTemplate, ShooterCockpit(CockpitLandscapeTemplate, {.gun = {-m - 20, 450},
                                                                                   .missile = {-m - 260, 430},
                                                                                   .progress = {m + 112, -m - 162},
                                                                                   .cash = {m + 112, -m - 86},
                                                                                   .gunSize = 200,
                                                                                   .pause = {-m, -m},
                                                                                   .groundView = {m, -300}})));
    // Portrait: the buttons over the autopilot's and zoom's rows on the right; the cash where a route flight shows
    // its score, beside the wind, and the progress under the route.
    Engine::TemplateLibrary::Register(Engine::Template(
        ShooterCockpitPortraitTemplate, ShooterCockpit(CockpitPortraitTemplate, {.gun = {-m - 20, 1260},
                                                                                 .missile = {-m - 250, 1240},
                                                                                 .progress = {m, -m - 210},
                                                                                 .cash = {m + 378, -m - 6},
                                                                                 .gunSize = 190,
                                                                                 .pause = {-m, -m},
                                                                                 .groundView = {m, -500}})));
    if (const Engine::Template* blinder = Engine::TemplateLibrary::Find(OutOfBoundsBlinderTemplate)) {
        Engine::TemplateLibrary::Register(
            Engine::Template(OnDemandBlinderTemplate, [build = blinder->GetBuilder()](SceneObject& root) {
                build(root);
                if (const auto fade = root.GetComponent<Source::Ui::InFlight::ScreenBlinder>()) {
                    fade->mode = Source::Ui::InFlight::BlinderMode::OnDemandTimed;
                }
            }));
    }
}

} // namespace Content::Templates::Ui
