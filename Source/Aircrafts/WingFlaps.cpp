/*
 * Moves a flap position between 0 and 1 towards a target and turns it into lift, drag and a whole
 * stage number. Stage requests pass through Aim, which stores the target and enables the
 * component; Step then eases the position and disables the component on arrival. Failure stops the
 * movement where it stands, while destruction also returns both values to 0.
 */
#include "Source/Aircrafts/WingFlaps.h"

#include "Engine/Core/MathTools.h"
#include "Source/Aircrafts/BodyControlModule.h"

#include <cmath>

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

int WingFlaps::CurrentFlapStage() const {
    // The floor reports completed stages only: with 4 stages, 0.7 gives 2.8 and so stage 2.
    return static_cast<int>(std::floor(Clamp01(currentFlapAlpha) * static_cast<float>(tuning.flapStages)));
}

float WingFlaps::Uplift() const {
    return Lerp(tuning.minStageLift, tuning.maxStageLift, tuning.upliftCurve.Evaluate(currentFlapAlpha));
}

float WingFlaps::FlapDragForce() const {
    if (bcm->AirSpeed() < tuning.dragActivationThreshold) {
        return 0;
    }
    return Lerp(tuning.minDrag, tuning.maxDrag, tuning.dragCurve.Evaluate(currentFlapAlpha));
}

void WingFlaps::StageUp() {
    // Counts from the target, not the moving position, so two quick calls from 0 with 4 stages aim
    // at 0.5.
    Aim(targetFlapAlpha + 1.0f / static_cast<float>(tuning.flapStages));
}

void WingFlaps::StageDown() {
    Aim(targetFlapAlpha - 1.0f / static_cast<float>(tuning.flapStages));
}

void WingFlaps::SetStage(int stage) {
    Aim(static_cast<float>(stage) / static_cast<float>(tuning.flapStages));
}

void WingFlaps::Aim(float alpha) {
    if (!integrity.Is(ComponentIntegrity::Operational)) {
        return;
    }
    targetFlapAlpha = Clamp01(alpha);
    SetEnabled(true);
}

void WingFlaps::Step(float deltaTime) {
    if (!IsEnabled()) {
        return;
    }
    currentFlapAlpha += (targetFlapAlpha - currentFlapAlpha) * Clamp01(tuning.flapMovementSpeed * deltaTime);
    // Easing only approaches the target, so it snaps within a quarter of a stage (0.0625 with 4
    // stages).
    if (std::abs(currentFlapAlpha - targetFlapAlpha) < 0.25f / static_cast<float>(tuning.flapStages)) {
        currentFlapAlpha = targetFlapAlpha;
        SetEnabled(false);
    }
}

void WingFlaps::OnCreated() {
    ActorComponent::OnCreated();
    currentFlapAlpha = 0;
    targetFlapAlpha = 0;
}

bool WingFlaps::IsUnderStress() const {
    return bcm->AirSpeed() > tuning.stressSpeed && CurrentFlapStage() > 0;
}

void WingFlaps::FailComponent() {
    IIntegrityAwareComponent::FailComponent();
    SetEnabled(false);
}

void WingFlaps::DestroyComponent() {
    IIntegrityAwareComponent::DestroyComponent();
    currentFlapAlpha = 0;
    targetFlapAlpha = 0;
    SetEnabled(false);
}

} // namespace Source::Aircrafts
