#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Ovreline/Gameplay/MovementComponent.h"
#include "Source/Data/GameDataEvents.h"
#include "Source/Data/MapManager.h"

#include <functional>
#include <memory>

namespace Source::Map {

/// Glides the country map under the drag the pawn feeds it, slowing as the input decays, and keeps the view
/// on the map (grown by `spriteBoundsExtension`); focuses on the player's city when a route is selected.
class MapMovementComponent : public Ovreline::Gameplay::MovementComponent {
public:
    // Set by the menu's pawn template in Content/Templates/MapTemplates.cpp.
    float spriteBoundsExtension = 100;
    float movementSpeed = 1;
    float inertia = 3;
    /// A notch of the mouse wheel pans this share of the view's height.
    float wheelStep = 0.1f;
    /// Whether the wheel may pan the map now (the pawn's say: the open map screen); the wheel over the menu's
    /// panels is theirs in any case.
    std::function<bool()> takesWheel;
    Engine::Ref<Engine::SpriteRenderer> mapSprite;
    /// What moves: the parent of the sprite and of every city and route on it, so they move as one.
    Engine::Ref<Engine::SceneObject> mapParent;

    void BeginPlay() override;
    void LateBeginPlay() override;

    bool PositionIsInFrustum(Engine::Vec2 screenPosition) const;
    void MoveToPosition(Engine::Vec2 position);
    /// Moves the map by `notches` of the wheel (x to the right, y away from the player: the view goes up), kept
    /// within its bounds.
    void Pan(Engine::Vec2 notches);
    void FocusOnCurrentCity();
    /// The single-axis corrections of MoveToPosition against given bounds, without the extension.
    Engine::Vec2 ClampPositionTopBottom(const Engine::Rect& bounds, Engine::Vec2 position) const;
    Engine::Vec2 ClampPositionLeftRight(const Engine::Rect& bounds, Engine::Vec2 position) const;
    void UpdateFrustumBounds();
    const Engine::Rect& ViewBounds() const { return viewBounds; }

protected:
    void InternalApplyInput(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void OnDestroyed() override;

private:
    void OnRouteSelected(const Data::RouteSelectedEvent& event);
    /// Moves the map so that its sprite's world position becomes `position`.
    void PlaceSprite(Engine::Vec2 position);

    Engine::Ref<Engine::Camera> mainCam;
    std::shared_ptr<Data::MapManager> mapManager;
    Engine::Vec2 startingMapPosition;
    Engine::Rect viewBounds;
    bool subscribed = false;
};

} // namespace Source::Map
