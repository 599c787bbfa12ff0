/*
 * Moves the landing gear by sampling one progress value each frame and turning it into leg poses
 * through two tuning curves. GearDown and GearUp start the Move routine, which calls
 * MoveGearToPosition until the progress is done or gearIsMoving is cleared. The poses come from
 * the curves, but the wheels' collider follows the progress itself. FailComponent and
 * DestroyComponent don't touch the routine; they clear the flag, and it stops itself when it next
 * resumes.
 */
#include "Source/Aircrafts/LandingGearModule.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

void GearSetup::Lerp(float moveAlpha, float rotationAlpha) const {
    if (!gearTransform) {
        return;
    }
    // A curve value outside 0..1 can't push the leg past its poses: from y 0 up to y -2 down, 0.25
    // gives -0.5 and 1.3 gives -2.
    gearTransform->SetLocalPosition(upPosition + (downPosition - upPosition) * Clamp01(moveAlpha));
    gearTransform->SetLocalRotation(upAngle + (downAngle - upAngle) * Clamp01(rotationAlpha));
}

float LandingGearModule::GearPosition() const {
    return gearPosition.Sample();
}

void LandingGearModule::BeginPlay() {
    ActorComponent::BeginPlay();
    gearPosition = Ovreline::Tools::Interpolator(tuning.gearMoveTime);
    gearPosition.StartFade01(true);
    // Finishes the fade at once, so GearIsDown holds from the start.
    gearPosition.Force1();
    frontGearSetup.Lerp(1, 1);
    backGearSetup.Lerp(1, 1);
}

void LandingGearModule::GearDown() {
    if (integrity.Is(ComponentIntegrity::Operational)) {
        StartMovement(true);
    }
}

void LandingGearModule::GearUp() {
    if (integrity.Is(ComponentIntegrity::Operational)) {
        StartMovement(false);
    }
}

void LandingGearModule::StartMovement(bool down) {
    Ovreline::Tools::RoutineJobs::RestartJob(Move(::Engine::Ref<LandingGearModule>(*this), down), gearMovementRoutine);
}

::Engine::Routine LandingGearModule::Move(::Engine::Ref<LandingGearModule> self, bool down) {
    auto& progress = self->gearPosition;
    // A failure pauses the progress mid-way, so it has to run again before a new fade.
    if (progress.IsPaused()) {
        progress.Resume();
    }
    self->isMovingDown = down;
    if (down) {
        progress.StartFade01(false);
    } else {
        progress.StartFade10(false);
    }
    self->gearIsMoving = true;
    // `progress` refers into the module, which may be gone after a wait, so `self` must be tested
    // first.
    while (self && self->gearIsMoving && !progress.IsDone()) {
        const float t = progress.Sample();
        self->MoveGearToPosition(self->tuning.movementCurve.Evaluate(t), self->tuning.rotationCurve.Evaluate(t));
        co_await ::Engine::WaitForNextFrame{};
    }
    if (!self) {
        co_return;
    }
    if (!self->gearIsMoving) {
        // A failure caught the gear mid-way: it stays there.
        if (!progress.IsDone()) {
            progress.Pause();
        }
        co_return;
    }
    // The loop ends without posing the finished progress, so the end pose and the collider are set
    // here.
    const float end = progress.Sample();
    self->MoveGearToPosition(self->tuning.movementCurve.Evaluate(end), self->tuning.rotationCurve.Evaluate(end));
}

void LandingGearModule::GearDownImmediately() {
    Ovreline::Tools::RoutineJobs::StopJob(gearMovementRoutine);
    MoveGearToPosition(1, 1);
}

void LandingGearModule::MoveGearToPosition(float moveAlpha, float rotateAlpha) {
    frontGearSetup.Lerp(moveAlpha, rotateAlpha);
    backGearSetup.Lerp(moveAlpha, rotateAlpha);
    if (landingCollider) {
        landingCollider->SetEnabled(GearIsDown());
    }
}

bool LandingGearModule::IsUnderStress() const {
    return bcm && GearIsDown() && bcm->Altitude() > tuning.stressAltitude && bcm->AirSpeed() > tuning.stressInAirSpeed;
}

void LandingGearModule::FailComponent() {
    IIntegrityAwareComponent::FailComponent();
    // The routine sees this when it next resumes, and pauses the progress there.
    gearIsMoving = false;
}

void LandingGearModule::DestroyComponent() {
    IIntegrityAwareComponent::DestroyComponent();
    if (landingCollider) {
        landingCollider->SetEnabled(GearIsDown());
    }
    gearIsMoving = false;
}

} // namespace Source::Aircrafts
