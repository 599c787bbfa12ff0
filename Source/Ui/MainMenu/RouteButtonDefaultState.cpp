/*
 * Shows one state of a route button: the city the route leads to, marks for an international
 * route, and a click sound. Setup stores the route and leaves the state hidden; Enable then shows
 * it, connects the click and refreshes the display. Derived states override these steps, and
 * Enable reaches their versions of OnButtonClick and UpdateDisplay.
 */
#include "Source/Ui/MainMenu/RouteButtonDefaultState.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IAudioManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"

namespace Source::Ui::MainMenu {

void RouteButtonDefaultState::BeginPlay() {
    ActorComponent::BeginPlay();
    // Called for its side effect of caching the game mode; the result is not needed yet.
    GameMode();
}

System::IUiGame* RouteButtonDefaultState::GameMode() {
    // While no owner or world exists nothing is cached, so a later call tries again. Callers must
    // expect null until then.
    if (!baseGameMode) {
        auto owner = Owner();
        auto world = owner ? owner->GetWorld() : nullptr;
        if (world) {
            baseGameMode = System::UiGameRef(world->GetGameMode());
        }
    }
    return baseGameMode.TryGet();
}

void RouteButtonDefaultState::Enable() {
    SetStateActive(true);
    if (routeButton) {
        listeners.push_back(routeButton->Clicked().Add([self = Engine::Ref<RouteButtonDefaultState>(*this)] {
            if (self) {
                self->OnButtonClick();
            }
        }));
    }
    UpdateDisplay();
}

void RouteButtonDefaultState::Disable() {
    SetStateActive(false);
}

void RouteButtonDefaultState::Setup(Engine::Ref<Data::RouteData> data) {
    routeData = std::move(data);
    // A state given new data starts hidden, whatever it showed before.
    Disable();
}

void RouteButtonDefaultState::SetStateActive(bool active) {
    GetSceneObject().SetActive(active);
}

void RouteButtonDefaultState::OnButtonClick() {
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->ButtonClickSound();
    }
}

void RouteButtonDefaultState::UpdateDisplay() {
    auto* mode = GameMode();
    if (!routeData || !mode || !mode->MapManager()) {
        return;
    }
    const auto& maps = *mode->MapManager();
    // The direction depends on the city being viewed: from city A, a route between A and B has B
    // as its arrival.
    auto direction = routeData->GetDirectionForDeparture(maps.ActiveCity());
    const auto& arrival = direction->ArrivalCity();
    if (arrival) {
        const std::string name = arrival->CityName();
        if (destinationAirportName) {
            destinationAirportName->SetText(name);
        }
        if (tutorialElement) {
            // The tutorial id follows the arrival city, so it changes with the active city just as
            // the label does.
            tutorialElement->elementId = name;
        }
    }
    const bool international = routeData->IsInternationalRoute();
    for (const auto* mark : {&internationalRoute, &internationalFlag}) {
        if (*mark) {
            (*mark)->GetSceneObject().SetActive(international);
        }
    }
    if (international && internationalFlag && arrival) {
        // The flag belongs to the map that contains the arrival city; if no map is found, the old
        // sprite stays.
        if (auto map = maps.GetMapByCity(Engine::Ref<Data::CityData>(*arrival))) {
            internationalFlag->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(map->FlagSprite()));
        }
    }
}

void RouteButtonDefaultState::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (routeButton) {
        // The ids are valid only for this button's Clicked event, so routeButton must still be the
        // one Enable used.
        for (auto id : listeners) {
            routeButton->Clicked().Remove(id);
        }
    }
    listeners.clear();
}

} // namespace Source::Ui::MainMenu
