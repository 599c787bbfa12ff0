#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Source/Data/MapData.h"
#include "Source/Map/CityView.h"
#include "Source/Map/LocationIndicator.h"
#include "Source/Map/MapMovementComponent.h"
#include "Source/Map/RouteView.h"

#include <vector>

namespace Source::Map {

/// The main menu's pawn: draws the active country with its cities, routes and the player's marker, and pans it
/// under a drag on the open map screen.
class FlightMapPawn : public Ovreline::Gameplay::Pawn {
public:
    // Set by the menu's pawn template in Content/Templates/MapTemplates.cpp.
    Ovreline::Core::ActorTemplate<CityView> smallCityTemplate;
    Ovreline::Core::ActorTemplate<CityView> mediumCityTemplate;
    Ovreline::Core::ActorTemplate<CityView> largeCityTemplate;
    Ovreline::Core::ActorTemplate<RouteView> routeViewTemplate;
    Engine::Ref<Engine::SceneObject> mapParent;
    Engine::Ref<Engine::SpriteRenderer> mapSprite;
    Engine::Ref<LocationIndicator> locationIndicator;
    Engine::Ref<Engine::TextRenderer> mapNameLabel;
    /// How the menu's camera frames the map: world units per reference unit of the menu's screens, the same in
    /// either orientation so that the map reads at one size beside the header and the route panel; and how far
    /// (reference units) above the screen's centre the world's origin shows, where the active city is brought.
    float worldUnitsPerUiUnit = 1;
    float originRaise = 0;

    void BeginPlay() override;
    /// The menu the map lies under; its interface is asked for whenever the map needs it.
    void SetMenu(Engine::Ref<Engine::SceneObject> menuObject) { menu = std::move(menuObject); }
    void CreateMap(Engine::Ref<Data::MapData> mapToDraw);

    /// A map position (0..1 on each axis, clamped) on the current sprite, in world units.
    Engine::Vec2 GetWorldPosition(Engine::Vec2 uv) const;
    static Engine::Vec2 GetWorldPositionFromUv(const Engine::Rect& bounds, Engine::Vec2 uv);

    const std::vector<Engine::Ref<CityView>>& CityViews() const { return cityViews; }
    const std::vector<Engine::Ref<RouteView>>& RouteViews() const { return routeViews; }
    Engine::Vec2 TouchDelta() const { return touchDelta; }

    void OnTouch(Engine::Vec2 screenPosition);
    void OnTouchDown();
    void OnTouchUp();

protected:
    void SetupInputs(Ovreline::Gameplay::Input::IInputHandler& inputHandler) override;
    /// The open map screen with no modal over it takes drags.
    virtual bool MenuTakesDrags() const;

private:
    Engine::Ref<Engine::SceneObject> menu;
    Engine::Ref<Data::MapData> map;
    Engine::Ref<MapMovementComponent> movement;
    std::vector<Engine::Ref<CityView>> cityViews;
    std::vector<Engine::Ref<RouteView>> routeViews;
    Engine::Vec2 touchDelta;
    Engine::Vec2 normalizedTouchPosition;
    Engine::Vec2 normalizedSwipePosition;
    Engine::Vec2 screenSwipePosition;
    bool touchingDown = false;
    bool touchedDownInView = false;
};

} // namespace Source::Map
