#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Source::Environment {
class WindSim;
}
namespace Source::Aircrafts::Tracking {
class FlightTracker;
}
namespace Source::Combat {
class BoardCannon;
}

namespace Source::Aircrafts {

class Engine;
class FuelSystem;
class Wings;
class NonPhysicsSimulator;
class VehicleController;
class Autopilot;
namespace Landing {
class LandingAutoPilot;
}
class BodyDamageModule;
class LandingGearModule;
namespace Effects {
class EngineEffectsModule;
class SoundModule;
} // namespace Effects

/// The aircraft's hub, beside the pawn on the template's root: it reaches every module, carries the flight limits,
/// answers the speed, attitude, engine and fuel questions of everybody else, and is the one entry for the
/// controls. It does no per-tick work; every query is computed when asked. An aircraft without a gear module
/// has fixed gear: always down. The cannon is not part of this aircraft yet: the hub answers as an aircraft without
/// one.
class BodyControlModule : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<Engine> engine;
    ::Engine::Ref<Wings> wings;
    ::Engine::Ref<NonPhysicsSimulator> nonPhysicsSimulator;
    ::Engine::Ref<VehicleController> controller;
    ::Engine::Ref<::Engine::SceneObject> centerOfMass;
    ::Engine::Ref<::Engine::RigidBody> planeBody;
    ::Engine::Ref<::Engine::Collider> wheelCollider;
    ::Engine::Ref<BodyDamageModule> bodyDamageModule;
    ::Engine::Ref<Effects::EngineEffectsModule> engineEffectsModule;
    ::Engine::Ref<Effects::SoundModule> soundModule;
    /// Empty for fixed gear.
    ::Engine::Ref<LandingGearModule> gearModule;
    ::Engine::Ref<Autopilot> autoPilot;
    ::Engine::Ref<Landing::LandingAutoPilot> landingAutoPilot;
    Data::AircraftFlightLimits limits;

    // Motion. "Simulated": the rigid body is simulated and not kinematic; otherwise the speeds come from the
    // non-physics simulator.
    bool IsSimulated() const;
    ::Engine::RigidBody& Body() const { return *planeBody; }
    ::Engine::Vec2 BodyVelocity() const;
    /// Changes the rigid body's velocity only while simulated.
    void SetBodyVelocity(::Engine::Vec2 velocity);
    /// Never negative, whichever way the aircraft flies.
    float AirSpeed() const;
    float VerticalSpeed() const;
    /// +1 facing right (local scale x ≥ 0), else −1.
    int DirectionIndicator() const;
    bool DirectionIsRight() const { return DirectionIndicator() >= 0; }
    /// The unit nose direction.
    ::Engine::Vec2 BodyForward() const;
    ::Engine::Vec2 BodyBackward() const { return -BodyForward(); }
    float BodyForwardOrientation() const { return BodyForward().x; }
    /// The sine of the pitch, positive nose-up.
    float BodyUpOrientation() const { return BodyForward().y; }
    float AbsBodyUpOrientation() const;
    /// World y.
    float Altitude() const;
    float VehicleWeight() const;
    bool IsGrounded() const;
    bool BrakesEngaged() const;

    // Wings and flaps.
    float WingStall() const;
    float WingLift() const;
    float WingDragForce() const;
    float FlapLift() const;
    int FlapStage() const;
    int WingFlapsStages() const;
    float FlapStressSpeed() const;
    float MaxWingLiftSpeed() const;
    float MinWingLiftSpeed() const;
    float WingLiftBufferZoneSpeed() const;
    /// Not clamped.
    float WingLiftPercent() const;
    /// 0..1: how much pitch authority the air speed gives.
    float MaxWingLiftFraction() const;
    bool IsStalling() const;
    bool IsAtFlapSafeSpeed() const { return AirSpeed() <= FlapStressSpeed(); }

    // Engine and fuel.
    int EngineRpm() const;
    int EngineMaxRpm() const;
    int EngineIdleRpm() const;
    int EngineRedlineRpm() const;
    int EngineTargetRpm() const;
    float EngineThrustRpm() const { return static_cast<float>(limits.engineThrustRpm); }
    float CurrentEngineThrust() const;
    float MaxEngineThrust() const;
    float EngineStall() const;
    bool EngineRunning() const;
    float FuelFlowRate() const;
    float FuelCapacity() const;
    float FuelCapacityRaw() const;
    float Fuel() const;
    bool FuelCritical() const;
    bool EngineIsRedLining() const;
    bool EngineCritical() const;
    float EngineLoad() const;
    bool EngineLowLoad() const { return EngineLoad() <= 0.05f; }
    bool NoFuel() const { return Fuel() <= 0; }

