#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Gameplay/CharacterMover.h"
#include "Ovreline/Gameplay/MovementComponent.h"

namespace Ovreline::Gameplay {

/// A first-person walker on a CharacterMover of its object: movement input x is sideways and z forward along
/// the control rotation, y is the vertical speed (gravity pulls it down to at most `gravity` m/s falling);
/// rotation input turns the look, clamped to the limits. The pawn takes the roll of the control rotation (the
/// scene turns objects only in its plane); the walker keeps the full rotation and walks along it.
class VerySimpleCharacterMovementComponent : public MovementComponent {
public:
    /// Set by the template builder that adds the component: metres per second, the speed factor while crouching, the
    /// factor on rotation input, the pitch (x) and yaw (y) limits in degrees, metres per second squared, metres.
    float movementSpeed = 5;
    float walkingModifier = 0.55f;
    float lookSensitivity = 1;
    Engine::Vec2 rotationLimitMin{-80, -360};
    Engine::Vec2 rotationLimitMax{80, 360};
    float gravity = 9.81f;
    float jumpHeight = 2;

    /// Finds the mover; without one it warns and switches its input off.
    void BeginPlay() override;
    /// Only on ground: the vertical speed that reaches `jumpHeight`.
    void Jump();
    void BeginCrouch();
    void EndCrouch();
    /// Scaled by `lookSensitivity` and the previous application's delta.
    void AddRotationInput(float x, float y, float z) override;

    float ActiveMovementSpeed() const { return activeMovementSpeed; }

protected:
    void InternalApplyInput(float deltaTime, Ticking::TickGroup tickGroup) override;

private:
    Engine::Ref<CharacterMover> controller;
    float activeMovementSpeed = 0;
    float lastDeltaTime = 0;
};

} // namespace Ovreline::Gameplay
