#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Vec2.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"

#include <cstdint>
#include <vector>

namespace Source::Data {

/// The flight limits the hub carries and the screens and rules read.
struct AircraftFlightLimits {
    float maximumAirSpeed = 0;           ///< m/s, the top speed
    float overSpeedAirSpeed = 0;         ///< m/s, the warning band starts
    float criticalAirSpeed = 0;          ///< m/s, the airframe's limit
    float waterLandingAirSpeed = 35;     ///< m/s, the fastest survivable ditching
    float maxVerticalSpeed = 0;          ///< m/s, the normal climb limit
    float criticalVerticalSpeed = 0;     ///< m/s
    float maximumAltitude = 0;           ///< m (world y), the engine loses power above it
    float optimalLandingVelocity = 0;    ///< m/s of sink, a gentle touch-down
    float criticalLandingVelocity = 0;   ///< m/s of sink, a crash from here on
    float waterLandingVelocity = 1.3f;   ///< m/s of sink, the hardest survivable ditching
    float criticalLandingAngle = 0.15f;  ///< the sine of the nose's pitch a touch-down survives
    std::int32_t engineThrustRpm = 3300; ///< rpm from which the thrust turns the velocity towards the nose
    float flipFuelPenaltyPercent = 7;    ///< % of the tank a turn-around costs
    float landingApproachDistance = 600; ///< m before the runway the approach starts (at least 50)
    float landingApproachAngle = 40;     ///< degrees off the runway's bearing the landing autopilot accepts
    float landingApproachAltitude = 200; ///< m, the highest the landing autopilot takes over
};

/// The rigid body and its brakes. Friction is the wheels' own (they slide; the runway's friction combines).
struct AircraftBodyTuning {
    float mass = 1000;           ///< kg
    float gravityScale = 1;      ///< times gravity
    float linearDrag = 0;        ///< per second
    float angularDrag = 2;       ///< per second
    Engine::Vec2 centerOfMass{}; ///< m from the origin (the bottom of the wheels)
    float wheelFriction = 0.02f; ///< friction coefficient, rolling
    float brakeFriction = 0.6f;  ///< friction coefficient, braked
};

/// The pawn's force factors.
struct AircraftControllerTuning {
    float pitchingImpulse = 10;       ///< N·m of torque at full yoke and full-lift speed
    float pitchInertia = 1993.473f;   ///< kg·m², the body's rotational inertia (none set when 0 or less)
    float windEffector = 1000;        ///< N per unit of wind and of turbulence push
    float velocityCorrection = 0.15f; ///< share of the velocity turned towards the nose per step, full power and lift
    float noseDiveFactor = 0.015f;    ///< share of the dive angle the nose turns by per step, without power or lift
    float waterDrag = 35;             ///< per second, in water
};

struct AircraftWingsTuning {
    float maxLift = 7500;                           ///< N, full lift
    float maxWingDrag = 0;                          ///< N, at a full stall
    Engine::AnimationCurve wingDragActivationCurve; ///< the nose's sine to 0..1 of the wing drag
    Engine::AnimationCurve liftCurve;               ///< 0..1 along the lift speeds to 0..1 of the lift
    Engine::AnimationCurve wingStallCurve;          ///< the nose's absolute sine to the lift lost
    float wingLiftMinSpeed = 0;                     ///< m/s, lift starts
    float wingLiftBufferZoneSpeed = 0;              ///< m/s, the stall warning's speed
    float wingLiftMaxSpeed = 0;                     ///< m/s, full lift and full pitch authority
};

struct AircraftFlapsTuning {
    float minStageLift = 0;             ///< N of lift added at stage 0
    float maxStageLift = 0;             ///< N of lift added at the last stage
    float minDrag = 0;                  ///< N
    float maxDrag = 1500;               ///< N
    std::int32_t flapStages = 1;        ///< stages after the retracted one; at least 1 (the tuning refuses less)
    float flapMovementSpeed = 1;        ///< per second: the share of the way left the flaps move
    Engine::AnimationCurve upliftCurve; ///< the flaps' position 0..1 to 0..1 of the added lift
    Engine::AnimationCurve dragCurve;   ///< the flaps' position 0..1 to 0..1 of the drag
    float dragActivationThreshold = 8;  ///< m/s, no flap drag below it
    float stressSpeed = 0;              ///< m/s, lowered flaps are stressed above it
};

struct AircraftEngineTuning {
    std::int32_t idleRpm = 1000;             ///< rpm
    std::int32_t maxRpm = 8000;              ///< rpm, the top of the thrust curve
    std::int32_t redLineRpm = 6500;          ///< rpm, the throttle's top
    float failureRpmPenalty = 0.5f;          ///< share of the target a failed engine reaches
    float rpmInertia = 350;                  ///< rpm per second the engine spools at
    float maxThrust = 0;                     ///< N
    Engine::AnimationCurve rpmToForceCurve;  ///< 0..1 from idle to max rpm to 0..1 of the thrust
    Engine::AnimationCurve rpmStallingCurve; ///< the nose's sine to a share of `stallingRpm` added to the rpm
    std::int32_t stallingRpm = 1000;         ///< rpm
};

/// The tank's size is `fuelCapacity` of the template, beside the other limits.
struct AircraftFuelTuning {
    float maxFuelFlowRate = 40; ///< litres per minute at full activation
    float leakDrainRate = 80;   ///< litres per minute a failed system loses
    /// The mean of the two impacts to 0..1 of the full flow.
    Engine::AnimationCurve fuelFlowActivation = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// rpm over max rpm to its impact.
    Engine::AnimationCurve rpmImpactFunction = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// Air speed over the maximum air speed to its impact.
    Engine::AnimationCurve engineLoadImpactFunction = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

struct AircraftAutopilotTuning {
    float maximumTorque = 1;        ///< 0..1, the largest steer, in pitch-impulse shares
    float maximumVerticalSpeed = 2; ///< m/s of error that earns the full steer
    /// 0..1 of the error to 0..1 of the steer.
    Engine::AnimationCurve effectCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

/// How the cockpit's yoke maps its travel (−1..1) to the pitch input.
struct AircraftControlsTuning {
    Engine::AnimationCurve yokeResponse = Engine::AnimationCurve::Linear(-1, -1, 1, 1);
};

struct AircraftTurbulenceTuning {
    float windReleaseTime = 3; ///< seconds
    float windPickupTime = 1;  ///< seconds
};

struct AircraftTrackerTuning {
    float terrainScanDistance = 1000;       ///< m ahead the terrain warning looks
    float maxAltitudeApproachingDelta = 30; ///< m below the maximum altitude the warning starts
};

/// A retractable gear (geometry's `retractableGear`): how long a full movement takes and when the lowered gear
/// is stressed. The legs' poses come from the geometry.
struct AircraftGearTuning {
    float gearMoveTime = 2;      ///< seconds for a full movement
    float stressInAirSpeed = 10; ///< m/s
    float stressAltitude = 80;   ///< m (world y)
    /// The movement's progress 0..1 to the legs' position 0..1.
    Engine::AnimationCurve movementCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// The movement's progress 0..1 to the legs' angle 0..1.
    Engine::AnimationCurve rotationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

/// One breakable part's share of the random failure and its stress time.
struct AircraftFailTuning {
    Source::Aircrafts::ComponentType component = Source::Aircrafts::ComponentType::Engine;
    float randomFailChance = 0;   ///< 0..1
    float maxTimeUnderStress = 0; ///< seconds
};

/// The random failure after take-off and the parts, in priority order.
struct AircraftDamageTuning {
    float randomFailureChance = 0;      ///< 0..1
    float minTimeUntilFailAttempt = 20; ///< seconds
    float maxTimeUntilFailAttempt = 90; ///< seconds
    std::vector<AircraftFailTuning> failConfigurations;
};

} // namespace Source::Data
