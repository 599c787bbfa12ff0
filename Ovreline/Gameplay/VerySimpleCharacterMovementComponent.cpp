/*
 * Walks a CharacterMover from the gathered input. An applied tick updates the vertical speed,
 * moves along the look direction and then vertically, clears the horizontal input and only then
 * rebuilds the look, so rotation input affects walking one tick later. The vertical speed stays in
 * frameMovement.y between ticks, where Jump overwrites it.
 */
#include "Ovreline/Gameplay/VerySimpleCharacterMovementComponent.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Gameplay/Pawn.h"

#include <algorithm>
#include <cmath>

namespace Ovreline::Gameplay {

void VerySimpleCharacterMovementComponent::BeginPlay() {
    MovementComponent::BeginPlay();
    controller = GetSceneObject().GetComponent<CharacterMover>();
    // Copied once, so a later change to movementSpeed takes effect at the next BeginCrouch or
    // EndCrouch.
    activeMovementSpeed = movementSpeed;
    if (!controller) {
        Engine::Log::Warning("VerySimpleCharacterMovementComponent on " + GetSceneObject().GetName() +
                             " has no CharacterMover on its object to walk with; add one. Its input is off.");
        DisableInput();
    }
}

void VerySimpleCharacterMovementComponent::Jump() {
    if (controller && controller->IsGrounded()) {
        frameMovement.y = std::sqrt(jumpHeight * 2 * gravity);
    }
}

void VerySimpleCharacterMovementComponent::BeginCrouch() {
    // Worked out from movementSpeed, not from the active speed, so repeated calls do not slow the
    // walker further; the defaults give 5 * 0.55 = 2.75.
    activeMovementSpeed = movementSpeed * walkingModifier;
}

void VerySimpleCharacterMovementComponent::EndCrouch() {
    activeMovementSpeed = movementSpeed;
}

void VerySimpleCharacterMovementComponent::AddRotationInput(float x, float y, float z) {
    if (!IgnoreMovementInput()) {
        // This call gets no delta of its own and uses the last applied one.
        frameRotation = frameRotation + Engine::Vec3(x, y, z) * (lookSensitivity * lastDeltaTime);
    }
}

void VerySimpleCharacterMovementComponent::InternalApplyInput(float deltaTime, Ticking::TickGroup tickGroup) {
    (void)tickGroup;
    if (!controller) {
        return;
    }
    using Engine::Vec3;
    frameMovement.y = std::max(frameMovement.y - 2 * deltaTime * gravity, -gravity);

    // The directions of the rotation last given to the pawn.
    const Vec3 forward = controlRotation * Vec3(0, 0, 1);
    const Vec3 right = controlRotation * Vec3(1, 0, 0);
    Vec3 velocity = (forward * frameMovement.z + right * frameMovement.x) * activeMovementSpeed;
    // Full forward and sideways input together is about 1.41 times the speed; cutting it back
    // keeps diagonals no faster, while smaller input still walks slower.
    if (velocity.Magnitude() > activeMovementSpeed) {
        velocity = velocity.Normalized() * activeMovementSpeed;
    }
    controller->Move(velocity * deltaTime);
    controller->Move(Vec3(0, frameMovement.y * deltaTime, 0));
    frameMovement.x = 0;
    frameMovement.z = 0;

    // frameRotation is not cleared like the movement: it holds the running look angles, and
    // zeroing it would snap the look back.
    UpdateControlRotation(rotationLimitMax, rotationLimitMin);
    if (auto pawn = Pawn()) {
        pawn->SetControlRotation(controlRotation.EulerAngles().z);
    }
    lastDeltaTime = deltaTime;
}

} // namespace Ovreline::Gameplay
