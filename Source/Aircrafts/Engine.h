#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Source::Aircrafts {

class BodyControlModule;
class FuelSystem;

/// Follows a target rpm at a fixed rate (inertia), turns rpm into thrust through a curve, and loses power when
/// failed, destroyed, dry or above the maximum altitude. It stays switched on when it loses power.
class Engine : public Ovreline::Core::Components::ActorComponent, public IIntegrityAwareComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    ::Engine::Ref<Aircrafts::FuelSystem> fuelSystem; ///< the one on the same object when unset
    Data::AircraftEngineTuning tuning;

    /// The smoothed rpm plus the attitude offset, whole revolutions.
    int CurrentRpm() const;
    float EngineRpmStalling() const;
    float CurrentThrust() const;
    bool IsRedLining() const { return CurrentRpm() - tuning.redLineRpm > 10; }
    bool FuelCritical() const;
    bool NoFuel() const;
    float Fuel() const;
    float FuelCapacity() const;
    float FuelCapacityRaw() const;
    float FuelFlowRate() const;
    int MaxRpm() const { return tuning.maxRpm; }
    int RedlineRpm() const { return tuning.redLineRpm; }
    int IdleRpm() const { return tuning.idleRpm; }
    float MaxThrust() const { return tuning.maxThrust; }
    const ::Engine::Ref<Aircrafts::FuelSystem>& GetFuelSystem() const { return fuelSystem; }
    bool EngineIsOn() const { return engineIsOn; }
    int TargetRpm() const { return targetRpm; }
    /// The smoothed rpm without the attitude offset.
    float SmoothedRpm() const { return currentRpm; }

    void EngineOn();
    void EngineOff();
    /// While on: the target, clamped to idle..red line.
    void ChangeRpm(int value);
    float ApproximateRpm(float airSpeed, float maxSpeed) const;

    /// One physics step of the rpm towards its target; the aircraft's step runs it before the thrust is applied.
    void Step(float deltaTime);
    void BeginPlay() override;

    ComponentType Type() const override { return ComponentType::Engine; }
    bool IsUnderStress() const override { return IsRedLining(); }

private:
    float currentRpm = 0;
    bool engineIsOn = false;
    int targetRpm = 0;
};

} // namespace Source::Aircrafts
