#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Content/Templates/Ui/RouteSelectorButtonScreen.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::FlightPlanSelectorState;
using Source::Ui::MainMenu::RouteButtonsPanel;

namespace {

constexpr Engine::Vec2 PanelSize{1560, 300};

/// The route list along the bottom of the map screen: the buttons in a sideways scrolling row, under it the
/// selected route's line and Next.
Engine::Ref<RouteButtonsPanel> BuildRouteButtonsPanel(Engine::SceneObject& parent) {
    auto panel = UiFactory::CreatePanel(parent, "RouteButtonsPanel", PanelSize);
    Place(panel->GetRectTransform(), {0.5f, 0}, {0, 24}, PanelSize);
    Engine::SceneObject& object = panel->GetSceneObject();
    auto list = object.AddComponent<RouteButtonsPanel>();

    auto scroll = UiFactory::CreateScrollView(object, "RouteButtons", {PanelSize.x - 48, 128}, false);
    Place(*Engine::RectTransform::Of(scroll->GetSceneObject()), {0.5f, 1}, {0, -24}, {PanelSize.x - 48, 128});
    list->routeButtonsHolder = Engine::Ref<Engine::SceneObject>(scroll->GetContent()->GetSceneObject());
    list->routeSelectorButtonTemplate = Engine::TemplateLibrary::Find(RouteSelectorButtonTemplate);

    list->chosenRouteDetailsText = UiFactory::CreateLabel(object, "ChosenRouteDetails", "", 40,
                                                          Engine::FontFace::SansBold, UiLook::TextDark, {1000, 0});
    list->chosenRouteDetailsText->SetWrap(false);
    list->chosenRouteDetailsText->SetAlignment(Engine::Alignment::Left);
    Place(*Engine::RectTransform::Of(list->chosenRouteDetailsText->GetSceneObject()), {0, 0}, {40, 40}, {1040, 88});

    list->nextButton = UiFactory::CreateButton(object, "NextButton", Translate("NEXT"), Engine::ButtonStyle::Positive,
                                               {340, UiLook::ButtonHeight});
    Place(*Engine::RectTransform::Of(list->nextButton->GetSceneObject()), {1, 0}, {-40, 36},
          {340, UiLook::ButtonHeight});
    return list;
}

} // namespace

Engine::Ref<Source::Ui::UiState> BuildFlightPlanSelectorState(Engine::SceneObject& parent) {
    auto object = BuildStateFrame(parent, "FlightPlanSelectorState", "SELECT A ROUTE");
    // Only the panels take a press: a drag anywhere else on the screen moves the country map behind it.
    for (auto& graphic : object->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    auto state = object->AddComponent<FlightPlanSelectorState>();
    state->routeButtonsPanel = BuildRouteButtonsPanel(*object);
    return state;
}

} // namespace Content::Templates::Ui
