#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::System::Shooter {

/// Holds the aircraft's forward speed between 0 and `SpeedLimit` on every physics step, after the flight model
/// has pushed it; the climb and sink are left alone.
class AircraftSpeedLimiter : public Ovreline::Core::Components::ActorComponent {
public:
    float SpeedLimit = 0; ///< m/s
    Engine::Ref<Aircrafts::VehicleController> aircraft;

    AircraftSpeedLimiter();
    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
};

} // namespace Source::System::Shooter
