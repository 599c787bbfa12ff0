#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/GameDataEvents.h"
#include "Source/Data/RouteData.h"

#include <memory>

namespace Source::Map {

/// A domestic route's line between its two cities, coloured by the route's progress: travelled, completed,
/// discovered (fading in once a visit) or selected. A route not yet seen is not drawn.
class RouteView : public Ovreline::Core::Actor {
public:
    // Set by the route template in Content/Templates/MapTemplates.cpp.
    Engine::Ref<Engine::LineRenderer> line;
    std::shared_ptr<Engine::Material> completedMaterial;
    std::shared_ptr<Engine::Material> traveledMaterial;
    std::shared_ptr<Engine::Material> discoveredMaterial;
    std::shared_ptr<Engine::Material> selectedMaterial;
    float fadeDuration = 2.5f;
    /// World units; the map's drawing is 1,000 units across.
    float lineWidth = 5.5f;

    void BeginPlay() override;
    void Setup(Engine::Ref<Data::RouteData> route, Engine::Vec2 a, Engine::Vec2 b, int priority);
    void UpdateDisplay();
    const Engine::Ref<Data::RouteData>& Route() const { return route; }
    bool IsFading() const {
        return static_cast<bool>(discoveredRouteRoutine) && IsRoutineRunning(discoveredRouteRoutine);
    }

protected:
    void OnDestroyed() override;

private:
    void OnRouteSelected(const Data::RouteSelectedEvent& event);
    static Engine::Routine FadeIn(RouteView& self);

    Engine::Ref<Data::RouteData> route;
    bool isDiscoveredRouteShown = false;
    Engine::RoutineHandle discoveredRouteRoutine;
};

} // namespace Source::Map
