/*
 * Builds the country map under the menu and turns pointer events into pans of it. CreateMap frames
 * the camera, then spawns cities and routes under mapParent at points taken from the sprite's
 * bounds, so the sprite must be set and placed before them. After that the pointer callbacks work
 * through shared swipe fields: a press marks the start, moves while pressed pass their differences
 * to the movement component, and a release ends the drag. The menu decides, at the time of the
 * move, whether a drag counts.
 */
#include "Source/Map/FlightMapPawn.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/IInputHandler.h"
#include "Source/Data/IMapState.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Map/IMapMenu.h"
#include "Source/Tools/InterfaceOf.h"

#include <algorithm>

namespace Source::Map {

using Ovreline::Gameplay::Input::ButtonActivatorType;

void FlightMapPawn::BeginPlay() {
    Pawn::BeginPlay();
    movement = GetGameComponent<MapMovementComponent>();
    if (movement) {
        // The callback tests its reference to the pawn before using it, so an empty one answers no
        // and the wheel leaves the map alone.
        movement->takesWheel = [pawn = Engine::Ref<FlightMapPawn>(this)] { return pawn && pawn->MenuTakesDrags(); };
    }
}

void FlightMapPawn::SetupInputs(Ovreline::Gameplay::Input::IInputHandler& inputHandler) {
    // Press and release bring no position of their own, so OnTouchDown works from the point the
    // last OnTouch stored.
    inputHandler.BindPointerPositionUpdate(*this, &FlightMapPawn::OnTouch);
    inputHandler.BindAction("Fire1", ButtonActivatorType::Release, *this, &FlightMapPawn::OnTouchUp);
    inputHandler.BindAction("Fire1", ButtonActivatorType::Press, *this, &FlightMapPawn::OnTouchDown);
}

// With bounds from (-500, -300) to (500, 300), uv (0.25, 1.2) is clamped to (0.25, 1) and gives
// (-250, 300).
Engine::Vec2 FlightMapPawn::GetWorldPositionFromUv(const Engine::Rect& bounds, Engine::Vec2 uv) {
    const Engine::Vec2 clamped{std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)};
    const Engine::Vec2 size = bounds.Size();
    return {bounds.min.x + clamped.x * size.x, bounds.min.y + clamped.y * size.y};
}

Engine::Vec2 FlightMapPawn::GetWorldPosition(Engine::Vec2 uv) const {
    return GetWorldPositionFromUv(mapSprite->GetBounds(), uv);
}

