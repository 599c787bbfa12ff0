/*
 * Gathers the state of an aircraft's modules behind one set of queries and passes control inputs
 * on to them. Speeds come from the rigid body while it is simulated and from the non-physics
 * simulator otherwise, so callers need not know which one is flying. Wings, engine and controller
 * must be bound before their queries and controls are used, while gear, flaps, tracker and landing
 * autopilot may be absent and then give neutral answers. Two routines run over time: the flip, and
 * the brakes set shortly after begin-play.
 */
#include "Source/Aircrafts/BodyControlModule.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Aircrafts/Autopilot.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/ControlLightAssembly.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Aircrafts/NonPhysicsSimulator.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Environment/WindSim.h"

#include <cmath>

namespace Source::Aircrafts {

using ::Engine::Vec2;
using namespace ::Engine::MathTools;

// Decides where the speed queries read from. A kinematic body counts as not simulated even when
// its own flag says otherwise.
bool BodyControlModule::IsSimulated() const {
    return planeBody && planeBody->IsSimulated() && planeBody->Body().Type() != ::Engine::BodyType::Kinematic;
}

Vec2 BodyControlModule::BodyVelocity() const {
    if (IsSimulated()) {
        return planeBody->Body().Velocity();
    }
    return {AirSpeed(), VerticalSpeed()};
}

// Without a simulated body the request is dropped; the non-physics simulator is not told of it.
void BodyControlModule::SetBodyVelocity(Vec2 velocity) {
    if (IsSimulated()) {
        planeBody->Body().SetVelocity(velocity);
    }
}

float BodyControlModule::AirSpeed() const {
    if (IsSimulated()) {
        return std::abs(planeBody->Body().Velocity().x);
    }
    return nonPhysicsSimulator ? std::abs(nonPhysicsSimulator->AirSpeed()) : 0.0f;
}

float BodyControlModule::VerticalSpeed() const {
    if (IsSimulated()) {
        return planeBody->Body().Velocity().y;
    }
    return nonPhysicsSimulator ? nonPhysicsSimulator->VerticalSpeed() : 0.0f;
}

// During a flip the x scale runs through zero, so the sign changes partway through the turn and
// not at its end.
int BodyControlModule::DirectionIndicator() const {
    return GetSceneObject().GetLocalScale().x >= 0 ? 1 : -1;
}

Vec2 BodyControlModule::BodyForward() const {
    // The object's right axis by its rotation alone (a mirrored object keeps its rotation), turned by the facing.
    constexpr float DegreesToRadians = 0.017453292f;
    // A nose-up aircraft facing left has a negative rotation: at -30 degrees the axis is (0.87,
    // -0.5), and the facing of -1 turns it into (-0.87, 0.5). Without that factor the pitch sign
    // would be wrong for each left-facing aircraft.
    const float radians = GetSceneObject().GetRotation() * DegreesToRadians;
    return Vec2(std::cos(radians), std::sin(radians)) * static_cast<float>(DirectionIndicator());
}

float BodyControlModule::AbsBodyUpOrientation() const {
    return std::abs(BodyUpOrientation());
}

float BodyControlModule::Altitude() const {
    return GetSceneObject().GetPosition().y;
}

float BodyControlModule::VehicleWeight() const {
    return planeBody ? planeBody->Body().Mass() : 0.0f;
}

// With no controller bound the aircraft counts as airborne.
bool BodyControlModule::IsGrounded() const {
    return controller && controller->IsGrounded();
}

bool BodyControlModule::BrakesEngaged() const {
    return controller && controller->BrakesEngaged();
}

float BodyControlModule::WingStall() const {
    return wings->WingStall();
}
float BodyControlModule::WingLift() const {
    return wings->WingLift();
}
float BodyControlModule::WingDragForce() const {
    return wings->WingDragForce();
}
float BodyControlModule::FlapLift() const {
    return wings->Flaps() ? wings->Flaps()->Uplift() : 0.0f;
}
int BodyControlModule::FlapStage() const {
    return wings->Flaps() ? wings->Flaps()->CurrentFlapStage() : 0;
}
int BodyControlModule::WingFlapsStages() const {
    return wings->Flaps() ? wings->Flaps()->MaxFlapStages() : 0;
}
float BodyControlModule::FlapStressSpeed() const {
    return wings->WingFlapStressSpeed();
}
float BodyControlModule::MaxWingLiftSpeed() const {
    return wings->WingLiftMaxSpeed();
}
float BodyControlModule::MinWingLiftSpeed() const {
    return wings->WingLiftMinSpeed();
}
float BodyControlModule::WingLiftBufferZoneSpeed() const {
    return wings->WingLiftBufferZoneSpeed();
}

// A fraction despite the name: a lift of 30 out of a maximum of 50 gives 0.6.
float BodyControlModule::WingLiftPercent() const {
    return wings->WingLift() / wings->MaxWingLift();
}

// With a top lift speed of 80, an air speed of 40 gives 0.5 and anything from 80 up gives 1. A top
// speed of zero gives 0 instead of a division by zero.
float BodyControlModule::MaxWingLiftFraction() const {
    const float top = wings->WingLiftMaxSpeed();
    return top == 0 ? 0.0f : Clamp01(AirSpeed() / top);
}

// A parked aircraft has little lift and would otherwise read as stalling, hence the ground test.
// The limit is strict: a lift fraction of exactly 0.6 is not a stall.
bool BodyControlModule::IsStalling() const {
    return !IsGrounded() && IsSimulated() && WingLiftPercent() < 0.6f;
}

int BodyControlModule::EngineRpm() const {
    return engine->CurrentRpm();
}
int BodyControlModule::EngineMaxRpm() const {
    return engine->MaxRpm();
}
int BodyControlModule::EngineIdleRpm() const {
    return engine->IdleRpm();
}
int BodyControlModule::EngineRedlineRpm() const {
    return engine->RedlineRpm();
}
int BodyControlModule::EngineTargetRpm() const {
    return engine->TargetRpm();
}
float BodyControlModule::CurrentEngineThrust() const {
    return engine->CurrentThrust();
}
float BodyControlModule::MaxEngineThrust() const {
    return engine->MaxThrust();
}
float BodyControlModule::EngineStall() const {
    return engine->EngineRpmStalling();
}
bool BodyControlModule::EngineRunning() const {
    return engine->EngineIsOn();
}
float BodyControlModule::FuelFlowRate() const {
    return engine->FuelFlowRate();
}
float BodyControlModule::FuelCapacity() const {
    return engine->FuelCapacity();
}
float BodyControlModule::FuelCapacityRaw() const {
    return engine->FuelCapacityRaw();
}
float BodyControlModule::Fuel() const {
    return engine->Fuel();
}
bool BodyControlModule::FuelCritical() const {
    return engine->FuelCritical();
}
// The margin keeps small overshoots from counting: with a redline of 2500, 2510 is still fine and
// 2511 is redlining.
bool BodyControlModule::EngineIsRedLining() const {
    return engine->CurrentRpm() - engine->RedlineRpm() > 10;
}
bool BodyControlModule::EngineCritical() const {
    return EngineIsRedLining() || engine->FuelCritical();
}
// An engine with no maximum thrust reports zero load, which EngineLowLoad then counts as low.
float BodyControlModule::EngineLoad() const {
    return engine->MaxThrust() == 0 ? 0.0f : engine->CurrentThrust() / engine->MaxThrust();
}

bool BodyControlModule::HasLandingGear() const {
    return static_cast<bool>(gearModule);
}

// Differs from GearIsDown for fixed gear: this answers false there, GearIsDown true.
bool BodyControlModule::CanLandWithLandingGear() const {
    return gearModule && gearModule->GearIsDown();
}

bool BodyControlModule::GearIsDown(bool considerGearMoving) const {
    if (!gearModule || gearModule->GearIsDown()) {
        return true;
    }
    return considerGearMoving && gearModule->GearIsMovingDown();
}

void BodyControlModule::GearDown() {
    if (gearModule) {
        gearModule->GearDown();
    }
}

void BodyControlModule::GearUp() {
    if (gearModule) {
        gearModule->GearUp();
    }
}

void BodyControlModule::GearDownImmediately() {
    if (gearModule) {
        gearModule->GearDownImmediately();
    }
}

bool BodyControlModule::LandingAutoPilotEngaged() const {
    return landingAutoPilot && landingAutoPilot->IsEngaged();
}

::Engine::Ref<FuelSystem> BodyControlModule::GetFuelSystem() const {
    // An empty result is a normal answer here; FlipAircraft tests it and then turns without
    // draining fuel.
    return engine ? engine->GetFuelSystem() : ::Engine::Ref<FuelSystem>();
}

::Engine::Ref<Tracking::FlightTracker> BodyControlModule::GetFlightTracker() const {
    return controller ? controller->FlightTracker() : ::Engine::Ref<Tracking::FlightTracker>();
}

::Engine::Ref<Environment::WindSim> BodyControlModule::GetWindSim() const {
    return controller ? controller->WindSim() : ::Engine::Ref<Environment::WindSim>();
}

void BodyControlModule::EngineOn() {
    engine->EngineOn();
    controller->ReleaseBrakes();
}

void BodyControlModule::EngineOff() {
    engine->EngineOff();
    controller->EngageBrakes();
}

void BodyControlModule::ChangeEngineRpm(int newRpm) {
    engine->ChangeRpm(newRpm);
}

// Facing left, the nose rises with a negative rotation (see BodyForward), so an input of 0.5 is
// passed on as -0.5.
void BodyControlModule::ChangePitch(float percentOfPitchImpulse) {
    controller->AddPitchTorque(static_cast<float>(DirectionIndicator()) * percentOfPitchImpulse);
}

void BodyControlModule::SetWingFlapStage(int stage) {
    if (wings->Flaps()) {
        wings->Flaps()->SetStage(stage);
    }
}

void BodyControlModule::EngageBrakes() {
    controller->EngageBrakes();
}
void BodyControlModule::ForceEngageBrakes() {
    controller->ForceEngageBrakes();
}
void BodyControlModule::ReleaseBrakes() {
    controller->ReleaseBrakes();
}

// The order of the tests matters: a refusal on the ground raises its event, and a request during a
// running flip is dropped before fuel is drained, so one turn is paid for once. The fuel goes at
// the start, not when the turn completes.
void BodyControlModule::FlipAircraft() {
    if (IsGrounded()) {
        Tracking::Events::FlipRefusedEvent().Call();
        return;
    }
    if (isFlipping) {
        return;
    }
    if (auto fuel = GetFuelSystem()) {
        fuel->DrainPercent(limits.flipFuelPenaltyPercent);
    }
    StartRoutine(AnimateFlip());
}

::Engine::Routine BodyControlModule::AnimateFlip() {
    // Stays set until the final pose and velocity are in place. A second flip begun in between
    // would take a half-turned scale as its start and end at the wrong size.
    isFlipping = true;
    // The lights would read the half-turned aircraft: they freeze until it has turned.
    const auto cockpit = controller->InstrumentCluster();
    const auto lights = cockpit ? cockpit->GetInstrument<Instruments::ControlLightAssembly>() : nullptr;
    if (lights) {
        lights->Disable();
    }
    ::Engine::SceneObject& self = controller->GetSceneObject();
    // Start and end values are captured once and each frame is computed from them, so whatever
    // else changes scale, rotation or velocity during the turn is overwritten.
    const Vec2 startScale = self.GetLocalScale();
    const Vec2 finalScale{-startScale.x, startScale.y};
    const float startRotation = self.GetLocalRotation();
    // Mirroring the scale needs the opposite rotation to keep the pitch: 20 degrees nose-up facing
    // right becomes -20 facing left, still nose-up.
    const float finalRotation = -startRotation;
    const Vec2 startVelocity = planeBody->Body().Velocity();
    // Only the horizontal part turns round: (60, 5) ends as (-60, 5) and passes (0, 5) halfway, so
    // the air speed briefly drops to zero while climb or descent carries on.
    const Vec2 finalVelocity{-startVelocity.x, startVelocity.y};
    Ovreline::Tools::Interpolator fade(0.2f);
    fade.StartFade01(true);
    while (!fade.IsDone()) {
        const float a = fade.SampleEaseInOut();
        self.SetLocalScale(startScale + (finalScale - startScale) * Clamp01(a));
        self.SetLocalRotation(startRotation + DeltaAngle(startRotation, finalRotation) * a);
        planeBody->Body().SetVelocity(startVelocity + (finalVelocity - startVelocity) * Clamp01(a));
        co_await ::Engine::WaitForNextFrame{};
    }
    // The loop can end before a sample of exactly 1 was applied, so the end values are set
    // outright; otherwise small errors would add up over repeated flips.
    self.SetLocalScale(finalScale);
    self.SetLocalRotation(finalRotation);
    planeBody->Body().SetVelocity(finalVelocity);
    // Cleared before the lights and the tracker hear of the turn, so both find a finished flip.
    isFlipping = false;
    if (lights) {
        lights->Enable();
    }
    if (auto tracker = GetFlightTracker()) {
        // The argument is true when the aircraft now faces left: a start scale of 1 ends at -1.
        tracker->OnVehicleFlipped(finalScale.x < 0);
    }
}

// Runs in a straight line from idle to redline: with idle 600, redline 2600 and a maximum air
// speed of 100, a speed of 50 gives 1600. Faster than the maximum stays at redline, and a maximum
// of zero gives idle.
float BodyControlModule::ApproximateRpm(float airSpeed) const {
    const float t = limits.maximumAirSpeed == 0 ? 0.0f : Clamp01(airSpeed / limits.maximumAirSpeed);
    return static_cast<float>(engine->IdleRpm()) + static_cast<float>(engine->RedlineRpm() - engine->IdleRpm()) * t;
}

void BodyControlModule::BeginPlay() {
    ActorComponent::BeginPlay();
    // The marker's local position is used as the body's centre of mass; without a marker the body
    // keeps the one it has.
    if (planeBody && centerOfMass) {
        planeBody->Body().SetCenterOfMass(centerOfMass->GetLocalPosition());
    }
    StartRoutine(EngageBrakesLater());
    FindBoardCannon();
}

void BodyControlModule::FindBoardCannon() {
    boardCannon = GetSceneObject().GetComponentInChildren<Combat::BoardCannon>(true);
    if (boardCannon && controller) {
        // Missiles that miss come back once they leave the flight's box.
        boardCannon->levelBounds = [aircraft = controller]() -> std::optional<::Engine::Bounds> {
            const IAircraftFlight* flight = aircraft ? aircraft->Flight() : nullptr;
            return flight != nullptr ? flight->LevelBounds() : std::nullopt;
        };
    }
}

::Engine::Routine BodyControlModule::EngageBrakesLater() {
    co_await ::Engine::WaitForSeconds{1};
    // Parked only while the engine is off: a pilot who started it within the second has released the brakes.
    if (controller && !EngineRunning()) {
        controller->EngageBrakes();
    }
}

} // namespace Source::Aircrafts
