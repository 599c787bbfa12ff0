/*
 * Builds the airport screen: one canvas with three views on it, for standby, cockpit upgrades and
 * refuelling, all driven by a single AirportUi component on the root. BuildAirportUi adds that
 * component first and passes it to the three builders, which put a state component on their view
 * and store in it the widgets it works with. Control comes back through the buttons: their click
 * handlers hold a Ref to the AirportUi and call its open, close or leave methods. The finished
 * states are stored in the AirportUi last.
 */
#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Source/Ui/PreFlight/AirportUi.h"
#include "Source/Ui/PreFlight/FlightEnhancementButton.h"
#include "Source/Ui/PreFlight/RefuelState.h"
#include "Source/Ui/Refuel/RefuelRules.h"

namespace Content::Templates::Ui::Flight {

namespace {

/// The standby view: the exit at the top right and, at the right below the cockpit's route line (in portrait the
/// line runs under the top row), the departure panel (upgrades and refuel); each anchored to the top edge on its
/// middle, so -h/2 shows it and +h/2 hides it. Each rectangle holds its shape between the room above it and room
/// for the shape's shadow below, so that hidden nothing of it shows.
Ref<Source::Ui::PreFlight::StandbyState> BuildStandby(SceneObject& canvas, Source::Ui::PreFlight::AirportUi& ui) {
    using Source::Ui::PreFlight::StandbyState;
    // The view is stretched over the canvas, so the top right anchors used below refer to the
    // canvas's own corner.
    auto view = UiFactory::CreateRect(canvas, "Standby");
    Stretch(*view);
    auto standby = view->GetSceneObject().AddComponent<StandbyState>();
    // The click handlers copy this Ref instead of capturing the `ui` parameter, which is gone once
    // the builder returns. They test it before calling, so a click without a live AirportUi does
    // nothing.
    const Ref<Source::Ui::PreFlight::AirportUi> root(ui);

    constexpr float Top = UiLook::SafeMargin;
    // How far the shadow reaches under a shape. Here y points up, so a shadow thrown downwards has
    // a negative offset and subtracting it adds to the blur.
    constexpr float Below = UiLook::ShadowBlur - UiLook::ShadowOffset.y;
    constexpr Vec2 ExitSize{180, UiLook::ButtonHeight};
    constexpr Vec2 PanelSize{560, 128};
    constexpr float PanelTop = 242;
    // The plate stands `Below` above the bottom of this rectangle, so with the rectangle's top on
    // the screen's top edge the plate begins 242 under it: 242 + 128 + Below in all. Change the
    // plate's size or drop through these constants, or the hiding distance no longer matches.
    constexpr float PanelHeight = PanelTop + PanelSize.y + Below;
    auto departure = UiFactory::CreateRect(view->GetSceneObject(), "Departure Panel", {PanelSize.x, PanelHeight});
    departure->SetAnchors({1, 1}, {1, 1});
    departure->SetPivot({1, 0.5f});
    // Starts in the shown position. The pivot is at half height, so -PanelHeight / 2 brings the
    // top of the rectangle level with the top of the screen.
    departure->SetAnchoredPosition({-UiLook::SafeMargin, -PanelHeight / 2});
    auto plate = UiFactory::CreatePanel(departure->GetSceneObject(), "Plate", PanelSize);
    // Half the height as radius makes the ends full half circles, here 64.
    plate->SetCornerRadius(PanelSize.y / 2);
    Pin(*plate, {0.5f, 0}, {0, Below});
    // The two buttons fill the plate's 560 as 16 + 252 + 24 + 252 + 16. A wider button needs a
    // wider plate.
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
    // The state gets the tall rectangle and not the plate, since the show and hide distances are
    // worked out from the rectangle's height; plate and buttons move along as its children.
    standby->departurePanel = departure;

    // The same scheme as the departure panel, with the safe margin as the room above, so the shown
    // button's top is one margin under the screen's edge.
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

// Lays out one button for each enhancement in the settings, in two columns filled row by row, in a
// frame whose height follows the number of rows. With no enhancements the frame is still built,
// just without buttons.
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
    // Adding 1 before the integer division rounds up, so an odd last offer gets its own row: 5
    // offers give 6 / 2 = 3 rows, 4 give 5 / 2 = 2.
    const int rows = static_cast<int>((settings.enhancements.size() + 1) / 2);
    // The width is 2 * 460 + 20 + 2 * 32 = 1004. For 3 rows the height is 160 + 3 * 132 = 556 plus
    // the bottom padding, where the 160 holds the heading.
    const Vec2 size{2 * ButtonSize.x + Gap + 2 * Padding,
                    160 + static_cast<float>(rows) * (ButtonSize.y + Gap) + UiLook::PanelPadding};
    auto& body = ViewFrame(view->GetSceneObject(), "COCKPIT UPGRADES", size, [root] {
        if (root) {
            root->CloseCockpitUpgradesPanel();
        }
    });
    for (std::size_t i = 0; i < settings.enhancements.size(); ++i) {
        const auto& offer = settings.enhancements[i];
        // The caption stays empty here because the label is looked up below and given its text
        // along with a new font size and placement.
        auto button = UiFactory::CreateButton(body, "Enhancement " + offer.term, "", ButtonStyle::Neutral, ButtonSize);
        const float column = static_cast<float>(i % 2);
        // The division is done on integers before the cast, which drops the remainder. Offer 3
        // lands in column 1, row 1, at x = 32 + 480 = 512 and y = -150 - 132 = -282.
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
            // Stretched over the button but 172 narrower and moved 64 left: on a 460 wide button
            // the name runs from 22 to 310, clear of the price tag that starts at 322.
            Engine::RectTransform::Of(*label)->SetPlacement({0, 0}, {1, 1}, {-64, 4}, {-172, -8});
        }
        auto enhancement = object.AddComponent<Source::Ui::PreFlight::FlightEnhancementButton>();
        enhancement->enhancement = offer.enhancement;
        enhancement->price = offer.price;
        // The 120 hold the coin's 44 at the left and the price's 70 at the right, with 6 between
        // them.
        auto tag = UiFactory::CreateRect(object, "Price Tag", {120, 64});
        Pin(*tag, {1, 0.5f}, {-18, 4});
        auto coin = UiFactory::CreateIcon(tag->GetSceneObject(), "Icon", UiIcon::Coin, 44);
        Pin(*coin, {0, 0.5f}, {0, 0});
        auto price = Text(tag->GetSceneObject(), "Price", std::to_string(offer.price), UiLook::BodySize,
                          FontFace::SansBold, UiLook::TextDark, {70, 56});
        price->SetAlignment(Engine::Alignment::Left);
        Pin(*price, {1, 0.5f}, {0, 0});
        // The tick lies over the price tag's place, so the two must not be shown together. It
        // starts hidden, with the price showing.
        auto marker = UiFactory::CreateIcon(object, "Selected Marker", UiIcon::Tick, 60, UiLook::Positive);
        Pin(*marker, {1, 0.5f}, {-44, 4});
        marker->GetSceneObject().SetActive(false);
        // The tag is handed over as a scene object, so that coin and price can be switched as one.
        enhancement->priceTag = tag->GetSceneObject();
        enhancement->selectedMarker = marker->GetSceneObject();
    }
    return state;
}

// Builds the refuel view and stores in RefuelState the widgets that change. Buttons other than the
// frame's close button get no click handler here; the state receives references to them.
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
        // The flag belongs to a single graphic, not to the slider, so it is cleared on all the
        // graphics found under it; one left out would still catch the pointer.
        part->SetRaycastTarget(false);
    }
    state->refuelAmountText =
        Text(body, "Refuel Amount", "0%", UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark, {150, 64});
    state->refuelAmountText->SetAlignment(Engine::Alignment::Right);
    Pin(*state->refuelAmountText, {1, 1}, {-UiLook::PanelPadding, -246});

    constexpr Vec2 ButtonSize{380, UiLook::ButtonHeight};
    state->refuelCashButton =
        UiFactory::CreateButton(body, "Refuel Cash Button", "", ButtonStyle::Positive, ButtonSize);
    // The two buttons sit 16 either side of the middle: this one spans -396 to -16, the ad button
    // 16 to 396, within the body's 920.
    Pin(*state->refuelCashButton, {0.5f, 0}, {-ButtonSize.x / 2 - 16, 150});
    auto coin = UiFactory::CreateIcon(state->refuelCashButton->GetSceneObject(), "Icon", UiIcon::Coin, 56);
    Pin(*coin, {0, 0.5f}, {28, 2});
    if (auto label = state->refuelCashButton->GetSceneObject().Find("Label")) {
        state->refuelButtonText = label->GetComponent<Engine::Label>();
        state->refuelButtonText->SetText(std::to_string(Source::Ui::Refuel::RefuelRules::CashPrice));
        Engine::RectTransform::Of(*label)->SetPlacement({0, 0}, {1, 1}, {30, 4}, {-80, 0});
        // Taken from the label while it still has its creation colour, so that the state can
        // return to it after a change.
        state->defaultTextColor = state->refuelButtonText->GetColor();
    }
    state->refuelAdsButton =
        UiFactory::CreateButton(body, "Refuel Ads Button", Translate("WATCH AD"), ButtonStyle::Primary, ButtonSize);
    Pin(*state->refuelAdsButton, {0.5f, 0}, {ButtonSize.x / 2 + 16, 150});
    state->adIcon = AdMark(state->refuelAdsButton->GetSceneObject());
    if (auto label = state->refuelAdsButton->GetSceneObject().Find("Label")) {
        Engine::RectTransform::Of(*label)->SetPlacement({0, 0}, {1, 1}, {40, 4}, {-100, 0});
    }

    // Makes a hidden message at the same height as the two refuel buttons, so it stands in their
    // place and they have to give way while it shows. Both messages share that spot too, so one at
    // a time. Capturing `body` by reference is fine because the lambda is used only inside this
    // function.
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

    // Created after the other children of the body so that it is drawn over them. At 840 by 540 it
    // covers nearly the whole 920 by 620 body.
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
    // Hidden as a whole, text and continue button included, so switching this one object opens or
    // closes the help.
    info->GetSceneObject().SetActive(false);
    return state;
}

} // namespace

void BuildAirportUi(SceneObject& root) {
    // Added before the views because their click handlers need it. Its three view fields are
    // filled at the end, so the builders must not read them.
    auto ui = root.AddComponent<Source::Ui::PreFlight::AirportUi>();
    // Kept in a local so that the settings passed by reference to BuildUpgrades stay alive during
    // the call.
    const auto settings = Settings();
    auto canvas = Canvas(root, ScreenOrder);
    ui->standbyPanel = BuildStandby(*canvas, *ui);
    ui->cockpitUpgrades = BuildUpgrades(*canvas, *ui, *settings);
    ui->refuelState = BuildRefuel(*canvas, *ui);
}

} // namespace Content::Templates::Ui::Flight
