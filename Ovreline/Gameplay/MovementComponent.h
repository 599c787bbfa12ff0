#pragma once

#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Core/Vec3.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Ovreline::Gameplay {

class Pawn;

/// Gathers the movement and rotation input a pawn receives during a tick and applies it once per tick, as each
/// subclass defines (InternalApplyInput). Its tick is switched with the input: EnableInput and DisableInput.
/// A pawn takes its first movement component at begin-play and its player controller forwards input to it.
class MovementComponent : public Core::Components::ActorComponent {
public:
    /// Set by the template builder that adds the component: input is dropped and nothing applied while
    /// `ignoreMovementInput`; `ignoreRollRotation` keeps the current roll when the control rotation is built.
    bool ignoreMovementInput = false;
    bool ignoreRollRotation = false;

    /// The owner when it is a pawn; empty otherwise.
    Engine::Ref<Gameplay::Pawn> Pawn() const;
    /// Accepts input and switches the tick on.
    void EnableInput();
    /// Drops input and switches the tick off.
    void DisableInput();

    /// Adds to the movement gathered since the last application (dropped while input is ignored).
    virtual void AddMovementInput(float x, float y, float z);
    /// Adds to the rotation gathered: pitch x, yaw y, roll z, degrees (dropped while input is ignored).
    virtual void AddRotationInput(float x, float y, float z);

    /// Applies the gathered input unless input is ignored.
    void ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) override;

    Engine::Vec3 FrameMovement() const { return frameMovement; }
    Engine::Vec3 FrameRotation() const { return frameRotation; }
    Engine::Quaternion ControlRotation() const { return controlRotation; }

protected:
    bool IgnoreMovementInput() const { return ignoreMovementInput; }
    virtual void InternalApplyInput(float deltaTime, Ticking::TickGroup tickGroup) = 0;
    /// Clamps the pitch (x) and yaw (y) of `frameRotation` to the limits, then builds `controlRotation` as yaw
    /// about up, pitch about left and roll about forward, in that order.
    void UpdateControlRotation(Engine::Vec2 rotationLimitMax, Engine::Vec2 rotationLimitMin);
    /// The angle brought into (-180, 180], then clamped to [min, max]; degrees.
    static float ClampAngle(float angle, float min, float max);

    Engine::Vec3 frameMovement;
    Engine::Vec3 frameRotation;
    Engine::Quaternion controlRotation;
};

} // namespace Ovreline::Gameplay
