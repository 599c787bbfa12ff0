#include "Source/Aircrafts/Camera/AircraftCameraAnchor.h"

#include "Engine/Scene/SceneObject.h"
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
}

void AircraftCameraAnchor::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (tickGroup != TickGroup::Physics || !aircraft) {
        return;
    }
    lastTarget = aircraft->GetSceneObject().GetPosition();
    GetSceneObject().SetPosition(lastTarget);
}

} // namespace Source::Aircrafts::Camera
