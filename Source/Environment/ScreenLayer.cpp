/*
 * Fits a tiled sprite to the camera's view and scrolls it through its material. Prepare comes
 * first, as SetOffset needs the material it stores; Cover needs only the renderer and can be
 * repeated whenever the view changes.
 */
#include "Source/Environment/ScreenLayer.h"

#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

#include <cmath>

namespace Source::Environment {

bool ScreenLayer::Prepare() {
    if (!renderer) {
        return false;
    }
    // Called for its effect: the renderer gets its own copy, so the settings below do not reach
    // other users of the material.
    renderer->GetMaterial();
    material = renderer->GetSharedMaterial();
    static const int stripId = ::Engine::Material::PropertyToId(StripProperty);
    material->SetFloat(stripId, 1);
    return true;
}

void ScreenLayer::Cover(const ::Engine::Camera& camera, bool hanging) const {
    if (!renderer || !renderer->GetSprite()) {
        return;
    }
    const ::Engine::Vec2 screen = ::Engine::Screen::Size();
    const float height = 2 * camera.GetOrthographicSize();
    const float width = screen.y > 0 ? height * screen.x / screen.y : height;
    ::Engine::SceneObject& object = renderer->GetSceneObject();
    // The layer may hang under a scaled object: sizes are in the drawing's own units.
    const ::Engine::Vec2 scale = object.GetLossyScale();
    if (scale.x == 0 || scale.y == 0) {
        return;
    }
    const ::Engine::Vec2 repeat = renderer->GetSprite()->Bounds().Size();
    // A mirrored parent has a negative scale, hence the absolute values. A view 20 wide at scale 2
    // with a repeat of 4 needs 10 + 4 = 14 units.
    const ::Engine::Vec2 local{width / std::abs(scale.x) + repeat.x, height / std::abs(scale.y) + repeat.y};
    renderer->SetTiledSize(local);
    const ::Engine::Vec2 min = renderer->GetSprite()->Bounds().min;
    // Subtracting the sprite's minimum allows for an origin away from its corner: hanging with
    // height 14 and minimum -2 gives y -12, so the drawing spans -14 to 0.
    object.SetLocalPosition({-local.x / 2 - min.x, (hanging ? -local.y : -local.y / 2) - min.y});
}

void ScreenLayer::SetOffset(::Engine::Vec2 offset) const {
    static const int offsetId = ::Engine::Material::PropertyToId(::Engine::SpriteRenderer::OffsetProperty);
    if (material) {
        material->SetVector(offsetId, {offset.x, offset.y, 0, 0});
    }
}

} // namespace Source::Environment
