/*
 * Keeps the fuel level and drains it on each tick while the aircraft is simulated. The flow rate
 * comes from rpm, air speed and damage, and the engine reads the resulting level to decide whether
 * it still has power. Changes to the level are bounded by a capacity that includes the vehicle's
 * bonus.
 */
#include "Source/Aircrafts/FuelSystem.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/Time.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/VehicleController.h"

#include <algorithm>

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

FuelSystem::FuelSystem() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

float FuelSystem::MaxFuelCapacity() const {
    float bonus = 0;
    // Any missing link in this chain simply means no bonus, leaving the tuned capacity.
    if (bcm && bcm->controller && bcm->controller->VehicleData()) {
        bonus = bcm->controller->VehicleData()->FuelCapacityBonus();
    }
    return maxFuelCapacity + bonus;
}

bool FuelSystem::TankNearlyEmpty() const {
    // The limit itself counts: 50 left of 200 is nearly empty.
    return currentFuel / MaxFuelCapacity() <= 0.25f;
}

float FuelSystem::CurrentFuelFlowRate() const {
    if (integrity.Is(ComponentIntegrity::Destroyed)) {
        return 0;
    }
    const auto& engine = bcm->engine;
    const float b = tuning.rpmImpactFunction.Evaluate(static_cast<float>(engine->CurrentRpm()) /
                                                      static_cast<float>(engine->MaxRpm()));
    const float c = tuning.engineLoadImpactFunction.Evaluate(bcm->AirSpeed() / bcm->MaximumAirSpeed());
    // Rpm and load weigh equally: 0.8 and 0.4 enter the activation curve as 0.6.
    const float d = tuning.fuelFlowActivation.Evaluate((b + c) * 0.5f);
    const float leak = integrity.Is(ComponentIntegrity::Failed) ? tuning.leakDrainRate : 0.0f;
    // The leak is added outside the clamp, so a failed system loses fuel even when the curve
    // yields zero, and can exceed the maximum flow rate.
    return (leak + tuning.maxFuelFlowRate * Clamp01(d)) * 0.016667f;
}

void FuelSystem::Refill() {
    currentFuel = MaxFuelCapacity();
}

void FuelSystem::SetCurrentFuel(float fuel) {
    currentFuel = std::clamp(fuel, 0.0f, MaxFuelCapacity());
}

void FuelSystem::Drain() {
    currentFuel = std::clamp(currentFuel - CurrentFuelFlowRate() * ::Engine::Time::Delta(), 0.0f, MaxFuelCapacity());
}

void FuelSystem::DrainPercent(float percent) {
    // The percentage is of the full capacity, not of what is left: 10 takes 20 from a tank of 200,
    // whatever its level, and stops at empty.
    currentFuel = std::clamp(currentFuel - MaxFuelCapacity() / 100.0f * percent, 0.0f, MaxFuelCapacity());
}

void FuelSystem::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    if (bcm->IsSimulated()) {
        Drain();
    }
}

} // namespace Source::Aircrafts
