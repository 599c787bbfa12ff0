#include "Source/Aircrafts/WingFlaps.h"

#include "Engine/Core/MathTools.h"
#include "Source/Aircrafts/BodyControlModule.h"

#include <cmath>

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

int WingFlaps::CurrentFlapStage() const {
    return static_cast<int>(std::floor(Clamp01(currentFlapAlpha) * static_cast<float>(flapStages)));
}

float WingFlaps::Uplift() const {
    return Lerp(minStageLift, maxStageLift, upliftCurve.Evaluate(currentFlapAlpha));
}

float WingFlaps::FlapDragForce() const {
    if (bcm->AirSpeed() < dragActivationThreshold) {
        return 0;
    }
    return Lerp(minDrag, maxDrag, dragCurve.Evaluate(currentFlapAlpha));
}

void WingFlaps::StageUp() {
    Aim(targetFlapAlpha + 1.0f / static_cast<float>(flapStages));
}

void WingFlaps::StageDown() {
    Aim(targetFlapAlpha - 1.0f / static_cast<float>(flapStages));
}

void WingFlaps::SetStage(int stage) {
    Aim(static_cast<float>(stage) / static_cast<float>(flapStages));
}

void WingFlaps::Aim(float alpha) {
    if (state != ComponentIntegrity::Operational) {
        return;
    }
    targetFlapAlpha = Clamp01(alpha);
    SetEnabled(true);
}

void WingFlaps::Step(float deltaTime) {
    if (!IsEnabled()) {
        return;
    }
    currentFlapAlpha += (targetFlapAlpha - currentFlapAlpha) * Clamp01(flapMovementSpeed * deltaTime);
    if (std::abs(currentFlapAlpha - targetFlapAlpha) < 0.25f / static_cast<float>(flapStages)) {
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
    return bcm->AirSpeed() > stressSpeed && CurrentFlapStage() > 0;
}

void WingFlaps::RepairComponent() {
    state = ComponentIntegrity::Operational;
    quality = 1;
}

void WingFlaps::FailComponent() {
    state = ComponentIntegrity::Failed;
    quality = 0.45f;
    SetEnabled(false);
}

void WingFlaps::DestroyComponent() {
    quality = 0;
    currentFlapAlpha = 0;
    targetFlapAlpha = 0;
    SetEnabled(false);
    state = ComponentIntegrity::Destroyed;
}

} // namespace Source::Aircrafts
