/*
 * Sums input between ticks and hands it to the subclass once per tick. The Add methods add to
 * frameMovement and frameRotation, and ProcessTick then calls InternalApplyInput, which can use
 * UpdateControlRotation to turn the gathered angles into controlRotation. Nothing here clears the
 * two sums, so the subclass decides what carries over into the next tick.
 */
#include "Ovreline/Gameplay/MovementComponent.h"

#include "Ovreline/Gameplay/Pawn.h"

#include <algorithm>
#include <cmath>

namespace Ovreline::Gameplay {

Engine::Ref<Gameplay::Pawn> MovementComponent::Pawn() const {
    return Owner().Cast<Gameplay::Pawn>();
}

void MovementComponent::EnableInput() {
    ignoreMovementInput = false;
    SetEnableTick(true);
}

void MovementComponent::DisableInput() {
    ignoreMovementInput = true;
    SetEnableTick(false);
}

void MovementComponent::AddMovementInput(float x, float y, float z) {
    if (!ignoreMovementInput) {
        frameMovement = frameMovement + Engine::Vec3(x, y, z);
    }
}

void MovementComponent::AddRotationInput(float x, float y, float z) {
    if (!ignoreMovementInput) {
        frameRotation = frameRotation + Engine::Vec3(x, y, z);
    }
}

void MovementComponent::ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (!ignoreMovementInput) {
        InternalApplyInput(deltaTime, tickGroup);
    }
}

float MovementComponent::ClampAngle(float angle, float min, float max) {
    // Taking off whole turns with floor also handles negative angles: -90 becomes 270 here and -90
    // again below, while 540 becomes 180 and stays there.
    angle -= 360.0f * std::floor(angle / 360.0f);
    angle = std::clamp(angle, 0.0f, 360.0f);
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
    return std::clamp(angle, min, max);
}

void MovementComponent::UpdateControlRotation(Engine::Vec2 rotationLimitMax, Engine::Vec2 rotationLimitMin) {
    using Engine::Quaternion;
    using Engine::Vec3;
    // The clamped angles are written back, so input beyond a limit is not stored up and turning
    // back responds at once.
    frameRotation.x = ClampAngle(frameRotation.x, rotationLimitMin.x, rotationLimitMax.x);
    frameRotation.y = ClampAngle(frameRotation.y, rotationLimitMin.y, rotationLimitMax.y);
    const Quaternion yaw = Quaternion::AngleAxis(frameRotation.y, Vec3(0, 1, 0));
    const Quaternion pitch = Quaternion::AngleAxis(frameRotation.x, Vec3(-1, 0, 0));
    // The kept roll must be read before controlRotation is replaced below.
    const float rollDegrees = ignoreRollRotation ? controlRotation.EulerAngles().z : frameRotation.z;
    const Quaternion roll = Quaternion::AngleAxis(rollDegrees, Vec3(0, 0, 1));
    controlRotation = yaw * pitch * roll;
}

} // namespace Ovreline::Gameplay
