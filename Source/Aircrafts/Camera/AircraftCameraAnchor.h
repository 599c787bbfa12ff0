#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Camera {

/// The point the follow camera tracks: the aircraft's position, taken once per physics step so the view moves with
/// the body, not with the frame. On its own child object of the aircraft.
class AircraftCameraAnchor : public Ovreline::Core::Components::ActorComponent {
public:
    AircraftCameraAnchor();

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    ::Engine::Vec2 LastTarget() const { return lastTarget; }

private:
    ::Engine::Ref<VehicleController> aircraft;
    ::Engine::Vec2 lastTarget;
};

} // namespace Source::Aircrafts::Camera
