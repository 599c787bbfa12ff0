/*
 * Models engine speed as a smoothed rpm that chases a target, and derives thrust from it. The
 * switch and ChangeRpm set only the target; Step moves the smoothed value towards it and applies
 * the limits from damage, fuel and altitude. Readers get that value plus an offset from the
 * aircraft's attitude, and fuel questions are passed on to the fuel system.
 */
#include "Source/Aircrafts/Engine.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

int Engine::CurrentRpm() const {
    return static_cast<int>(std::floor(currentRpm + EngineRpmStalling()));
}

float Engine::EngineRpmStalling() const {
    return tuning.rpmStallingCurve.Evaluate(bcm->BodyUpOrientation()) * static_cast<float>(tuning.stallingRpm);
}

float Engine::CurrentThrust() const {
    if (!engineIsOn) {
        return 0;
    }
    // Places the rpm between idle and maximum: with idle 600 and maximum 2600, 1600 rpm gives 0.5.
    // The curve's answer is clamped, so thrust stays between zero and maxThrust.
    const float share = InverseLerp(static_cast<float>(tuning.idleRpm), static_cast<float>(tuning.maxRpm),
                                    static_cast<float>(CurrentRpm()));
    return tuning.maxThrust * Clamp01(tuning.rpmToForceCurve.Evaluate(share));
}

bool Engine::FuelCritical() const {
    return fuelSystem->TankNearlyEmpty();
}
bool Engine::NoFuel() const {
    return fuelSystem->TankIsEmpty();
}
float Engine::Fuel() const {
    return fuelSystem->CurrentFuelCapacity();
}
float Engine::FuelCapacity() const {
    return fuelSystem->MaxFuelCapacity();
}
float Engine::FuelCapacityRaw() const {
    return fuelSystem->MaxFuelCapacityRaw();
}
float Engine::FuelFlowRate() const {
    return fuelSystem->CurrentFuelFlowRate();
}

void Engine::EngineOn() {
    if (engineIsOn) {
        return;
    }
    // State and target are set before the event goes out, so a listener that asks the engine
    // already sees it running.
    engineIsOn = true;
    targetRpm = tuning.idleRpm;
    Events::EngineOnEvent().Call();
}

void Engine::EngineOff() {
    if (!engineIsOn) {
        return;
    }
    targetRpm = 0;
    engineIsOn = false;
    Events::EngineOffEvent().Call();
}

void Engine::ChangeRpm(int value) {
    // Ignored while the engine is off, so the target stays at the zero EngineOff gave it.
    if (engineIsOn) {
        targetRpm = std::clamp(value, tuning.idleRpm, tuning.redLineRpm);
    }
}

float Engine::ApproximateRpm(float airSpeed, float maxSpeed) const {
    const float t = maxSpeed == 0 ? 0.0f : Clamp01(airSpeed / maxSpeed);
    return static_cast<float>(tuning.idleRpm) + static_cast<float>(tuning.redLineRpm - tuning.idleRpm) * t;
}

void Engine::Step(float deltaTime) {
    // Outside simulation the rpm is frozen, unless the landing autopilot is flying the aircraft.
    if (!bcm->IsSimulated() && !bcm->LandingAutoPilotEngaged()) {
        return;
    }
    float target = 0;
    if (!integrity.Is(ComponentIntegrity::Destroyed)) {
        target = static_cast<float>(std::clamp(targetRpm, 0, tuning.maxRpm));
        if (integrity.Is(ComponentIntegrity::Failed)) {
            target *= tuning.failureRpmPenalty;
        }
    }
    const auto tracker = bcm->GetFlightTracker();
    // Only the local target is zeroed. targetRpm keeps its value, so the rpm climbs again once
    // there is fuel or the aircraft has descended.
    if (fuelSystem->TankIsEmpty() || (tracker && tracker->IsAboveMaxAltitude())) {
        target = 0;
    }
    // Limits the change per step: an inertia of 500 and a step of 0.02 seconds move the rpm by at
    // most 10.
    currentRpm = MoveTowards(currentRpm, target, tuning.rpmInertia * deltaTime);
}

void Engine::BeginPlay() {
    if (!fuelSystem) {
        fuelSystem = GetSceneObject().GetComponent<Aircrafts::FuelSystem>();
    }
    ActorComponent::BeginPlay();
    EngineOff();
}

} // namespace Source::Aircrafts
