#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Environment::Sky {

/// A layer of the sky that follows the flight's aircraft or the camera. It does nothing until the sky prepares it
/// with the aircraft; it ticks every physics step unless a kind of element says otherwise.
class SkyElement : public Ovreline::Core::Components::ActorComponent {
public:
    void BeginPlay() override;
    /// Takes the aircraft and the main camera.
    virtual void Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft);

    const ::Engine::Ref<Aircrafts::VehicleController>& Aircraft() const { return aircraft; }

protected:
    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    ::Engine::Ref<::Engine::Camera> mainCam;
};

} // namespace Source::Environment::Sky
