/*
 * Builds the map screen's modals: the country selector, the question about flying to a hub, and
 * the two popups for unlocked routes. Each starts from BuildModalFrame, puts its component on the
 * full-screen frame and its contents on the panel, and ends up in the manager's list of modals.
 * Route lines and country buttons are not created here but registered as templates, which the
 * modals find by name and keep for filling their columns. RegisterMapPopupTemplates therefore has
 * to run before BuildMapModals, and the map state has to exist by then.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/CountryButton.h"
#include "Source/Ui/MainMenu/CountrySelector.h"
#include "Source/Ui/MainMenu/FlightToHubPanel.h"
#include "Source/Ui/MainMenu/InternationalRouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/RouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/YesNoPanel.h"

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using namespace Source::Ui::MainMenu;

namespace {

// Each name is used twice, to register the template and to find it again, so both places go
// through these constants.
constexpr const char* RouteLineTemplate = "RouteUnlockedLine";
constexpr const char* CountryButtonTemplate = "CountryButton";
constexpr float Margin = UiLook::PanelPadding;
constexpr float LineHeight = 52;
constexpr Engine::Vec2 CountryButtonSize{560, 110};

// Expects a component whose object already has a rect transform.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

/// A column under the title that stacks its children from the top.
Engine::Ref<Engine::VerticalLayoutGroup> BuildColumn(Engine::SceneObject& panel, const std::string& name,
                                                     Engine::Vec2 size, float top) {
    auto column = UiFactory::CreateRect(panel, name, size);
    // The offset counts upwards from the panel's top edge, so callers pass a negative `top`, such
    // as -130, to move the column down.
    Place(*column, {0.5f, 1}, {0, top}, size);
    auto layout = column->GetSceneObject().AddComponent<Engine::VerticalLayoutGroup>();
    // The callers work out their column heights with this spacing of 8, so a change here has to be
    // carried over to them.
    layout->SetSpacing(8);
    layout->SetChildAlignment(Alignment::Top);
    return layout;
}

void BuildRouteLine(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta({760, LineHeight});
    auto label = UiFactory::CreateLabel(root, "Text", "", 36, FontFace::SansBold, UiLook::TextDark, {760, LineHeight});
    label->SetWrap(false);
    // A line has a fixed height of 52 and does not wrap, so a long route is fitted by making its
    // letters smaller.
    label->SetShrinkToFit(true);
    Rect(*label).Stretch();
}

void BuildCountryButton(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(CountryButtonSize);
    auto button = UiFactory::CreateButton(root, "Button", "", ButtonStyle::Neutral, CountryButtonSize);
    // The button fills the template's root, so whatever size the column gives the root is also the
    // area that can be pressed.
    Rect(*button).Stretch();
    auto country = root.AddComponent<CountryButton>();
    country->button = button;
    country->countryImage = HangarPicture(button->GetSceneObject(), "CountryImage", "", {0, 0.5f}, {32, 0}, {96, 64});
    // The button's own label is reused for the country's name. It is looked up among the children,
    // where it is the one CreateButton made.
    country->countryName = button->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    country->countryName->SetAlignment(Alignment::Left);
    // The name starts after the picture: 32 inset + 96 width + 32 gap = 160. Its width is 560 -
    // 200 = 360, so it ends at 520 and leaves 40 free at the right.
    Place(Rect(*country->countryName), {0, 0.5f}, {160, 0}, {CountryButtonSize.x - 200, 60});
}

void BuildFlightToHubPanel(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "FlightToHubPanel", {1000, 480});
    // BuildModalFrame returns the white panel, so its parent is the full-screen frame. With the
    // component there, the modal's object includes the backdrop as well as the panel.
    auto modal = panel->GetSceneObject().GetParent()->AddComponent<FlightToHubPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    auto yesNo = object.AddComponent<YesNoPanel>();
    yesNo->textQuestion =
        HangarLabel(object, "Question", "", 44, FontFace::SansBold, UiLook::TextDark, {0.5f, 1}, {0, -60}, {860, 200});
    // HangarLabel turns wrapping off, but a question may need more than one line of its 860 width.
    yesNo->textQuestion->SetWrap(true);
    // The two buttons are 300 wide with centres 180 to either side of the middle, which leaves 60
    // between them: one ends at -30 and the other starts at 30.
    yesNo->noButton = HangarButton(object, "NoButton", "NO", ButtonStyle::Neutral, {0.5f, 0}, {-180, Margin},
                                   {300, UiLook::ButtonHeight});
    yesNo->yesButton = HangarButton(object, "YesButton", "YES", ButtonStyle::Positive, {0.5f, 0}, {180, Margin},
                                    {300, UiLook::ButtonHeight});
    modal->yesNoPanel = yesNo;
    // Listed by hand, since this modal is answered with yes or no and does not go through
    // AddPopupClose, which lists the two popups.
    manager.modals.push_back(modal);
}

void BuildRouteUnlockedPanel(Engine::SceneObject& root, MainMenuManager& manager) {
    // Room for eight lines: more routes than any city opens at once.
    auto panel = BuildModalFrame(root, "RouteUnlockedPanel", {1000, 780});
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<RouteUnlockedPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("NEW ROUTES UNLOCKED"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -36}, {900, 70});
    // Eight lines and the seven gaps between them: 8 * 52 + 7 * 8 = 472. Starting 130 below the
    // top, the column ends at 602 of the panel's 780, and the rest is left for the OK button.
    auto routes = BuildColumn(object, "Routes", {800, 8 * LineHeight + 7 * 8}, -130);
    popup->routesLayoutGroup = routes;
    popup->routesParent = Engine::Ref<Engine::SceneObject>(routes->GetSceneObject());
    // Found once, at build time, so the template must be registered by now.
    popup->routeTextTemplate = Engine::TemplateLibrary::Find(RouteLineTemplate);
    AddPopupClose(object, *popup, manager);
}

void BuildInternationalRouteUnlockedPanel(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "InternationalRouteUnlockedPanel", {1000, 600});
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<InternationalRouteUnlockedPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("INTERNATIONAL ROUTE UNLOCKED"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -36}, {900, 70});
    HangarLabel(object, "FlyAbroadFrom", Translate("FLY ABROAD FROM"), 32, FontFace::SansBold, UiLook::TextMuted,
                {0.5f, 1}, {0, -160}, {800, 48});
    // Left empty here and handed to the popup, unlike the title and caption above, whose texts are
    // fixed once translated.
    popup->routeDepartureText = HangarLabel(object, "RouteDepartureText", "", 56, FontFace::SansBold, UiLook::Primary,
                                            {0.5f, 1}, {0, -230}, {800, 80});
    AddPopupClose(object, *popup, manager);
}

void BuildCountrySelector(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "CountrySelector", {860, 560});
    auto selector = panel->GetSceneObject().GetParent()->AddComponent<CountrySelector>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("SELECT A COUNTRY"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -36}, {600, 70});
    selector->closeButton = UiFactory::CreateIconButton(object, "CloseButton", Engine::UiIcon::Close);
    Place(Rect(*selector->closeButton), {1, 1}, {-24, -24}, {88, 88});
    // Three buttons of 110 and 24 for spacing make 354, a little more than the 3 * 110 + 2 * 8 =
    // 346 they take up. From 140 below the top, the column ends at 494 of 560.
    auto countries = BuildColumn(object, "Countries", {CountryButtonSize.x, 3 * CountryButtonSize.y + 24}, -140);
    selector->countryListTransform = Engine::RectTransform::Of(countries->GetSceneObject());
    selector->countryButtonTemplate = Engine::TemplateLibrary::Find(CountryButtonTemplate);
    // The button that opens the selector belongs to the map screen and is found there by its
    // object name. Without that state or that object the reference is left unset, and the selector
    // is still built and listed.
    if (manager.flightPlanSelectorState) {
        if (auto button = manager.flightPlanSelectorState->GetSceneObject().Find("MapSelectorButton")) {
            selector->mapSelectorButton = button->GetComponent<Engine::Button>();
        }
    }
    manager.modals.push_back(selector);
}

} // namespace

void RegisterMapPopupTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(RouteLineTemplate, BuildRouteLine));
    Engine::TemplateLibrary::Register(Engine::Template(CountryButtonTemplate, BuildCountryButton));
}

void BuildMapModals(Engine::SceneObject& root, MainMenuManager& manager) {
    BuildCountrySelector(root, manager);
    BuildFlightToHubPanel(root, manager);
    BuildRouteUnlockedPanel(root, manager);
    BuildInternationalRouteUnlockedPanel(root, manager);
}

} // namespace Content::Templates::Ui
