/*
 * Copies the aircraft's position onto this component's own scene object on physics ticks.
 * Begin-play finds the aircraft through the owner and builds the look-ahead timers; without an
 * aircraft the tick moves nothing.
 */
#include "Source/Aircrafts/Camera/AircraftCameraAnchor.h"

#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts::Camera {

using Ovreline::Ticking::TickGroup;

AircraftCameraAnchor::AircraftCameraAnchor() {
    ComponentTick().SetTickGroup(TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(true);
}

void AircraftCameraAnchor::BeginPlay() {
    ActorComponent::BeginPlay();
    aircraft = Owner() ? Owner().Cast<VehicleController>() : ::Engine::Ref<VehicleController>();
    if (aircraft) {
        lastTarget = aircraft->GetSceneObject().GetPosition();
    }
    // Built here, not in the constructor, so that durations set on the fields beforehand are taken
    // up; until then both adjust methods do nothing.
    horizontalTimer.emplace(horizontalAdjustmentTime);
    verticalTimer.emplace(verticalAdjustmentTime);
}

void AircraftCameraAnchor::AdjustHorizontalLookAhead() {
    if (aircraft && aircraft->Bcm() && horizontalTimer) {
        lastTarget.x += horizontalTimer->LookAhead(aircraft->Bcm()->BodyVelocity().x, maxHorizontalLookAhead);
    }
}

void AircraftCameraAnchor::AdjustVerticalLookAhead() {
    if (aircraft && aircraft->Bcm() && verticalTimer) {
        lastTarget.y += verticalTimer->LookAhead(aircraft->Bcm()->VerticalSpeed(), maxVerticalLookAhead);
    }
}

void AircraftCameraAnchor::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (tickGroup != TickGroup::Physics || !aircraft) {
        return;
    }
    // Overwrites the target, so leads added by the adjust methods last just until the next physics
    // tick instead of piling up.
    lastTarget = aircraft->GetSceneObject().GetPosition();
    GetSceneObject().SetPosition(lastTarget);
}

} // namespace Source::Aircrafts::Camera
