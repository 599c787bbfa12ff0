#include "Content/Templates/Ui/FlightScreenTemplates.h"

#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/AnimationClip.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/Ui/FlightScreenSettings.h"
#include "Source/Ui/InFlight/InFlightNotifications.h"
#include "Source/Ui/InFlight/OrientationHandler.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"
#include "Source/Ui/PostFlight/FreeFlightBriefingPanel.h"
#include "Source/Ui/PreFlight/AirportUi.h"
#include "Source/Ui/PreFlight/FlightEnhancementButton.h"
#include "Source/Ui/PreFlight/PreFlightPanelController.h"
#include "Source/Ui/PreFlight/RefuelState.h"
#include "Source/Ui/Refuel/RefuelRules.h"
#include "Source/Ui/Stars/StaticFlightStarProgress.h"

#include <memory>
#include <string>

namespace Content::Templates::Ui {

namespace {

using Engine::ButtonStyle;
using Engine::Color;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiIcon;
using Engine::UiLook;
using Engine::Vec2;

// Sorting orders: the flight's screens above the cockpit, the blinder above them, the briefing on top. The day
// card lies under the screens (a view opened while it shows dims it) and over the cockpit.
constexpr int ScreenOrder = 20;
constexpr int DayCardOrder = ScreenOrder - 2;
constexpr int BlinderOrder = 40;
constexpr int BriefingOrder = 50;

std::shared_ptr<Source::Ui::FlightScreenSettings> Settings() {
    return Engine::Resources::Load<Source::Ui::FlightScreenSettings>("Ui/FlightScreens");
}

Engine::RectTransform& RectOf(const Engine::Component& part) {
    return *Engine::RectTransform::Of(part.GetSceneObject());
}

/// Anchored at a corner or edge of the parent (anchor and pivot alike), `offset` in from it.
void Pin(const Engine::Component& part, Vec2 anchor, Vec2 offset) {
    auto& rect = RectOf(part);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

void Stretch(const Engine::Component& part) {
    RectOf(part).SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
}

/// A root canvas under the template's root. Its rectangle comes first: inside a template's builder nothing's
/// creation callback has run yet, and the children's layout reads it.
Ref<SceneObject> Canvas(SceneObject& root, int order) {
    auto object = SceneObject::Create("Canvas", Ref<SceneObject>(root));
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::CanvasScaler>();
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
    return object;
}

Ref<Engine::Label> Text(SceneObject& parent, const std::string& name, std::string_view text, float size, FontFace face,
                        Color color, Vec2 box) {
    return UiFactory::CreateLabel(parent, name, text, size, face, color, box);
}

/// A view of the airport screen over everything else: the cockpit dimmed, a panel with a heading and a close
/// button. Returns the panel's object.
SceneObject& ViewFrame(SceneObject& view, std::string_view titleTerm, Vec2 size, const std::function<void()>& onClose) {
    UiFactory::CreateBackdrop(view);
    auto panel = UiFactory::CreatePanel(view, "Panel", size);
    auto& body = panel->GetSceneObject();
    auto title = Text(body, "Title", Translate(titleTerm), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                      {size.x - 240, 72});
    title->SetAlignment(Engine::Alignment::Center);
    Pin(*title, {0.5f, 1}, {0, -UiLook::PanelPadding + 4});
    auto close = UiFactory::CreateIconButton(body, "Close Button", UiIcon::Close, ButtonStyle::Neutral, 80);
    Pin(*close, {1, 1}, {-24, -24});
    close->Clicked().Add(onClose);
    return body;
}

/// A coin and a number (returned) in a pill: the player's cash on a panel.
Ref<Engine::Label> CashPill(SceneObject& parent, const std::string& name, float width, Vec2 anchor, Vec2 offset) {
    auto pill = BuildPill(parent, name, width);
    pill->GetSceneObject().GetComponent<Engine::Image>()->SetColor(UiLook::Well);
    Pin(*pill, anchor, offset);
    auto icon = UiFactory::CreateIcon(pill->GetSceneObject(), "Icon", UiIcon::Coin, 56);
    Pin(*icon, {0, 0.5f}, {12, 0});
    auto amount = Text(pill->GetSceneObject(), "Amount", "0", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark,
                       {width - 92, 56});
    amount->SetAlignment(Engine::Alignment::Left);
    Pin(*amount, {0, 0.5f}, {80, 0});
    return amount;
}

/// The little "AD" mark of a rewarded video, at the button's left end.
Ref<SceneObject> AdMark(SceneObject& button) {
    auto mark = UiFactory::CreatePanel(button, "Ad Icon", {70, 44});
    mark->SetShadow(std::nullopt);
    mark->SetCornerRadius(12);
    mark->SetColor(UiLook::Warning);
    Pin(*mark, {0, 0.5f}, {22, 2});
    auto text = Text(mark->GetSceneObject(), "Label", "AD", 26, FontFace::SansBold, UiLook::TextDark, {70, 44});
    text->SetAlignment(Engine::Alignment::Center);
    Stretch(*text);
    return mark->GetSceneObject();
}

// ---------------------------------------------------------------------------------------------------------------
// The airport screen.

/// The standby view: the exit at the top right and, at the right below the cockpit's route line (in portrait the
/// line runs under the top row), the departure panel (upgrades and refuel); each anchored to the top edge on its
/// middle, so -h/2 shows it and +h/2 hides it. Each rectangle holds its shape between the room above it and room
/// for the shape's shadow below, so that hidden nothing of it shows.
Ref<Source::Ui::PreFlight::StandbyState> BuildStandby(SceneObject& canvas, Source::Ui::PreFlight::AirportUi& ui) {
    using Source::Ui::PreFlight::StandbyState;
    auto view = UiFactory::CreateRect(canvas, "Standby");
    Stretch(*view);
    auto standby = view->GetSceneObject().AddComponent<StandbyState>();
    const Ref<Source::Ui::PreFlight::AirportUi> root(ui);

    constexpr float Top = UiLook::SafeMargin;
    constexpr float Below = UiLook::ShadowBlur - UiLook::ShadowOffset.y;
    constexpr Vec2 ExitSize{180, UiLook::ButtonHeight};
    constexpr Vec2 PanelSize{560, 128};
    constexpr float PanelTop = 242;
    constexpr float PanelHeight = PanelTop + PanelSize.y + Below;
    auto departure = UiFactory::CreateRect(view->GetSceneObject(), "Departure Panel", {PanelSize.x, PanelHeight});
    departure->SetAnchors({1, 1}, {1, 1});
    departure->SetPivot({1, 0.5f});
    departure->SetAnchoredPosition({-UiLook::SafeMargin, -PanelHeight / 2});
    auto plate = UiFactory::CreatePanel(departure->GetSceneObject(), "Plate", PanelSize);
    plate->SetCornerRadius(PanelSize.y / 2);
    Pin(*plate, {0.5f, 0}, {0, Below});
    auto upgrades = UiFactory::CreateButton(plate->GetSceneObject(), "Upgrades Button", Translate("UPGRADES"),
                                            ButtonStyle::Primary, {252, UiLook::ButtonHeight});
    Pin(*upgrades, {0, 0.5f}, {16, 0});
    upgrades->Clicked().Add([root] {
        if (root) {
            root->OpenCockpitUpgradesPanel();
        }
    });
    auto refuel = UiFactory::CreateButton(plate->GetSceneObject(), "Refuel Button", Translate("REFUEL"),
                                          ButtonStyle::Warning, {252, UiLook::ButtonHeight});
    Pin(*refuel, {1, 0.5f}, {-16, 0});
    refuel->Clicked().Add([root] {
        if (root) {
            root->OpenRefuelPanel();
        }
    });
    standby->departurePanel = departure;

    constexpr float ExitHeight = Top + ExitSize.y + Below;
    auto exitRect = UiFactory::CreateRect(view->GetSceneObject(), "Exit Button", {ExitSize.x, ExitHeight});
    exitRect->SetAnchors({1, 1}, {1, 1});
    exitRect->SetPivot({1, 0.5f});
    exitRect->SetAnchoredPosition({-UiLook::SafeMargin, -ExitHeight / 2});
    auto exit =
        UiFactory::CreateButton(exitRect->GetSceneObject(), "Exit", Translate("EXIT"), ButtonStyle::Danger, ExitSize);
    Pin(*exit, {0.5f, 0}, {0, Below});
    exit->Clicked().Add([root] {
        if (root) {
            root->TryAbandonAircraft();
        }
    });
    standby->exitButton = exitRect;
    return standby;
}

Ref<Source::Ui::PreFlight::AirportState> BuildUpgrades(SceneObject& canvas, Source::Ui::PreFlight::AirportUi& ui,
                                                       const Source::Ui::FlightScreenSettings& settings) {
    using Source::Ui::PreFlight::CockpitUpgradeState;
    auto view = UiFactory::CreateRect(canvas, "Cockpit Upgrades");
    Stretch(*view);
    auto state = view->GetSceneObject().AddComponent<CockpitUpgradeState>();
    const Ref<Source::Ui::PreFlight::AirportUi> root(ui);
    // Two columns that fit the portrait screen within its safe margins.
    constexpr Vec2 ButtonSize{460, 112};
    constexpr float Gap = 20;
    constexpr float Padding = 32;
    const int rows = static_cast<int>((settings.enhancements.size() + 1) / 2);
    const Vec2 size{2 * ButtonSize.x + Gap + 2 * Padding,
                    160 + static_cast<float>(rows) * (ButtonSize.y + Gap) + UiLook::PanelPadding};
    auto& body = ViewFrame(view->GetSceneObject(), "COCKPIT UPGRADES", size, [root] {
        if (root) {
            root->CloseCockpitUpgradesPanel();
        }
    });
    for (std::size_t i = 0; i < settings.enhancements.size(); ++i) {
        const auto& offer = settings.enhancements[i];
        auto button = UiFactory::CreateButton(body, "Enhancement " + offer.term, "", ButtonStyle::Neutral, ButtonSize);
        const float column = static_cast<float>(i % 2);
        const float row = static_cast<float>(i / 2);
        Pin(*button, {0, 1}, {Padding + column * (ButtonSize.x + Gap), -150 - row * (ButtonSize.y + Gap)});
        auto& object = button->GetSceneObject();
        if (auto label = object.Find("Label")) {
            auto text = label->GetComponent<Engine::Label>();
            // The name at the left, the price or the tick at the right.
            text->SetText(Translate(offer.term));
            text->SetFontSize(26);
            text->SetWrap(true);
            text->SetAlignment(Engine::Alignment::Left);
            Engine::RectTransform::Of(*label)->SetPlacement({0, 0}, {1, 1}, {-64, 4}, {-172, -8});
        }
        auto enhancement = object.AddComponent<Source::Ui::PreFlight::FlightEnhancementButton>();
        enhancement->enhancement = offer.enhancement;
        enhancement->price = offer.price;
        auto tag = UiFactory::CreateRect(object, "Price Tag", {120, 64});
        Pin(*tag, {1, 0.5f}, {-18, 4});
        auto coin = UiFactory::CreateIcon(tag->GetSceneObject(), "Icon", UiIcon::Coin, 44);
        Pin(*coin, {0, 0.5f}, {0, 0});
        auto price = Text(tag->GetSceneObject(), "Price", std::to_string(offer.price), UiLook::BodySize,
                          FontFace::SansBold, UiLook::TextDark, {70, 56});
        price->SetAlignment(Engine::Alignment::Left);
        Pin(*price, {1, 0.5f}, {0, 0});
        auto marker = UiFactory::CreateIcon(object, "Selected Marker", UiIcon::Tick, 60, UiLook::Positive);
        Pin(*marker, {1, 0.5f}, {-44, 4});
        marker->GetSceneObject().SetActive(false);
        enhancement->priceTag = tag->GetSceneObject();
        enhancement->selectedMarker = marker->GetSceneObject();
    }
    return state;
}

Ref<Source::Ui::PreFlight::AirportState> BuildRefuel(SceneObject& canvas, Source::Ui::PreFlight::AirportUi& ui) {
    using Source::Ui::PreFlight::RefuelState;
    auto view = UiFactory::CreateRect(canvas, "Refuel");
    Stretch(*view);
    auto state = view->GetSceneObject().AddComponent<RefuelState>();
    const Ref<Source::Ui::PreFlight::AirportUi> root(ui);
    constexpr Vec2 Size{920, 620};
    auto& body = ViewFrame(view->GetSceneObject(), "REFUEL", Size, [root] {
        if (root) {
            root->CloseRefuelPanel();
        }
    });
    state->infoButton = UiFactory::CreateButton(body, "Info Button", "?", ButtonStyle::Neutral, {80, 80});
    Pin(*state->infoButton, {0, 1}, {24, -24});
    state->cashRibbon = CashPill(body, "Cash Ribbon", 240, {0.5f, 1}, {0, -130});

    auto fuelLabel =
        Text(body, "Fuel Label", Translate("FUEL"), UiLook::BodySize, FontFace::SansBold, UiLook::TextMuted, {160, 56});
    fuelLabel->SetAlignment(Engine::Alignment::Left);
    Pin(*fuelLabel, {0, 1}, {UiLook::PanelPadding + 20, -250});
    state->refuelSlider = UiFactory::CreateSlider(body, "Refuel Slider", {500, 48});
    Pin(*state->refuelSlider, {0, 1}, {UiLook::PanelPadding + 180, -254});
    // A gauge, not a control: the tank is filled by the buttons.
    for (const auto& part : state->refuelSlider->GetSceneObject().GetComponentsInChildren<Engine::Graphic>()) {
        part->SetRaycastTarget(false);
    }
    state->refuelAmountText =
        Text(body, "Refuel Amount", "0%", UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark, {150, 64});
    state->refuelAmountText->SetAlignment(Engine::Alignment::Right);
    Pin(*state->refuelAmountText, {1, 1}, {-UiLook::PanelPadding, -246});

    constexpr Vec2 ButtonSize{380, UiLook::ButtonHeight};
    state->refuelCashButton =
        UiFactory::CreateButton(body, "Refuel Cash Button", "", ButtonStyle::Positive, ButtonSize);
    Pin(*state->refuelCashButton, {0.5f, 0}, {-ButtonSize.x / 2 - 16, 150});
    auto coin = UiFactory::CreateIcon(state->refuelCashButton->GetSceneObject(), "Icon", UiIcon::Coin, 56);
    Pin(*coin, {0, 0.5f}, {28, 2});
    if (auto label = state->refuelCashButton->GetSceneObject().Find("Label")) {
        state->refuelButtonText = label->GetComponent<Engine::Label>();
        state->refuelButtonText->SetText(std::to_string(Source::Ui::Refuel::RefuelRules::CashPrice));
        Engine::RectTransform::Of(*label)->SetPlacement({0, 0}, {1, 1}, {30, 4}, {-80, 0});
        state->defaultTextColor = state->refuelButtonText->GetColor();
    }
    state->refuelAdsButton =
        UiFactory::CreateButton(body, "Refuel Ads Button", Translate("WATCH AD"), ButtonStyle::Primary, ButtonSize);
    Pin(*state->refuelAdsButton, {0.5f, 0}, {ButtonSize.x / 2 + 16, 150});
    state->adIcon = AdMark(state->refuelAdsButton->GetSceneObject());
    if (auto label = state->refuelAdsButton->GetSceneObject().Find("Label")) {
        Engine::RectTransform::Of(*label)->SetPlacement({0, 0}, {1, 1}, {40, 4}, {-100, 0});
    }

    auto reason = [&body](const std::string& name, std::string_view term, Color color) {
        auto label = Text(body, name, Translate(term), 44, FontFace::SansBold, color, {820, 96});
        label->SetAlignment(Engine::Alignment::Center);
        Pin(*label, {0.5f, 0}, {0, 150});
        label->GetSceneObject().SetActive(false);
        return Ref<SceneObject>(label->GetSceneObject());
    };
    state->fuelTankFullText = reason("Fuel Tank Full", "FUEL TANK FULL", UiLook::Positive);
    state->turnOffEngineText = reason("Turn Off Engine", "TURN OFF ENGINE", UiLook::Danger);

    auto hint = Text(body, "Price Hint", Translate("REFUEL HINT"), 30, FontFace::Sans, UiLook::TextMuted, {820, 90});
    hint->SetWrap(true);
    hint->SetAlignment(Engine::Alignment::Center);
    Pin(*hint, {0.5f, 0}, {0, UiLook::PanelPadding});

    auto info = UiFactory::CreatePanel(body, "Info Panel", {Size.x - 80, Size.y - 80});
    info->SetColor(Color::FromRgb(0xFFFFFF));
    auto infoText = Text(info->GetSceneObject(), "Text", Translate("REFUEL INFO"), UiLook::BodySize, FontFace::Sans,
                         UiLook::TextDark, {Size.x - 200, Size.y - 280});
    infoText->SetWrap(true);
    Pin(*infoText, {0.5f, 1}, {0, -UiLook::PanelPadding});
    state->closeInfoPanelButton = UiFactory::CreateButton(info->GetSceneObject(), "Close Info Button",
                                                          Translate("CONTINUE"), ButtonStyle::Primary);
    Pin(*state->closeInfoPanelButton, {0.5f, 0}, {0, UiLook::PanelPadding});
    state->infoPanel = info->GetSceneObject();
    info->GetSceneObject().SetActive(false);
    return state;
}

void BuildAirportUi(SceneObject& root) {
    auto ui = root.AddComponent<Source::Ui::PreFlight::AirportUi>();
    const auto settings = Settings();
    auto canvas = Canvas(root, ScreenOrder);
    ui->standbyPanel = BuildStandby(*canvas, *ui);
    ui->cockpitUpgrades = BuildUpgrades(*canvas, *ui, *settings);
    ui->refuelState = BuildRefuel(*canvas, *ui);
}

// ---------------------------------------------------------------------------------------------------------------
// The blinder, the pre-flight card and the message strip.

void BuildBlinder(SceneObject& root) {
    auto blinder = root.AddComponent<Source::Ui::InFlight::ScreenBlinder>();
    auto canvas = Canvas(root, BlinderOrder);
    auto cover = UiFactory::CreateRect(*canvas, "Cover");
    cover->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto image = cover->GetSceneObject().AddComponent<Engine::Image>();
    image->SetColor(Engine::Color::FromRgb(0x0B1424));
    image->SetRaycastTarget(false);
    blinder->blinderPanel = cover->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    blinder->blinderPanel->SetBlocksRaycasts(false);
    blinder->mode = Source::Ui::InFlight::BlinderMode::OutOfBounds;
}

void BuildPreFlightPanel(SceneObject& root) {
    auto controller = root.AddComponent<Source::Ui::PreFlight::PreFlightPanelController>();
    controller->animationClipLength = Settings()->preFlightClipLength;
    auto canvas = Canvas(root, DayCardOrder);
    constexpr Vec2 Size{680, 380};
    auto card = UiFactory::CreatePanel(*canvas, "Card", Size);
    Pin(*card, {0.5f, 0.5f}, {0, 120});
    card->SetRaycastTarget(false);
    auto& body = card->GetSceneObject();
    auto fade = body.AddComponent<Engine::CanvasGroup>();
    fade->SetBlocksRaycasts(false);

    controller->dayText = Text(body, "Day", "", UiLook::BodySize, FontFace::SansBold, UiLook::Primary, {600, 52});
    controller->dayText->SetAlignment(Engine::Alignment::Center);
    Pin(*controller->dayText, {0.5f, 1}, {0, -UiLook::PanelPadding});
    // The airport's name over a soft copy of itself, a touch lower: the card's printed look.
    controller->airportTextMirrored =
        Text(body, "Airport Mirrored", "", 76, FontFace::SansBold, Color::FromRgb(0x2E7DF6, 0.18f), {620, 96});
    controller->airportTextMirrored->SetAlignment(Engine::Alignment::Center);
    Pin(*controller->airportTextMirrored, {0.5f, 1}, {4, -104});
    controller->airportText = Text(body, "Airport", "", 76, FontFace::SansBold, UiLook::TextDark, {620, 96});
    controller->airportText->SetAlignment(Engine::Alignment::Center);
    Pin(*controller->airportText, {0.5f, 1}, {0, -98});

    auto conditions = UiFactory::CreateRect(body, "Conditions", {600, 120});
    Pin(*conditions, {0.5f, 0}, {0, UiLook::PanelPadding - 8});
    auto& row = conditions->GetSceneObject();
    auto& sprites = Engine::VectorSpriteRegistry::Shared();
    auto dayNight = UiFactory::CreateIcon(row, "Day Night Icon", UiIcon::Star, 96);
    Pin(*dayNight, {0, 0.5f}, {0, 0});
    controller->dayTimeIndicator.dayNightIcon = dayNight;
    controller->dayTimeIndicator.sunSprite = sprites.Find("UiSun");
    controller->dayTimeIndicator.moonSprite = sprites.Find("UiMoon");
    controller->dayTimeIndicator.dayText =
        Text(row, "Day Time", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextMuted, {300, 56});
    controller->dayTimeIndicator.dayText->SetAlignment(Engine::Alignment::Left);
    Pin(*controller->dayTimeIndicator.dayText, {0, 0.5f}, {112, 0});
    auto weather = UiFactory::CreateIcon(row, "Weather Icon", UiIcon::Star, 110);
    Pin(*weather, {1, 0.5f}, {0, 0});
    weather->SetEnabled(false);
    controller->weatherIndicator.weatherIcon = weather;

    // In for a third of a second, out over the last third.
    const float length = controller->animationClipLength;
    const float edge = std::min(0.35f, length / 3);
    Engine::AnimationClip clip(length);
    clip.AddTrack(Engine::AnimationCurve({{0, 0}, {edge, 1}, {length - edge, 1}, {length, 0}}),
                  Engine::AnimationClip::Alpha(fade));
    clip.AddTrack(Engine::AnimationCurve({{0, 0.9f}, {edge, 1}, {length, 1}}),
                  Engine::AnimationClip::LocalScale(Ref<SceneObject>(body)));
    controller->animator = body.AddComponent<Engine::Animator>();
    controller->animator->AddState("Show", std::move(clip));
}

void BuildInFlightNotifications(SceneObject& root) {
    auto strip = root.AddComponent<Source::Ui::InFlight::InFlightNotifications>();
    strip->moveDistance = Settings()->moveDistance;
    auto canvas = Canvas(root, ScreenOrder);
    auto holder = UiFactory::CreateRect(*canvas, "Strip", {1100, 120});
    Pin(*holder, {0.5f, 0.72f}, {0, 0});
    strip->textCanvas = holder->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    strip->textCanvas->SetBlocksRaycasts(false);
    strip->text = Text(holder->GetSceneObject(), "Message", "", 48, FontFace::SansBold, UiLook::TextLight, {1000, 96});
    strip->text->SetRaycastTarget(false);
    strip->text->SetAlignment(Engine::Alignment::Center);
    // A dark pill behind the words, on a canvas of its own drawn just under the strip's: legible on any sky.
    auto backing = UiFactory::CreateRect(strip->text->GetSceneObject(), "Backing", {1000, 96});
    Stretch(*backing);
    auto under = backing->GetSceneObject().AddComponent<Engine::Canvas>();
    under->SetOverrideSorting(true);
    under->SetSortingOrder(ScreenOrder - 1);
    auto pill = backing->GetSceneObject().AddComponent<Engine::Image>();
    pill->SetColor(Color::FromRgb(0x0B1424, 0.55f));
    pill->SetCornerRadius(48);
    pill->SetRaycastTarget(false);
}

// ---------------------------------------------------------------------------------------------------------------
// The briefing, built for the portrait screen it turns to.

/// A line of the briefing: the term on the left, the value (returned) on the right.
Ref<Engine::Label> Line(SceneObject& parent, const std::string& name, std::string_view term, float y, float width,
                        Ref<SceneObject>* lineObject = nullptr) {
    auto line = UiFactory::CreateRect(parent, name, {width, 60});
    Pin(*line, {0.5f, 1}, {0, y});
    auto key = Text(line->GetSceneObject(), "Term", Translate(term), UiLook::BodySize, FontFace::Sans,
                    UiLook::TextMuted, {width / 2, 60});
    key->SetAlignment(Engine::Alignment::Left);
    Pin(*key, {0, 0.5f}, {0, 0});
    auto value = Text(line->GetSceneObject(), "Value", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark,
                      {width / 2, 60});
    value->SetAlignment(Engine::Alignment::Right);
    Pin(*value, {1, 0.5f}, {0, 0});
    if (lineObject != nullptr) {
        *lineObject = line->GetSceneObject();
    }
    return value;
}

template <class Panel>
void BuildBriefing(SceneObject& root) {
    Engine::Ref<Source::Ui::PostFlight::TransportBriefingPanel> briefing = root.AddComponent<Panel>();
    briefing->rewardMultiplier = Settings()->rewardMultiplier;
    briefing->rewardCatalog = Engine::Resources::Load<Source::Purchasing::RewardCatalog>("RewardCatalog");
    auto canvas = Canvas(root, BriefingOrder);
    UiFactory::CreateBackdrop(*canvas);
    constexpr Vec2 Size{960, 1560};
    constexpr float Inner = Size.x - 2 * 64;
    auto panel = UiFactory::CreatePanel(*canvas, "Panel", Size);
    auto& body = panel->GetSceneObject();

    briefing->targetAirportReachedStatus =
        Text(body, "Outcome", "", 72, FontFace::SansBold, UiLook::TextDark, {Inner, 90});
    briefing->targetAirportReachedStatus->SetAlignment(Engine::Alignment::Center);
    Pin(*briefing->targetAirportReachedStatus, {0.5f, 1}, {0, -UiLook::PanelPadding});
    auto arrival = UiFactory::CreateRect(body, "Arrival", {Inner, 60});
    Pin(*arrival, {0.5f, 1}, {0, -134});
    auto pin = UiFactory::CreateIcon(arrival->GetSceneObject(), "Icon", UiIcon::MapPin, 52);
    Pin(*pin, {0.5f, 0.5f}, {-200, 0});
    briefing->targetAirportName = Text(arrival->GetSceneObject(), "City", "", UiLook::BodySize + 4, FontFace::SansBold,
                                       UiLook::Primary, {360, 60});
    Pin(*briefing->targetAirportName, {0.5f, 0.5f}, {20, 0});

    auto starsObject = UiFactory::CreateRect(body, "Flight Stars", {480, 150});
    Pin(*starsObject, {0.5f, 1}, {0, -214});
    auto stars = starsObject->GetSceneObject().AddComponent<Source::Ui::Stars::StaticFlightStarProgress>();
    for (int i = 0; i < 3; ++i) {
        auto star = BuildFlightStar(starsObject->GetSceneObject(), "Star " + std::to_string(i + 1), 110);
        Pin(*star, {0.5f, 1}, {static_cast<float>(i - 1) * 160, 0});
        stars->stars.push_back(star);
    }
    briefing->flightStarProgress = stars;

    float y = -400;
    briefing->fuelLeftStatus = Line(body, "Score Line", "SCORE", y, Inner);
    briefing->fuelLeftStatus->SetFontSize(UiLook::HeadingSize);
    y -= 84;
    briefing->engineStatus = Line(body, "Engine Line", "ENGINE", y, Inner);
    y -= 64;
    briefing->wingFlapsStatus = Line(body, "Flaps Line", "FLAPS", y, Inner);
    y -= 64;
    Ref<SceneObject> gearLine;
    briefing->landingGearStatus = Line(body, "Gear Line", "GEAR", y, Inner, &gearLine);
    briefing->gearSlotSceneObject = gearLine;
    y -= 96;

    auto earned = UiFactory::CreatePanel(body, "Earned", {Inner, 150});
    earned->SetShadow(std::nullopt);
    earned->SetColor(UiLook::Well);
    Pin(*earned, {0.5f, 1}, {0, y});
    auto earnedTerm = Text(earned->GetSceneObject(), "Term", Translate("EARNED"), UiLook::BodySize, FontFace::Sans,
                           UiLook::TextMuted, {300, 60});
    earnedTerm->SetAlignment(Engine::Alignment::Left);
    Pin(*earnedTerm, {0, 0.5f}, {32, 0});
    auto earnedCoin = UiFactory::CreateIcon(earned->GetSceneObject(), "Icon", UiIcon::Coin, 72);
    Pin(*earnedCoin, {0.5f, 0.5f}, {-40, 0});
    briefing->earnedCash =
        Text(earned->GetSceneObject(), "Earned Cash", "+0", 64, FontFace::SansBold, UiLook::TextDark, {260, 80});
    briefing->earnedCash->SetAlignment(Engine::Alignment::Left);
    Pin(*briefing->earnedCash, {0.5f, 0.5f}, {140, 0});
    auto twice = UiFactory::CreatePanel(earned->GetSceneObject(), "Earned Cash 2x Mark", {96, 56});
    twice->SetShadow(std::nullopt);
    twice->SetCornerRadius(16);
    twice->SetColor(UiLook::Positive);
    Pin(*twice, {1, 0.5f}, {-24, 0});
    auto twiceText = Text(twice->GetSceneObject(), "Label", "2X", 34, FontFace::SansBold, UiLook::TextLight, {96, 56});
    twiceText->SetAlignment(Engine::Alignment::Center);
    Stretch(*twiceText);
    briefing->earnedCash2xMark = twice->GetSceneObject();
    briefing->earnedCashFeedback = earned->GetSceneObject().AddComponent<Engine::FeedbackPlayer>();
    y -= 174;

    auto cashLine = UiFactory::CreateRect(body, "Cash Line", {Inner, 80});
    Pin(*cashLine, {0.5f, 1}, {0, y});
    auto cashTerm = Text(cashLine->GetSceneObject(), "Term", Translate("CASH"), UiLook::BodySize, FontFace::Sans,
                         UiLook::TextMuted, {300, 60});
    cashTerm->SetAlignment(Engine::Alignment::Left);
    Pin(*cashTerm, {0, 0.5f}, {0, 0});
    briefing->cashUpdater =
        BuildResourceCounter(cashLine->GetSceneObject(), "Cash Counter", Source::Tools::CurrencyType::Cash, 280);
    Pin(*briefing->cashUpdater, {1, 0.5f}, {0, 0});
    briefing->cashUpdater->GetSceneObject().GetComponent<Engine::Image>()->SetColor(UiLook::Well);
    briefing->currentCash = briefing->cashUpdater->amountText;
    briefing->cashIcon = briefing->cashUpdater->currencyIcon
                             ? Ref<SceneObject>(briefing->cashUpdater->currencyIcon->GetSceneObject())
                             : Ref<SceneObject>(cashLine->GetSceneObject());
    y -= 100;

    // The task block and the landing bonus share the space above the buttons; each shows only when earned.
    auto tasks = UiFactory::CreateRect(body, "Task Completed Panel", {Inner, 70});
    Pin(*tasks, {0.5f, 1}, {0, y});
    briefing->taskCompletedText = Text(tasks->GetSceneObject(), "Task Completed", "", 30, FontFace::SansBold,
                                       UiLook::Positive, {Inner - 200, 60});
    briefing->taskCompletedText->SetAlignment(Engine::Alignment::Left);
    Pin(*briefing->taskCompletedText, {0, 0.5f}, {0, 0});
    briefing->dailyTaskRewardText = Text(tasks->GetSceneObject(), "Daily Task Reward", "", UiLook::BodySize,
                                         FontFace::SansBold, UiLook::TextDark, {180, 60});
    briefing->dailyTaskRewardText->SetAlignment(Engine::Alignment::Right);
    Pin(*briefing->dailyTaskRewardText, {1, 0.5f}, {-64, 0});
    auto seasonal = UiFactory::CreateIcon(tasks->GetSceneObject(), "Icon", UiIcon::Star, 52);
    Pin(*seasonal, {1, 0.5f}, {0, 0});
    briefing->taskCompletedPanel = tasks->GetSceneObject();
    y -= 80;

    auto bonus = UiFactory::CreateRect(body, "Landing Bonus", {Inner, 70});
    Pin(*bonus, {0.5f, 1}, {0, y});
    auto bonusTerm = Text(bonus->GetSceneObject(), "Term", Translate("LANDING BONUS"), 30, FontFace::SansBold,
                          UiLook::Tokens, {Inner - 200, 60});
    bonusTerm->SetAlignment(Engine::Alignment::Left);
    Pin(*bonusTerm, {0, 0.5f}, {0, 0});
    briefing->landingBonusRewardAmount =
        Text(bonus->GetSceneObject(), "Amount", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark, {180, 60});
    briefing->landingBonusRewardAmount->SetAlignment(Engine::Alignment::Right);
    Pin(*briefing->landingBonusRewardAmount, {1, 0.5f}, {-64, 0});
    auto token = UiFactory::CreateIcon(bonus->GetSceneObject(), "Icon", UiIcon::Token, 52);
    Pin(*token, {1, 0.5f}, {0, 0});
    briefing->landingBonusObject = bonus->GetSceneObject();

    briefing->doubleRouteRewardAdButton =
        UiFactory::CreateButton(body, "Double Route Reward Ad Button", Translate("DOUBLE CASH"), ButtonStyle::Warning,
                                {Inner, UiLook::ButtonHeight + 8});
    Pin(*briefing->doubleRouteRewardAdButton, {0.5f, 0}, {0, UiLook::PanelPadding + 120});
    briefing->adIcon = AdMark(briefing->doubleRouteRewardAdButton->GetSceneObject());
    briefing->smallNextButton =
        UiFactory::CreateButton(body, "Small Next Button", Translate("NEXT"), ButtonStyle::Neutral, {320, 88});
    Pin(*briefing->smallNextButton, {0.5f, 0}, {0, UiLook::PanelPadding});
    briefing->routeRewardAdReplacementNextButton = UiFactory::CreateButton(
        body, "Next Button", Translate("NEXT"), ButtonStyle::Primary, {Inner, UiLook::ButtonHeight + 8});
    Pin(*briefing->routeRewardAdReplacementNextButton, {0.5f, 0}, {0, UiLook::PanelPadding});
}

} // namespace

void BuildOrientationButton(SceneObject& cockpitCanvas) {
    auto button = UiFactory::CreateButton(cockpitCanvas, "Orientation Button", "", ButtonStyle::Neutral, {96, 96});
    Pin(*button, {0, 1}, {UiLook::SafeMargin, -UiLook::SafeMargin});
    auto glyph = UiFactory::CreateIcon(button->GetSceneObject(), "Icon", UiIcon::Plane, 64, UiLook::TextDark);
    glyph->SetSprite(Engine::VectorSpriteRegistry::Shared().Find("IconRotate"));
    glyph->SetRaycastTarget(false);
    auto handler = button->GetSceneObject().AddComponent<Source::Ui::InFlight::OrientationHandler>();
    handler->orientationButton = button;
}

void RegisterFlightScreenTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(AirportUiTemplate, BuildAirportUi));
    Engine::TemplateLibrary::Register(Engine::Template(OutOfBoundsBlinderTemplate, BuildBlinder));
    Engine::TemplateLibrary::Register(Engine::Template(PreFlightPanelTemplate, BuildPreFlightPanel));
    Engine::TemplateLibrary::Register(Engine::Template(InFlightNotificationsTemplate, BuildInFlightNotifications));
    using namespace Source::Ui::PostFlight;
    Engine::TemplateLibrary::Register(
        Engine::Template(TransportBriefingPanelTemplate, BuildBriefing<TransportBriefingPanel>));
    Engine::TemplateLibrary::Register(
        Engine::Template(FreeFlightBriefingPanelTemplate, BuildBriefing<FreeFlightBriefingPanel>));
    Engine::TemplateLibrary::Register(
        Engine::Template(LandingChallengeBriefingPanelTemplate, BuildBriefing<LandingChallengeBriefingPanel>));
}

} // namespace Content::Templates::Ui
