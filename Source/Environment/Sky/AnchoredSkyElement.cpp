/*
 * Places sky elements at a point that each subclass computes in GetElementPosition: from the
 * screen, from the screen with a fixed world height, or from the aircraft. Prepare places the
 * element at once, and later ticks place it again only while there is an aircraft.
 */
#include "Source/Environment/Sky/AnchoredSkyElement.h"

#include "Engine/Render/Screen.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Environment::Sky {

void AnchoredSkyElement::BeginPlay() {
    SkyElement::BeginPlay();
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::LateTick);
}

void AnchoredSkyElement::Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) {
    // The base receives the aircraft before Place, because a subclass may read it for the
    // position.
    SkyElement::Prepare(std::move(inAircraft));
    Place();
}

void AnchoredSkyElement::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    SkyElement::ProcessTick(deltaTime, tickGroup);
    if (aircraft) {
        Place();
    }
}

void AnchoredSkyElement::Place() {
    if (controlledTransform) {
        controlledTransform->SetPosition(GetElementPosition());
    }
}

float AnchoredSkyElement::AnchorFraction(ScreenAnchor anchor) {
    switch (anchor) {
    case ScreenAnchor::Left:
        return 0;
    case ScreenAnchor::Right:
        return 1;
    case ScreenAnchor::Center:
        break;
    }
    return 0.5f;
}

::Engine::Vec2 AnchoredSkyElement::ScreenFractionToWorld(::Engine::Vec2 fraction) const {
    // Returning the current position makes Place leave the element where it is.
    if (!mainCam) {
        return controlledTransform ? controlledTransform->GetPosition() : ::Engine::Vec2{};
    }
    return mainCam->ScreenToWorldPoint(::Engine::Vec2::Scale(fraction, ::Engine::Screen::Size()));
}

::Engine::Vec2 DynamicHeightSkyElement::GetElementPosition() const {
    // Height counts from the middle of the screen: an offset of 0.25 lands at 0.75. A Right anchor
    // with x offset 0.1 gives 1.1, a tenth of the width past the right edge.
    return ScreenFractionToWorld({anchorOffset.x + AnchorFraction(anchor), anchorOffset.y + 0.5f});
}

::Engine::Vec2 FixedHeightSkyElement::GetElementPosition() const {
    // Only x follows the screen; the height from the conversion is dropped.
    return {ScreenFractionToWorld({anchorOffset.x + AnchorFraction(anchor), 0}).x, worldHeight};
}

void AircraftAnchoredSkyElement::BeginPlay() {
    AnchoredSkyElement::BeginPlay();
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
}

::Engine::Vec2 AircraftAnchoredSkyElement::GetElementPosition() const {
    if (!aircraft) {
        return controlledTransform ? controlledTransform->GetPosition() : ::Engine::Vec2{};
    }
    const ::Engine::Vec2 at = aircraft->GetSceneObject().GetPosition();
    if (!followAircraftDirection) {
        return at + anchorOffset;
    }
    const ::Engine::Vec2 velocity = aircraft->Bcm()->BodyVelocity();
    const float speed = velocity.Magnitude();
    // Near standstill there is no usable direction, and a zero one leaves the element on the
    // aircraft instead of dividing by almost nothing.
    const ::Engine::Vec2 direction = speed < 0.00001f ? ::Engine::Vec2{} : velocity / speed;
    // Only the offset's x counts here, as a distance along the flight path, with negative values
    // trailing behind. Velocity (30, 40) has speed 50 and direction (0.6, 0.8), so an offset of 10
    // adds (6, 8).
    return at + direction * anchorOffset.x;
}

} // namespace Source::Environment::Sky
