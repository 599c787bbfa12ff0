/*
 * Draws a route as a line and changes its material with the route's status and the selection.
 * Setup stores the route and ends in UpdateDisplay, which needs it to choose the material and
 * starts FadeIn for a newly shown discovered route. Route events then mark the matching line as
 * selected and send a line losing that mark back through UpdateDisplay.
 */
#include "Source/Map/RouteView.h"

#include "Engine/Loop/Routine.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Data/IPlayerStanding.h"

#include <algorithm>

namespace Source::Map {

void RouteView::BeginPlay() {
    Actor::BeginPlay();
    Data::RouteSelectedEvent::Register(*this, &RouteView::OnRouteSelected);
}

void RouteView::OnDestroyed() {
    Data::RouteSelectedEvent::Unregister(*this, &RouteView::OnRouteSelected);
    Actor::OnDestroyed();
}

void RouteView::Setup(Engine::Ref<Data::RouteData> routeData, Engine::Vec2 a, Engine::Vec2 b, int priority) {
    route = std::move(routeData);
    line->SetPoints({a, b});
    line->SetSortingOrder(priority);
    // The end points are offsets from the map's parent, so the line follows when the map pans.
    line->SetUseWorldSpace(false);
    line->startWidth = line->endWidth = lineWidth;
    // Keeps what follows the last slash: "Routes/North" becomes "North". With no slash, npos + 1
    // wraps to 0 and the whole name is kept.
    GetSceneObject().SetName(route->GetName().substr(route->GetName().find_last_of('/') + 1));
    isDiscoveredRouteShown = false;
    UpdateDisplay();
}

void RouteView::UpdateDisplay() {
    line->SetEnabled(route->Seen());
    const auto* standing = dynamic_cast<const Data::IPlayerStanding*>(GetGameMode<Ovreline::Core::Actor>().TryGet());
    const auto status = standing != nullptr ? route->Status(*standing) : Data::RouteStatus::Discovered;
    switch (status) {
    case Data::RouteStatus::Travelled:
        line->SetSharedMaterial(traveledMaterial);
        break;
    case Data::RouteStatus::Completed:
        line->SetSharedMaterial(completedMaterial);
        break;
    default:
        // Each line gets its own copy, because the fade writes alpha into the material and would
        // otherwise fade the other discovered routes with it.
        line->SetSharedMaterial(std::make_shared<Engine::Material>(*discoveredMaterial));
        if (!isDiscoveredRouteShown) {
            discoveredRouteRoutine = StartRoutine(FadeIn(*this));
            isDiscoveredRouteShown = true;
        }
        break;
    }
}

Engine::Routine RouteView::FadeIn(RouteView& self) {
    Engine::Material& material = *self.line->GetSharedMaterial();
    Engine::Color colour = material.GetColor();
    colour.a = 0;
    material.SetColor(colour);
    Ovreline::Tools::Interpolator fade(self.fadeDuration);
    fade.StartFade01(true);
    while (!fade.IsDone()) {
        colour.a = std::clamp(fade.Sample(), 0.0f, 1.0f);
        material.SetColor(colour);
        co_await Engine::WaitForNextFrame{};
    }
    // The loop can end before a sample reaches 1, so full opacity is set outright.
    colour.a = 1;
    material.SetColor(colour);
}

void RouteView::OnRouteSelected(const Data::RouteSelectedEvent& event) {
    if (event.SelectedRoute() == route) {
        if (discoveredRouteRoutine) {
            // The fade stops before the material is swapped: FadeIn holds a plain reference to the
            // copy, which the line keeps alive.
            StopRoutine(discoveredRouteRoutine);
        }
        line->SetSharedMaterial(selectedMaterial);
    } else if (line->GetSharedMaterial() == selectedMaterial) {
        // The shared selected material itself shows that this line held the selection; other lines
        // need no update.
        UpdateDisplay();
    }
}

} // namespace Source::Map