    // Gear.
    /// A retractable gear (a gear module) is fitted.
    bool HasLandingGear() const;
    /// A retractable gear that counts as down now.
    bool CanLandWithLandingGear() const;
    const ::Engine::Ref<::Engine::Collider>& WheelCollider() const { return wheelCollider; }
    /// True without retractable gear and when it is down; with `considerGearMoving`, also while it moves down.
    bool GearIsDown(bool considerGearMoving) const;

    // Modules and limits.
    ::Engine::Ref<Engine> GetEngine() const { return engine; }
    ::Engine::Ref<FuelSystem> GetFuelSystem() const;
    ::Engine::Ref<Wings> GetWings() const { return wings; }
    ::Engine::Ref<VehicleController> GetVehicleController() const { return controller; }
    ::Engine::Ref<Tracking::FlightTracker> GetFlightTracker() const;
    ::Engine::Ref<Environment::WindSim> GetWindSim() const;
    ::Engine::Ref<Autopilot> GetAutoPilot() const { return autoPilot; }
    ::Engine::Ref<Landing::LandingAutoPilot> GetLandingAutoPilot() const { return landingAutoPilot; }
    /// The aircraft's board cannon, found at begin-play; empty for an aircraft without one.
    const ::Engine::Ref<Combat::BoardCannon>& BoardCannon() const { return boardCannon; }
    /// False without a landing autopilot.
    bool LandingAutoPilotEngaged() const;
    ::Engine::Ref<BodyDamageModule> GetDamage() const { return bodyDamageModule; }
    const ::Engine::Ref<Effects::EngineEffectsModule>& EngineEffects() const { return engineEffectsModule; }
    /// Empty for an aircraft without a sound board.
    const ::Engine::Ref<Effects::SoundModule>& Sounds() const { return soundModule; }
    ::Engine::Ref<LandingGearModule> GetLandingGear() const { return gearModule; }
    float MaximumAirSpeed() const { return limits.maximumAirSpeed; }
    float OverSpeedAirSpeed() const { return limits.overSpeedAirSpeed; }
    float CriticalAirSpeed() const { return limits.criticalAirSpeed; }
    float WaterLandingAirSpeed() const { return limits.waterLandingAirSpeed; }
    float MaxVerticalSpeed() const { return limits.maxVerticalSpeed; }
    float CriticalVerticalSpeed() const { return limits.criticalVerticalSpeed; }
    float MaxAltitude() const { return limits.maximumAltitude; }
    float OptimalLandingVelocity() const { return limits.optimalLandingVelocity; }
    float CriticalLandingVelocity() const { return limits.criticalLandingVelocity; }
    float WaterLandingVelocity() const { return limits.waterLandingVelocity; }
    /// A sine, returned unchanged.
    float CriticalLandingAngleRad() const { return limits.criticalLandingAngle; }
    float LandingApproachDistance() const { return limits.landingApproachDistance; }
    float LandingApproachAngle() const { return limits.landingApproachAngle; }
    float LandingApproachAltitude() const { return limits.landingApproachAltitude; }

    // Controls.
    /// The engine on, then the brakes released.
    void EngineOn();
    /// The engine off, then the brakes engaged when grounded.
    void EngineOff();
    void ChangeEngineRpm(int newRpm);
    /// The yoke, each frame: −1..1 of the pitch impulse, nose-up positive whichever way the aircraft faces.
    void ChangePitch(float percentOfPitchImpulse);
    void SetWingFlapStage(int stage);
    /// Lowers a retractable gear (nothing without one, or while it is failed or destroyed).
    void GearDown();
    /// Raises a retractable gear (nothing without one, or while it is failed or destroyed).
    void GearUp();
    /// Poses a retractable gear down at once, whatever its state; its down test follows its own progress.
    void GearDownImmediately();
    void EngageBrakes();
    void ForceEngageBrakes();
    void ReleaseBrakes();
    /// Turns the aircraft to face the other way in 0.2 s, for a share of the tank; refused on the ground.
    void FlipAircraft();
    bool IsFlipping() const { return isFlipping; }
    float ApproximateRpm(float airSpeed) const;

    void BeginPlay() override;

private:
    ::Engine::Routine AnimateFlip();
    ::Engine::Routine EngageBrakesLater();
    void FindBoardCannon();

    bool isFlipping = false;
    ::Engine::Ref<Combat::BoardCannon> boardCannon;
};

} // namespace Source::Aircrafts
