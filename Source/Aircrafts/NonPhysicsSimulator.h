#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/SimulationFrame.h"

namespace Source::Aircrafts {

class VehicleController;

/// The aircraft's speeds while its body is not simulated (kinematic flight, pause): from its positions, step by
/// step, glided at a limited rate.
class NonPhysicsSimulator : public Ovreline::Core::Components::ActorComponent {
public:
    NonPhysicsSimulator();

    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<VehicleController> aircraft;
    float interpolationSpeed = 10;

    /// Signed.
    float AirSpeed() const;
    float VerticalSpeed() const;
    int EngineRpm() const;
    const SimulationRing& Ring() const { return simulationBuffer; }
    const SimulationFrame& PreviousFrame() const { return simulationBuffer.LastFrame(); }
    const SimulationFrame& SecondToPreviousFrame() const { return simulationBuffer.SecondToLastFrame(); }

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    void UpdateSimBuffer();

    SimulationRing simulationBuffer;
};

} // namespace Source::Aircrafts
