/*
 * Scales an object so that its sprite's height follows the camera's orthographic size. Prepare
 * records the object's scale and turns matching on. Each later tick multiplies that recorded
 * scale, not the current one, so the factors never pile up.
 */
#include "Source/Environment/Sky/ScreenSizeMatchingElement.h"

#include "Engine/Render/SpriteRenderer.h"

namespace Source::Environment::Sky {

void ScreenSizeMatchingElement::BeginPlay() {
    SkyElement::BeginPlay();
    // Must follow the base call, which sets the physics group; a late tick sees the camera's zoom
    // for this frame.
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::LateTick);
}

void ScreenSizeMatchingElement::Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) {
    SkyElement::Prepare(std::move(inAircraft));
    const auto sprite = controlledRenderer.Cast<::Engine::SpriteRenderer>();
    if (!controlledRenderer || (sprite && !sprite->HasSomethingToDraw())) {
        // Its tick may already be registered: stopped as well as not started.
        ComponentTick().SetStartWithTickEnabled(false);
        SetEnableTick(false);
        return;
    }
    originalScale = controlledRenderer->GetSceneObject().GetLocalScale();
    matching = true;
    Match();
}

void ScreenSizeMatchingElement::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    SkyElement::ProcessTick(deltaTime, tickGroup);
    if (matching) {
        Match();
    }
}

void ScreenSizeMatchingElement::Match() {
    if (!mainCam || !controlledRenderer) {
        return;
    }
    const auto sprite = controlledRenderer.Cast<::Engine::SpriteRenderer>();
    const float height = sprite ? sprite->GetLocalBounds().Size().y : 0.0f;
    // Negated so that a NaN height is turned away too, along with the 0 of a non-sprite renderer.
    if (!(height > 0)) {
        return;
    }
    // An orthographic size of 10 and a sprite 4 units high give a factor of 2.5.
    const float factor = mainCam->GetOrthographicSize() / height;
    controlledRenderer->GetSceneObject().SetLocalScale(originalScale * factor);
}

} // namespace Source::Environment::Sky
