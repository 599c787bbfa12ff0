#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Source::Aircrafts {

class BodyControlModule;

/// Staged flaps that add lift and drag. The position moves towards the stage asked for in the aircraft's physics
/// steps while the component is enabled, and snaps to it once close.
class WingFlaps : public Ovreline::Core::Components::ActorComponent, public IIntegrityAwareComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    Data::AircraftFlapsTuning tuning;

    int CurrentFlapStage() const;
    int MaxFlapStages() const { return tuning.flapStages; }
    float Uplift() const;
    float FlapDragForce() const;
    float StressSpeed() const { return tuning.stressSpeed; }
    float CurrentFlapAlpha() const { return currentFlapAlpha; }
    float TargetFlapAlpha() const { return targetFlapAlpha; }
    void StageUp();
    void StageDown();
    void SetStage(int stage);

    ComponentType Type() const override { return ComponentType::Flaps; }
    void FailComponent() override;
    void DestroyComponent() override;
    bool IsUnderStress() const override;

    /// One physics step of the position towards the stage asked for; nothing once in place (disabled).
    void Step(float deltaTime);

    void OnCreated() override;

private:
    void Aim(float alpha);

    float currentFlapAlpha = 0;
    float targetFlapAlpha = 0;
};

} // namespace Source::Aircrafts
