/*
 * Runs the route list: SetupFlightButtonsPanel spawns the buttons, and the route-selected event
 * then drives the chosen ring, the details line and the Next button. The selection is read from
 * the map manager whenever it is needed, so the panel keeps no copy of it. A tap on Next hands
 * over to the FlightPlanSelectorState given at the last setup.
 */
#include "Source/Ui/MainMenu/RouteButtonsPanel.h"

#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IAudioManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"

#include <string>

namespace Source::Ui::MainMenu {

// Looks the game mode up on first use and keeps it, trying again on later calls while none is
// held. The result can be null, so callers test it.
System::IUiGame* RouteButtonsPanel::GameMode() {
    if (!baseGameMode) {
        if (auto world = GetWorld()) {
            baseGameMode = System::UiGameRef(world->GetGameMode());
        }
    }
    return baseGameMode.TryGet();
}

void RouteButtonsPanel::BeginPlay() {
    ActorComponent::BeginPlay();
    GameMode();
    if (nextButton) {
        // The listener holds a Ref and tests it, so a click that comes after the panel has gone
        // does nothing. The returned id is kept because OnDestroyed needs it to remove the
        // listener.
        nextListeners.push_back(nextButton->Clicked().Add([self = Engine::Ref<RouteButtonsPanel>(*this)] {
            if (self) {
                self->OnNextButtonClick();
            }
        }));
    }
    Data::RouteSelectedEvent::Register(*this, &RouteButtonsPanel::OnRouteSelected);
    subscribed = true;
    // Sets Next from the current selection, since no event may have arrived yet.
    UpdateNextButtonActiveStatus();
}

void RouteButtonsPanel::OnDestroyed() {
    ActorComponent::OnDestroyed();
    SetFlightButtonsPanelActive(false);
    // The buttons live under the holder and go with it.
    instantiatedRouteButtons.clear();
    if (nextButton) {
        for (auto id : nextListeners) {
            nextButton->Clicked().Remove(id);
        }
    }
    nextListeners.clear();
    // The flag keeps a panel that never began play from unregistering a handler it did not
    // register.
    if (subscribed) {
        Data::RouteSelectedEvent::Unregister(*this, &RouteButtonsPanel::OnRouteSelected);
        subscribed = false;
    }
}

void RouteButtonsPanel::SetupFlightButtonsPanel(FlightPlanSelectorState& state,
                                                const std::vector<std::shared_ptr<Data::RouteData>>& availableRoutes) {
    SetFlightButtonsPanelActive(true);
    flightPlanSelectorState = Engine::Ref<FlightPlanSelectorState>(state);
    for (auto& button : instantiatedRouteButtons) {
        if (button) {
            // Hidden now so the rebuilt list never shows both; gone at the frame's end.
            button->GetSceneObject().SetActive(false);
            Engine::Destroy(button->GetSceneObject());
        }
    }
    // Emptied before the early return below, so no destroyed button stays listed even when nothing
    // can be spawned.
    instantiatedRouteButtons.clear();
    auto world = GetWorld();
    if (!routeSelectorButtonTemplate || !routeButtonsHolder || !world) {
        return;
    }
    for (const auto& route : availableRoutes) {
        auto button = world->SpawnActor<RouteSelectorButton>(*routeSelectorButtonTemplate, routeButtonsHolder);
        button->GetSceneObject().SetName("Route:" + route->RouteGuid());
        button->Setup(Engine::Ref<Data::RouteData>(*route));
        instantiatedRouteButtons.push_back(button);
    }
    auto* mode = GameMode();
    // Rebuilt buttons have not heard of an earlier selection, so the ring and the line are set
    // from it here; an empty Ref brings up the prompt.
    ShowChosen(mode && mode->MapManager() ? mode->MapManager()->SelectedRoute() : Engine::Ref<Data::RouteData>());
}

void RouteButtonsPanel::ShowChosen(const Engine::Ref<Data::RouteData>& route) {
    for (const auto& button : instantiatedRouteButtons) {
        if (button) {
            // Routes are compared by object, not by content. The test of the route comes first, so
            // without one every ring goes off, even on a button that has no route itself.
            button->ShowChosen(route && button->Route().Get() == route.Get());
        }
    }
    auto* mode = GameMode();
    if (!chosenRouteDetailsText) {
        return;
    }
    if (!route || !mode || !mode->MapManager()) {
        chosenRouteDetailsText->SetText(promptText);
        return;
    }
    auto name = [](const std::shared_ptr<Data::CityData>& city) { return city ? city->CityName() : std::string(); };
    const auto& active = mode->MapManager()->ActiveCity();
    const std::string here = active ? active->CityName() : std::string();
    const std::string departure = name(route->DefaultDepartureCity());
    const std::string arrival = name(route->DefaultArrivalCity());
    // The city names decide the direction. For a route from Oslo to Rome, the line puts Oslo first
    // while Oslo is the active city, and Rome first when the active city is Rome, another city or
    // none.
    chosenRouteDetailsText->SetText(here == departure ? "<allcaps>" + departure + " <size=80%>>>></size> " + arrival
                                                      : "<allcaps>" + arrival + " >>> " + departure);
}

void RouteButtonsPanel::UpdateNextButtonActiveStatus() {
    auto* mode = GameMode();
    if (nextButton) {
        nextButton->SetInteractable(mode && mode->MapManager() && mode->MapManager()->SelectedRoute());
    }
}

void RouteButtonsPanel::OnRouteSelected(const Data::RouteSelectedEvent& event) {
    ShowChosen(event.SelectedRoute());
    UpdateNextButtonActiveStatus();
}

void RouteButtonsPanel::OnNextButtonClick() {
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->ButtonClickSound();
    }
    if (flightPlanSelectorState) {
        flightPlanSelectorState->GotToAircraftSelection();
    }
}

void RouteButtonsPanel::SetFlightButtonsPanelActive(bool active) {
    GetSceneObject().SetActive(active);
}

} // namespace Source::Ui::MainMenu
