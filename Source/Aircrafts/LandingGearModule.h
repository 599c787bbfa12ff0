#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Physics/Collider.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Engine {
class SceneObject;
}

namespace Source::Aircrafts {

class BodyControlModule;

/// One gear leg's two poses, local to the aircraft. Angles in degrees about the view axis.
struct GearSetup {
    ::Engine::Vec2 upPosition;
    ::Engine::Vec2 downPosition;
    float upAngle = 0;
    float downAngle = 0;
    ::Engine::Ref<::Engine::SceneObject> gearTransform;

    /// Poses the leg: position blended by clamp01(moveAlpha), angle by clamp01(rotationAlpha), up to down.
    void Lerp(float moveAlpha, float rotationAlpha) const;
};

/// The retractable landing gear: two legs moved between their up and down poses over the tuning's move time, and the
/// wheels' collider, on only while the gear counts as down (progress from 0.75 up). Commands come through the
/// hub (cockpit lever, landing autopilot, shooter mode); a failed or destroyed gear ignores them and stays where
/// it was caught. Every aircraft starts with its gear down.
class LandingGearModule : public Ovreline::Core::Components::ActorComponent, public IIntegrityAwareComponent {
public:
    static constexpr float DownProgress = 0.75f;

    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    Data::AircraftGearTuning tuning;
    GearSetup frontGearSetup;
    GearSetup backGearSetup;
    ::Engine::Ref<::Engine::Collider> landingCollider;

    /// The progress now, 0 up to 1 down; it runs on with the game clock between frames.
    float GearPosition() const;
    bool GearIsDown() const { return GearPosition() >= DownProgress; }
    bool GearIsMoving() const { return gearIsMoving; }
    bool GearIsMovingDown() const { return gearIsMoving && isMovingDown; }
    /// While operational: moves toward down from wherever the gear is.
    void GearDown();
    /// While operational: moves toward up from wherever the gear is.
    void GearUp();
    /// Stops the movement routine and poses both legs down, whatever the integrity. The progress itself runs on,
    /// so the wheels' collider follows it, not the pose.
    void GearDownImmediately();
    /// Poses both legs, then switches the wheels' collider after GearIsDown.
    void MoveGearToPosition(float moveAlpha, float rotateAlpha);

    ComponentType Type() const override { return ComponentType::LandingGear; }
    void FailComponent() override;
    void DestroyComponent() override;
    bool IsUnderStress() const override;

    void BeginPlay() override;

private:
    void StartMovement(bool down);
    static ::Engine::Routine Move(::Engine::Ref<LandingGearModule> self, bool down);

    // Sampling remembers the value; the queries that read it stay const.
    mutable Ovreline::Tools::Interpolator gearPosition{0};
    bool gearIsMoving = false;
    bool isMovingDown = false;
    ::Engine::RoutineHandle gearMovementRoutine;
};

} // namespace Source::Aircrafts
