/*
 * Moves the country map and holds it against the edges of the camera's view. Drag input, the wheel
 * and focusing on a city all lead to MoveToPosition, which corrects the wanted position, and from
 * there to PlaceSprite, which shifts the map. The correction compares the sprite's bounds with
 * viewBounds, so the callers here refresh those through UpdateFrustumBounds first. Focusing is
 * measured from the sprite's position saved in LateBeginPlay.
 */
#include "Source/Map/MapMovementComponent.h"

#include "Engine/Input/Input.h"
#include "Engine/Ui/UiSystem.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/IMapState.h"

#include <algorithm>

namespace Source::Map {

void MapMovementComponent::BeginPlay() {
    MovementComponent::BeginPlay();
    mainCam = Engine::Camera::Main();
    if (const auto* state = dynamic_cast<const Data::IMapState*>(GetGameMode<Ovreline::Core::Actor>().TryGet())) {
        mapManager = state->MapManager();
    }
}

void MapMovementComponent::LateBeginPlay() {
    // The menu draws the map, and enables the input, in its own late begin-play, which runs before this one:
    // the tick registered now must start as that left it, not as authored.
    if (!IgnoreMovementInput()) {
        ComponentTick().SetStartWithTickEnabled(true);
    }
    MovementComponent::LateBeginPlay();
    if (mapSprite) {
        // Saved before the first focus moves the map; read later, it would already include that
        // shift.
        startingMapPosition = mapSprite->GetSceneObject().GetPosition();
    }
    FocusOnCurrentCity();
    Data::RouteSelectedEvent::Register(*this, &MapMovementComponent::OnRouteSelected);
    subscribed = true;
}

void MapMovementComponent::OnDestroyed() {
    // Registration happens in LateBeginPlay, so a component destroyed before then has nothing to
    // undo.
    if (subscribed) {
        Data::RouteSelectedEvent::Unregister(*this, &MapMovementComponent::OnRouteSelected);
    }
    MovementComponent::OnDestroyed();
}

void MapMovementComponent::OnRouteSelected(const Data::RouteSelectedEvent&) {
    FocusOnCurrentCity();
}

void MapMovementComponent::FocusOnCurrentCity() {
    if (!mapManager) {
        return;
    }
    auto city = mapManager->GetCurrentCityObject();
    if (!city) {
        return;
    }
    UpdateFrustumBounds();
    // With a start of (0, 0) and a city at (120, -40) the sprite is sent towards (-120, 40), which
    // brings the city to the origin, subject to the edge correction.
    MoveToPosition(startingMapPosition - city->GetLocalPosition());
}

void MapMovementComponent::InternalApplyInput(float deltaTime, Ovreline::Ticking::TickGroup) {
    // With inertia 3 and a 0.02 s tick, k is 0.06 and 94% of the movement remains. The clamp makes
    // a very long tick stop the glide instead of reversing it.
    const float k = std::clamp(inertia * deltaTime, 0.0f, 1.0f);
    frameMovement = frameMovement + (Engine::Vec3() - frameMovement) * k;
    Engine::Vec3 step = frameMovement * (movementSpeed * deltaTime);
    const float length = step.Magnitude();
    // Caps the distance of one tick and keeps its direction: a movement of length 100 over 0.02 s
    // would go twice movementSpeed and is cut to movementSpeed.
    if (length > movementSpeed) {
        step = step * (movementSpeed / length);
    }
    if (!mapSprite) {
        return;
    }
    auto& sprite = mapSprite->GetSceneObject();
    // The sprite is moved first and corrected after, because MoveToPosition measures the overshoot
    // from where the sprite stands now.
    PlaceSprite(sprite.GetPosition() + sprite.TransformDirection({step.x, step.y}));
    UpdateFrustumBounds();
    MoveToPosition(sprite.GetPosition());
    const Engine::InputState& input = Engine::Input::State();
    // An empty takesWheel is tested first, since calling an empty std::function throws.
    if (input.WheelTurned() != Engine::Vec2{} && takesWheel && takesWheel()) {
        const Engine::UiSystem* ui = Engine::UiSystem::Current();
        if (ui == nullptr || !ui->Raycast(input.PointerPosition())) {
            Pan(input.WheelTurned());
        }
    }
}

void MapMovementComponent::Pan(Engine::Vec2 notches) {
    if (!mapSprite) {
        return;
    }
    UpdateFrustumBounds();
    // The view's height sets the step on both axes: 1080 units and a wheelStep of 0.1 give 108
    // units a notch. It is subtracted below because the map moves opposite to the view.
    const float step = viewBounds.Size().y * wheelStep;
    auto& sprite = mapSprite->GetSceneObject();
    PlaceSprite(sprite.GetPosition() - Engine::Vec2{notches.x, notches.y} * step);
    MoveToPosition(sprite.GetPosition());
}

void MapMovementComponent::UpdateFrustumBounds() {
    if (!mainCam) {
        mainCam = Engine::Camera::Main();
    }
    // With no camera the last known bounds stay in use.
    if (mainCam) {
        viewBounds = mainCam->GetView().WorldRect();
    }
}

void MapMovementComponent::MoveToPosition(Engine::Vec2 p) {
    if (!mapSprite) {
        return;
    }
    const Engine::Rect b = mapSprite->GetBounds();
    const Engine::Vec2 centre = b.Center();
    // The extension is shared between two sides: 100 adds 50 beyond each edge, so a map 1000 wide
    // has a half-width of 550.
    const float halfW = b.Size().x / 2 + spriteBoundsExtension / 2;
    const float halfH = b.Size().y / 2 + spriteBoundsExtension / 2;
    const float mapLeft = centre.x - halfW, mapRight = centre.x + halfW;
    const float mapBottom = centre.y - halfH, mapTop = centre.y + halfH;
    // A map narrower (or lower) than the view would be pushed both ways each tick and swing from side to side:
    // it is centred on the view in that axis instead.
    float x = p.x;
    if (mapRight - mapLeft <= viewBounds.Size().x) {
        x += viewBounds.Center().x - centre.x;
    } else {
        // A left edge at -400 with the view starting at -450 leaves a gap of 50, so x drops by 50.
        // As the map is wider than the view here, at most one of the two gaps can be open.
        if (mapLeft > viewBounds.min.x) {
            x -= mapLeft - viewBounds.min.x;
        }
        if (viewBounds.max.x > mapRight) {
            x += viewBounds.max.x - mapRight;
        }
    }
    float y = p.y;
    if (mapTop - mapBottom <= viewBounds.Size().y) {
        y += viewBounds.Center().y - centre.y;
    } else {
        if (viewBounds.max.y > mapTop) {
            y += viewBounds.max.y - mapTop;
        }
        if (mapBottom > viewBounds.min.y) {
            y -= mapBottom - viewBounds.min.y;
        }
    }
    PlaceSprite({x, y});
}

void MapMovementComponent::PlaceSprite(Engine::Vec2 position) {
    auto& sprite = mapSprite->GetSceneObject();
    if (mapParent) {
        // The parent is shifted by the distance the sprite has to go, which carries the cities and
        // routes along. Callers check mapSprite beforehand.
        mapParent->SetPosition(mapParent->GetPosition() + (position - sprite.GetPosition()));
    } else {
        sprite.SetPosition(position);
    }
}

// Both corrections may apply when the bounds are lower than the view: for -50..50 in a view of
// -100..100 they add 50, take 50 and leave the position unchanged.
Engine::Vec2 MapMovementComponent::ClampPositionTopBottom(const Engine::Rect& bounds, Engine::Vec2 position) const {
    if (viewBounds.max.y > bounds.max.y) {
        position.y += viewBounds.max.y - bounds.max.y;
    }
    if (bounds.min.y > viewBounds.min.y) {
        position.y -= bounds.min.y - viewBounds.min.y;
    }
    return position;
}

Engine::Vec2 MapMovementComponent::ClampPositionLeftRight(const Engine::Rect& bounds, Engine::Vec2 position) const {
    if (bounds.min.x > viewBounds.min.x) {
        position.x -= bounds.min.x - viewBounds.min.x;
    }
    if (viewBounds.max.x > bounds.max.x) {
        position.x += viewBounds.max.x - bounds.max.x;
    }
    return position;
}

// Compares with the bounds last stored rather than refreshing them. Without a camera it answers
// false, so a press starts no drag.
bool MapMovementComponent::PositionIsInFrustum(Engine::Vec2 screenPosition) const {
    if (!mainCam) {
        return false;
    }
    return viewBounds.Contains(mainCam->ScreenToWorldPoint(screenPosition));
}

} // namespace Source::Map
