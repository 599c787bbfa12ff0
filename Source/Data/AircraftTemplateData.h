#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Source::Data {

/// The rigid body and its brakes. Friction is the wheels' own (they slide; the runway's friction combines).
struct AircraftBodyTuning {
    float mass = 1000;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 2;
    Engine::Vec2 centerOfMass{};
    float wheelFriction = 0.02f;
    float brakeFriction = 0.6f;
};

/// The pawn's force factors.
struct AircraftControllerTuning {
    float pitchingImpulse = 10;
    float pitchInertia = 1993.473f;
    float windEffector = 1000;
    float velocityCorrection = 0.15f;
    float noseDiveFactor = 0.015f;
    float waterDrag = 35;
};

struct AircraftWingsTuning {
    float maxLift = 7500;
    float maxWingDrag = 0;
    Engine::AnimationCurve wingDragActivationCurve;
    Engine::AnimationCurve liftCurve;
    Engine::AnimationCurve wingStallCurve;
    float wingLiftMinSpeed = 0;
    float wingLiftBufferZoneSpeed = 0;
    float wingLiftMaxSpeed = 0;
};

struct AircraftFlapsTuning {
    float minStageLift = 0;
    float maxStageLift = 0;
    float minDrag = 0;
    float maxDrag = 1500;
    std::int32_t flapStages = 1;
    float flapMovementSpeed = 1;
    Engine::AnimationCurve upliftCurve;
    Engine::AnimationCurve dragCurve;
    float dragActivationThreshold = 8;
    float stressSpeed = 0;
};

struct AircraftEngineTuning {
    std::int32_t idleRpm = 1000;
    std::int32_t maxRpm = 8000;
    std::int32_t redLineRpm = 6500;
    float failureRpmPenalty = 0.5f;
    float rpmInertia = 350;
    float maxThrust = 0;
    Engine::AnimationCurve rpmToForceCurve;
    Engine::AnimationCurve rpmStallingCurve;
    std::int32_t stallingRpm = 1000;
};

/// The tank's size is `fuelCapacity` of the template, beside the other limits.
struct AircraftFuelTuning {
    float maxFuelFlowRate = 40;
    float leakDrainRate = 80;
    Engine::AnimationCurve fuelFlowActivation = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve rpmImpactFunction = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve engineLoadImpactFunction = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

struct AircraftAutopilotTuning {
    float maximumTorque = 1;
    float maximumVerticalSpeed = 2;
    Engine::AnimationCurve effectCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

/// How the cockpit's yoke maps its travel (−1..1) to the pitch input.
struct AircraftControlsTuning {
    Engine::AnimationCurve yokeResponse = Engine::AnimationCurve::Linear(-1, -1, 1, 1);
};

struct AircraftTurbulenceTuning {
    float windReleaseTime = 3;
    float windPickupTime = 1;
};

struct AircraftTrackerTuning {
    float terrainScanDistance = 1000;
    float maxAltitudeApproachingDelta = 30;
};

/// A retractable gear (geometry's `retractableGear`): how long a full movement takes and when the lowered gear
/// is stressed. The legs' poses come from the geometry.
struct AircraftGearTuning {
    float gearMoveTime = 2;
    float stressInAirSpeed = 10;
    float stressAltitude = 80;
    Engine::AnimationCurve movementCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve rotationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

/// One breakable part's share of the random failure and its stress time (seconds).
struct AircraftFailTuning {
    Source::Aircrafts::ComponentType component = Source::Aircrafts::ComponentType::Engine;
    float randomFailChance = 0;
    float maxTimeUnderStress = 0;
};

/// The random failure after take-off (a chance, a delay range in seconds) and the parts, in priority order.
struct AircraftDamageTuning {
    float randomFailureChance = 0;
    float minTimeUntilFailAttempt = 20;
    float maxTimeUntilFailAttempt = 90;
    std::vector<AircraftFailTuning> failConfigurations;
};

/// The aircraft's shape, in metres from its origin at the bottom of the wheels, nose to the right.
struct AircraftGeometry {
    std::string drawing;            ///< the side-view sprite of the airframe
    std::string livery = "#2E7DF6"; ///< the airline colour of tail and cheat line
    float drawingScale = 1;
    Engine::Vec2 drawingOffset{};
    /// Convex outlines of the body colliders ("Plane").
    std::vector<std::vector<Engine::Vec2>> hull;
    /// Wheels as (x, radius): each stands on y 0, its centre at y = radius; each has a gear leg.
    std::vector<Engine::Vec2> wheels;
    /// Where the gear legs meet the airframe, per wheel (y of the top of the leg).
    std::vector<float> gearLegTops;
    /// Propeller hubs (x, y) and their blade length, as (x, y) and `propellerSize`.
    std::vector<Engine::Vec2> propellers;
    float propellerSize = 1.6f;
    bool retractableGear = false;
};

/// The authored tuning of an aircraft's template: its flight limits at the top, then one group per module, so that
/// screens and rules read them without building the aircraft, and the template is built from them. Speeds in m/s,
/// altitude in world units (metres), fuel in litres, rpm in revolutions per minute.
class AircraftTemplateData : public Engine::DataAsset {
public:
    float maximumAirSpeed = 0;
    float overSpeedAirSpeed = 0;
    float criticalAirSpeed = 0;
    float waterLandingAirSpeed = 35;
    float maxVerticalSpeed = 0;
    float criticalVerticalSpeed = 0;
    float maximumAltitude = 0;
    float optimalLandingVelocity = 0;
    float criticalLandingVelocity = 0;
    float waterLandingVelocity = 1.3f;
    float criticalLandingAngle = 0.15f;
    std::int32_t engineThrustRpm = 3300;
    float flipFuelPenaltyPercent = 7;
    float landingApproachDistance = 600;
    float landingApproachAngle = 40;
    float landingApproachAltitude = 200;
    float fuelCapacity = 0; ///< the fuel system's configured capacity, before any level bonus

    AircraftBodyTuning body;
    AircraftControllerTuning controller;
    AircraftWingsTuning wings;
    AircraftFlapsTuning flaps;
    AircraftEngineTuning engine;
    AircraftFuelTuning fuel;
    AircraftAutopilotTuning autopilot;
    AircraftControlsTuning controls;
    AircraftTurbulenceTuning turbulence;
    AircraftTrackerTuning tracker;
    AircraftGearTuning gear;
    AircraftDamageTuning damage;
    AircraftGeometry geometry;

    /// Throws DataError for values the flight cannot work with: no flap stage, an empty tank, a body without mass.
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Data
