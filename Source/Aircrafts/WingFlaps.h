#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"

#include <cstdint>

namespace Source::Aircrafts {

class BodyControlModule;

/// Staged flaps that add lift and drag. The position moves towards the stage asked for in the aircraft's physics
/// steps while the component is enabled, and snaps to it once close.
class WingFlaps : public Ovreline::Core::Components::ActorComponent, public IIntegrityAwareComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    float minStageLift = 0;
    float maxStageLift = 0;
    float minDrag = 0;
    float maxDrag = 1500;
    std::int32_t flapStages = 1; ///< at least 1 (the tuning refuses less)
    float flapMovementSpeed = 1;
    ::Engine::AnimationCurve upliftCurve;
    ::Engine::AnimationCurve dragCurve;
    float dragActivationThreshold = 8;
    float stressSpeed = 0;

    int CurrentFlapStage() const;
    int MaxFlapStages() const { return flapStages; }
    float Uplift() const;
    float FlapDragForce() const;
    float StressSpeed() const { return stressSpeed; }
    float CurrentFlapAlpha() const { return currentFlapAlpha; }
    float TargetFlapAlpha() const { return targetFlapAlpha; }
    void StageUp();
    void StageDown();
    void SetStage(int stage);

    ComponentIntegrity CurrentState() const override { return state; }
    ComponentType Type() const override { return ComponentType::Flaps; }
    float Quality() const override { return quality; }
    void RepairComponent() override;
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
    ComponentIntegrity state = ComponentIntegrity::Operational;
    float quality = 0;
};

} // namespace Source::Aircrafts