// A null map is stored but draws nothing, and it returns before the movement input is enabled.
void FlightMapPawn::CreateMap(Engine::Ref<Data::MapData> mapToDraw) {
    map = std::move(mapToDraw);
    if (!map) {
        return;
    }
    auto camera = Engine::Camera::Main();
    if (camera) {
        camera->backgroundColor = map->BorderColor();
    }

    // The sprite at the world origin, under the map parent that every city and route joins.
    mapSprite->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(map->CountrySprite()));
    auto& spriteObject = mapSprite->GetSceneObject();
    spriteObject.SetPosition({0, 0});
    spriteObject.SetParent(mapParent, true);
    if (camera) {
        // One map size beside the menu in either orientation: the view is as many reference units tall as the
        // menu's canvas, and the world's origin, where the active city is brought, shows above the screen's
        // centre, between the header and the route panel.
        const Engine::Vec2 screen = Engine::Screen::Size();
        Engine::Ref<Engine::CanvasScaler> scaler;
        if (const auto* mapMenu = Tools::InterfaceOf<const IMapMenu>(menu)) {
            scaler = mapMenu->MapCanvasScaler();
        }
        // Without a scaler the screen counts as 1080 units tall, whatever its pixels.
        const float pixelsPerUiUnit = scaler ? scaler->ScaleFactorFor(screen) : screen.y / 1080;
        // At 2160 pixels and 1.5 pixels per unit the view is 1440 units tall, so the half-height
        // below is 720 when worldUnitsPerUiUnit is 1. A scale of zero falls back to 1080 rather
        // than dividing by it.
        const float uiHeight = pixelsPerUiUnit > 0 ? screen.y / pixelsPerUiUnit : 1080;
        camera->SetOrthographicSize(uiHeight / 2 * worldUnitsPerUiUnit);
        // Lowering the camera raises the origin on screen: an originRaise of 100 puts the origin
        // 100 units above the centre.
        camera->GetSceneObject().SetPosition({0, -originRaise * worldUnitsPerUiUnit});
    }

    const auto* state = dynamic_cast<const Data::IMapState*>(GetGameMode<Ovreline::Core::Actor>().TryGet());
    auto mapManager = state != nullptr ? state->MapManager() : nullptr;
    std::vector<Data::MapManager::CityObject> cityObjects;
    for (const auto& city : map->AllCities()) {
        const auto& source = city->CitySize() == Data::CitySize::Small   ? smallCityTemplate
                             : city->CitySize() == Data::CitySize::Large ? largeCityTemplate
                                                                         : mediumCityTemplate;
        auto view = GetWorld()->SpawnActor<CityView>(source, mapParent);
        // The parent's position is taken off because the view hangs under mapParent: the result is
        // an offset that holds wherever the parent stands.
        view->Setup(map, Engine::Ref<Data::CityData>(city),
                    GetWorldPosition(city->Coordinates()) - mapParent->GetPosition(), 5);
        cityViews.push_back(view);
        cityObjects.emplace_back(Engine::Ref<Data::CityData>(city),
                                 Engine::Ref<Engine::SceneObject>(&view->GetSceneObject()));
    }
    // FocusOnCurrentCity later asks the manager for the current city's object. Without a map state
    // the cities are still drawn, but nothing is handed over.
    if (mapManager) {
        mapManager->SetCityObjects(cityObjects);
    }

    if (const auto& routes = map->RouteCollection()) {
        for (const auto& route : routes->AllRoutes()) {
            // The line needs two cities on this map, so a route lacking either default city is
            // passed over along with the international ones.
            if (route->IsInternationalRoute() || !route->DefaultDepartureCity() || !route->DefaultArrivalCity()) {
                continue;
            }
            auto view = GetWorld()->SpawnActor<RouteView>(routeViewTemplate, mapParent);
            const Engine::Vec2 origin = mapParent->GetPosition();
            view->Setup(Engine::Ref<Data::RouteData>(route),
                        GetWorldPosition(route->DefaultDepartureCity()->Coordinates()) - origin,
                        GetWorldPosition(route->DefaultArrivalCity()->Coordinates()) - origin, 1);
            routeViews.push_back(view);
        }
    }

    if (mapNameLabel) {
        mapNameLabel->text = map->LocalizedCountryName();
        // The point (0, 1) is the sprite's top left corner.
        mapNameLabel->GetSceneObject().SetPosition(GetWorldPosition({0, 1}));
    }
    if (locationIndicator) {
        const Engine::Rect bounds = mapSprite->GetBounds();
        const Engine::Vec2 origin = mapParent->GetPosition();
        // Bounds relative to the parent let the marker be placed by local position, so it keeps to
        // its city while the map pans.
        locationIndicator->Setup({bounds.min - origin, bounds.max - origin});
    }
    if (movement) {
        movement->EnableInput();
    }
}

bool FlightMapPawn::MenuTakesDrags() const {
    const auto* mapMenu = Tools::InterfaceOf<const IMapMenu>(menu);
    if (mapMenu == nullptr) {
        return false;
    }
    return mapMenu->TakesMapDrags();
}

// Both axes are divided by the larger screen side, so equal finger travel gives equal input: on
// 1920 by 1080, 192 pixels count as 0.1 across or up. A screen of no size leaves the point at
// zero.
void FlightMapPawn::OnTouch(Engine::Vec2 p) {
    const Engine::Vec2 screen = Engine::Screen::Size();
    const float larger = std::max(screen.x, screen.y);
    Engine::Vec2 n;
    if (larger > 0) {
        n = {std::clamp(p.x / larger, 0.0f, 1.0f), std::clamp(p.y / larger, 0.0f, 1.0f)};
    }
    // The drag must have begun inside the map's view, and the menu is asked again here, so a modal
    // opened in mid-drag stops the pan.
    if (touchingDown && touchedDownInView && MenuTakesDrags()) {
        touchDelta = n - normalizedSwipePosition;
        if (movement) {
            movement->AddMovementInput(touchDelta.x, touchDelta.y, 0);
        }
    }
    // Stored even when nothing is dragged, so the first move after a press is measured from the
    // press and does not jump.
    normalizedSwipePosition = n;
    screenSwipePosition = p;
}

void FlightMapPawn::OnTouchDown() {
    normalizedTouchPosition = normalizedSwipePosition;
    touchedDownInView = movement && movement->PositionIsInFrustum(screenSwipePosition);
    touchingDown = true;
}

void FlightMapPawn::OnTouchUp() {
    normalizedSwipePosition = normalizedTouchPosition;
    touchingDown = false;
    // Cleared so that TouchDelta reports no movement once the drag is over.
    touchDelta = {};
}

} // namespace Source::Map
