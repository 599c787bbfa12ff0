#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/RoutineHost.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/GameDataEvents.h"
#include "Source/Data/MapManager.h"

#include <memory>

namespace Source::Map {

/// The marker at the player's city, turning in 0.2 s to point along the selected route.
class LocationIndicator : public Ovreline::Core::Components::ActorComponent {
public:
    void BeginPlay() override;
    void Setup(Engine::Rect bounds);
    void UpdateLocation();
    void UpdateOrientation(Engine::Vec2 direction);

protected:
    void OnDestroyed() override;

private:
    void OnRouteSelected(const Data::RouteSelectedEvent& event);
    Engine::Vec2 MapPosition(Engine::Vec2 coordinates) const;

    Engine::Rect spriteBounds;
    std::shared_ptr<Data::MapManager> mapManager;
    Engine::RoutineHandle animatorRoutine;
};

} // namespace Source::Map
