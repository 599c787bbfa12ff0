/*
 * Keeps a marker on the active city and swings it towards the far end of a selected route. Setup
 * supplies the bounds that MapPosition needs to turn 0..1 coordinates into local positions, so it
 * comes before any placing. A route event passes through OnRouteSelected to UpdateOrientation,
 * which animates the turn. Without a map manager or an active city the marker stays as it is.
 */
#include "Source/Map/LocationIndicator.h"

#include "Engine/Core/Vec3.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Data/IMapState.h"
#include "Source/Data/RouteDirection.h"

#include <algorithm>
#include <cmath>

namespace Source::Map {

namespace {

// The rotation that turns the object's up axis onto `up`.
float RotationForUp(Engine::Vec2 up) {
    // Up (0, 1) gives 0 degrees, (1, 0) gives -90 and (-1, 0) gives 90, so positive angles turn
    // anticlockwise.
    return std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
}

} // namespace

void LocationIndicator::BeginPlay() {
    ActorComponent::BeginPlay();
    Data::RouteSelectedEvent::Register(*this, &LocationIndicator::OnRouteSelected);
    if (const auto* state = dynamic_cast<const Data::IMapState*>(GetGameMode<Ovreline::Core::Actor>().TryGet())) {
        mapManager = state->MapManager();
    }
}

void LocationIndicator::OnDestroyed() {
    Data::RouteSelectedEvent::Unregister(*this, &LocationIndicator::OnRouteSelected);
    Ovreline::Tools::Interpolator::StopAnim8(animatorRoutine);
    ActorComponent::OnDestroyed();
}

void LocationIndicator::Setup(Engine::Rect bounds) {
    spriteBounds = bounds;
    UpdateLocation();
}

Engine::Vec2 LocationIndicator::MapPosition(Engine::Vec2 coordinates) const {
    const Engine::Vec2 uv{std::clamp(coordinates.x, 0.0f, 1.0f), std::clamp(coordinates.y, 0.0f, 1.0f)};
    const Engine::Vec2 size = spriteBounds.Size();
    return {spriteBounds.min.x + uv.x * size.x, spriteBounds.min.y + uv.y * size.y};
}

void LocationIndicator::UpdateLocation() {
    if (mapManager && mapManager->ActiveCity()) {
        GetSceneObject().SetLocalPosition(MapPosition(mapManager->ActiveCity()->Coordinates()));
    }
}

void LocationIndicator::OnRouteSelected(const Data::RouteSelectedEvent& event) {
    if (!mapManager || !event.SelectedRoute() || !mapManager->ActiveCity()) {
        return;
    }
    // The direction depends on the city of departure, so one route points opposite ways from its
    // two ends.
    auto direction = event.SelectedRoute()->GetDirectionForDeparture(mapManager->ActiveCity());
    if (!direction || !direction->ArrivalCity()) {
        return;
    }
    // Subtracting map positions rather than raw coordinates keeps the map's proportions: on a 1000
    // by 500 map a difference of (0.1, 0.1) points along (100, 50).
    UpdateOrientation(MapPosition(direction->ArrivalCity()->Coordinates()) -
                      MapPosition(mapManager->ActiveCity()->Coordinates()));
}

void LocationIndicator::UpdateOrientation(Engine::Vec2 direction) {
    const Engine::Vec2 current = GetSceneObject().GetUp();
    const float length = direction.Magnitude();
    // Two cities on the same point give a zero target, which `apply` ignores, so the marker keeps
    // its last heading and nothing is divided by zero.
    const Engine::Vec2 target = length > 0.00001f ? direction / length : Engine::Vec2{};
    Engine::Ref<Engine::SceneObject> self(&GetSceneObject());
    auto apply = [self](Engine::Vec2 up) {
        // A turn through the opposite direction passes zero: keep the last rotation there.
        if (self && up.Magnitude() > 0.00001f) {
            self->SetRotation(RotationForUp(up));
        }
    };
    animatorRoutine = Ovreline::Tools::Interpolator::Anim8(
        animatorRoutine, 0.2f, true,
        [current, target, apply](float s) {
            s = std::clamp(s, 0.0f, 1.0f);
            // The vectors are blended, not the angles: halfway from (0, 1) to (1, 0) is (0.5,
            // 0.5), which shows as -45 degrees. Length does not matter to the rotation.
            apply(current + (target - current) * s);
        },
        [target, apply] { apply(target); });
}

} // namespace Source::Map
