#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Data/RouteData.h"

#include <utility>

namespace Source::Data {

/// The player's aircraft choice was set (AircraftLibrary::SetSelectedAircraftData); subscribers read
/// AircraftLibrary::SelectedAircraftData.
class AircraftSelectedEvent : public Ovreline::Tools::Events::Event<AircraftSelectedEvent> {};

/// A live route was chosen for the next flight (MapManager::SetSelectedRoute).
class RouteSelectedEvent : public Ovreline::Tools::Events::Event<RouteSelectedEvent> {
public:
    explicit RouteSelectedEvent(Engine::Ref<RouteData> route) : selectedRoute(std::move(route)) {}

    const Engine::Ref<RouteData>& SelectedRoute() const { return selectedRoute; }

private:
    Engine::Ref<RouteData> selectedRoute;
};

} // namespace Source::Data
