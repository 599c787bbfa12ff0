#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuTutorials.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Content/Templates/Ui/QuestScreens.h"
#include "Content/Templates/Ui/RouteSelectorButtonScreen.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::FlightPlanSelectorState;
using Source::Ui::MainMenu::FlightToHubButton;
using Source::Ui::MainMenu::InstantCashOnAd;
using Source::Ui::MainMenu::RouteButtonsPanel;

namespace {

// The panel spans the screen within its safe margins, so it fits the portrait screen too.
constexpr float SideMargin = 32;
constexpr float PanelHeight = 330;
constexpr float RouteRowPadding = 16;
// A route button's face, and room below it for its darker edge.
constexpr float RouteRowHeight = 128 + 2 * RouteRowPadding + UiLook::ButtonEdge;
// Two fit side by side above the panel on the portrait screen.
constexpr Engine::Vec2 SideButtonSize{480, UiLook::ButtonHeight};
constexpr float NextWidth = 340;
constexpr float FlagsWidth = 100;
constexpr const char* FlagTemplate = "HubFlag";

/// The route list along the bottom of the map screen: the buttons in a sideways scrolling row, under it the
/// selected route's line and Next.
Engine::Ref<RouteButtonsPanel> BuildRouteButtonsPanel(Engine::SceneObject& parent) {
    auto panel = UiFactory::CreatePanel(parent, "RouteButtonsPanel", {0, PanelHeight});
    panel->GetRectTransform().SetPivot({0.5f, 0});
    panel->GetRectTransform().SetPlacement({0, 0}, {1, 0}, {0, 24}, {-2 * SideMargin, PanelHeight});
    Engine::SceneObject& object = panel->GetSceneObject();
    auto list = object.AddComponent<RouteButtonsPanel>();

    auto scroll = UiFactory::CreateScrollView(object, "RouteButtons", {0, RouteRowHeight}, false);
    auto& scrollRect = *Engine::RectTransform::Of(scroll->GetSceneObject());
    scrollRect.SetPivot({0.5f, 1});
    scrollRect.SetPlacement({0, 1}, {1, 1}, {0, -16}, {-48, RouteRowHeight});
    scroll->GetContent()->GetSceneObject().GetComponent<Engine::HorizontalLayoutGroup>()->SetPadding(
        {RouteRowPadding, RouteRowPadding, RouteRowPadding, RouteRowPadding + UiLook::ButtonEdge});
    list->routeButtonsHolder = Engine::Ref<Engine::SceneObject>(scroll->GetContent()->GetSceneObject());
    list->routeSelectorButtonTemplate = Engine::TemplateLibrary::Find(RouteSelectorButtonTemplate);

    list->chosenRouteDetailsText = UiFactory::CreateLabel(object, "ChosenRouteDetails", "", 40,
                                                          Engine::FontFace::SansBold, UiLook::TextDark, {1000, 0});
    list->chosenRouteDetailsText->SetWrap(false);
    list->chosenRouteDetailsText->SetAlignment(Engine::Alignment::Left);
    list->chosenRouteDetailsText->SetShrinkToFit(true);
    // From the panel's left to short of Next.
    auto& detailsRect = *Engine::RectTransform::Of(list->chosenRouteDetailsText->GetSceneObject());
    detailsRect.SetPivot({0, 0});
    detailsRect.SetPlacement({0, 0}, {1, 0}, {40, 40}, {-(40 + 24 + NextWidth + 40), 88});

    list->nextButton = UiFactory::CreateButton(object, "NextButton", Translate("NEXT"), Engine::ButtonStyle::Positive,
                                               {NextWidth, UiLook::ButtonHeight});
    Place(*Engine::RectTransform::Of(list->nextButton->GetSceneObject()), {1, 0}, {-40, 36},
          {NextWidth, UiLook::ButtonHeight});
    AddTutorialElement(list->nextButton->GetSceneObject(), "NextButton");
    return list;
}

void BuildHubFlag(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({44, 44});
    auto flag = root.AddComponent<Engine::Image>();
    flag->SetPreserveAspect(true);
    flag->SetRaycastTarget(false);
}

/// Above the route panel's left end: the flight to the hub, with a flag per country open from there.
Engine::Ref<FlightToHubButton> BuildFlightToHubButton(Engine::SceneObject& parent) {
    auto button = UiFactory::CreateButton(parent, "FlightToHubButton", Translate("FLY TO HubCity"),
                                          Engine::ButtonStyle::Warning, SideButtonSize);
    Engine::SceneObject& object = button->GetSceneObject();
    Place(*Engine::RectTransform::Of(object), {0, 0}, {SideMargin, 24 + PanelHeight + 24}, SideButtonSize);
    auto hub = object.AddComponent<FlightToHubButton>();
    hub->button = button;
    hub->hubButtonObject = Engine::Ref<Engine::SceneObject>(object);
    hub->textButton = object.GetComponentInChildren<Engine::Label>(true);
    Place(*Engine::RectTransform::Of(hub->textButton->GetSceneObject()), {0, 0.5f}, {32, 0},
          {SideButtonSize.x - 32 - 24 - FlagsWidth - 16, SideButtonSize.y});
    hub->textButton->SetAlignment(Engine::Alignment::Left);
    hub->textButton->SetWrap(false);
    hub->textButton->SetShrinkToFit(true);
    auto flags = UiFactory::CreateRect(object, "Flags", {FlagsWidth, 44});
    Place(*flags, {1, 0.5f}, {-24, 0}, {FlagsWidth, 44});
    auto row = flags->GetSceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(8);
    row->SetChildAlignment(Engine::Alignment::Right);
    hub->flagLayoutGroup = row;
    hub->imageTemplate = Engine::TemplateLibrary::Find(FlagTemplate);
    return hub;
}

/// Above the route panel's right end: cash for a watched ad.
Engine::Ref<InstantCashOnAd> BuildInstantCashButton(Engine::SceneObject& parent) {
    auto button = UiFactory::CreateButton(parent, "InstantCashOnAdButton", Translate("FREE CASH"),
                                          Engine::ButtonStyle::Positive, SideButtonSize);
    Engine::SceneObject& object = button->GetSceneObject();
    Place(*Engine::RectTransform::Of(object), {1, 0}, {-SideMargin, 24 + PanelHeight + 24}, SideButtonSize);
    auto cash = object.AddComponent<InstantCashOnAd>();
    cash->button = button;
    cash->cashProduct = Engine::Resources::Load<Source::Purchasing::VornProduct>("Products/InstantCash");
    auto coin = UiFactory::CreateIcon(object, "Coin", Engine::UiIcon::Coin, 48);
    Place(*Engine::RectTransform::Of(coin->GetSceneObject()), {0, 0.5f}, {28, 0}, {48, 48});
    // The ad's mark, hidden with the no-ads offer: a small dark tag at the right end.
    auto tag = UiFactory::CreatePanel(object, "AdIcon", {64, 40});
    tag->SetCornerRadius(12);
    tag->SetShadow(std::nullopt);
    tag->SetColor(UiLook::TextDark);
    tag->SetRaycastTarget(false);
    Place(*Engine::RectTransform::Of(tag->GetSceneObject()), {1, 0.5f}, {-24, 0}, {64, 40});
    auto ad = UiFactory::CreateLabel(tag->GetSceneObject(), "Ad", "AD", 24, Engine::FontFace::SansBold,
                                     UiLook::TextLight, {64, 40});
    ad->SetRaycastTarget(false);
    ad->SetAlignment(Engine::Alignment::Center);
    Place(*Engine::RectTransform::Of(ad->GetSceneObject()), {0.5f, 0.5f}, {0, 0}, {64, 40});
    cash->adIcon = Engine::Ref<Engine::SceneObject>(tag->GetSceneObject());
    auto text = object.GetComponentInChildren<Engine::Label>(true);
    text->SetWrap(false);
    text->SetShrinkToFit(true);
    Place(*Engine::RectTransform::Of(text->GetSceneObject()), {0.5f, 0.5f}, {-6, 0}, {SideButtonSize.x - 220, 60});
    return cash;
}

/// Under the title at the right, in a pill that reads over the map, clear of the middle where the active city
/// shows: the time left until the next daily gift.
Engine::Ref<Engine::Label> BuildDailyResetText(Engine::SceneObject& parent) {
    constexpr float Width = 560;
    auto pill = BuildPill(parent, "DailyGift", Width);
    pill->GetSceneObject().GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Place(*pill, {1, 1}, {-SideMargin, -112}, {Width, 76});
    auto caption = UiFactory::CreateLabel(pill->GetSceneObject(), "DailyGiftCaption", Translate("NEXT GIFT IN"), 30,
                                          Engine::FontFace::SansBold, UiLook::TextMuted, {Width / 2, 44});
    caption->SetAlignment(Engine::Alignment::Right);
    caption->SetWrap(false);
    caption->SetShrinkToFit(true);
    caption->SetRaycastTarget(false);
    Place(*Engine::RectTransform::Of(caption->GetSceneObject()), {0.5f, 0.5f}, {-Width / 4 + 10, 0},
          {Width / 2 - 20, 44});
    auto time = UiFactory::CreateLabel(pill->GetSceneObject(), "TimeToDailyResetText", "", 30,
                                       Engine::FontFace::SansBold, UiLook::TextDark, {Width / 2, 44});
    time->SetAlignment(Engine::Alignment::Left);
    time->SetWrap(false);
    time->SetShrinkToFit(true);
    time->SetRaycastTarget(false);
    Place(*Engine::RectTransform::Of(time->GetSceneObject()), {0.5f, 0.5f}, {Width / 4 + 10, 0}, {Width / 2 - 20, 44});
    // Hidden until the gift's clock first ticks: a caption with no time after it reads as broken.
    pill->GetSceneObject().SetActive(false);
    return time;
}

/// Above the hub button: the country selector, shown once a second country is open.
void BuildMapSelectorButton(Engine::SceneObject& parent) {
    auto button = UiFactory::CreateButton(parent, "MapSelectorButton", Translate("COUNTRIES"),
                                          Engine::ButtonStyle::Primary, SideButtonSize);
    Place(*Engine::RectTransform::Of(button->GetSceneObject()), {0, 0},
          {SideMargin, 24 + PanelHeight + 24 + SideButtonSize.y + 16}, SideButtonSize);
    button->GetSceneObject().SetActive(false);
}

} // namespace

void RegisterFlightPlanSelectorTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(FlagTemplate, BuildHubFlag));
}

Engine::Ref<Source::Ui::UiState> BuildFlightPlanSelectorState(Engine::SceneObject& parent) {
    auto object = BuildStateFrame(parent, "FlightPlanSelectorState", "SELECT A ROUTE");
    // Only the panels take a press: a drag anywhere else on the screen moves the country map behind it.
    for (auto& graphic : object->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    auto state = object->AddComponent<FlightPlanSelectorState>();
    state->routeButtonsPanel = BuildRouteButtonsPanel(*object);
    // The prompt reads on the route panel's line, where the chosen route is named, not over the cities.
    if (auto title = object->Find("Title")) {
        title->SetActive(false);
    }
    state->routeButtonsPanel->promptText = Translate("SELECT A ROUTE");
    state->routeButtonsPanel->chosenRouteDetailsText->SetText(state->routeButtonsPanel->promptText);
    state->flightToHubButton = BuildFlightToHubButton(*object);
    BuildMapSelectorButton(*object);
    state->instantCashOnAdButton = BuildInstantCashButton(*object);
    state->timeToDailyResetText = BuildDailyResetText(*object);
    BuildQuestStrip(*object);
    BuildOfferBubbles(*object);
    return state;
}

} // namespace Content::Templates::Ui
