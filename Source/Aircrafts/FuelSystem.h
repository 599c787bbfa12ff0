#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Source::Aircrafts {

class BodyControlModule;

/// The tank, litres: the flow follows rpm and air speed through curves, a failed system leaks, and the tank
/// drains every frame while the aircraft flies under physics. Flow rates are authored per minute.
class FuelSystem : public Ovreline::Core::Components::ActorComponent, public IIntegrityAwareComponent {
public:
    FuelSystem();

    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    float maxFuelCapacity = 250; ///< litres, before the aircraft's level bonus
    Data::AircraftFuelTuning tuning;

    /// With the aircraft's level bonus.
    float MaxFuelCapacity() const;
    float MaxFuelCapacityRaw() const { return maxFuelCapacity; }
    float CurrentFuelCapacity() const { return currentFuel; }
    bool TankIsEmpty() const { return currentFuel <= 0; }
    bool TankNearlyEmpty() const;
    /// Litres per second.
    float CurrentFuelFlowRate() const;
    void Refill();
    void SetCurrentFuel(float fuel);
    void Drain();
    void DrainPercent(float percent);

    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    ComponentType Type() const override { return ComponentType::FuelSystem; }
    bool IsUnderStress() const override { return false; }

private:
    float currentFuel = 0;
};

} // namespace Source::Aircrafts
