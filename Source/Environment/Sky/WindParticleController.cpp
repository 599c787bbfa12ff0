/*
 * Feeds a particle system from the aircraft's velocity on each tick, after the base class has had
 * its turn. Speed sets the emission rate and start speed, and the reversed velocity sets the
 * direction.
 */
#include "Source/Environment/Sky/WindParticleController.h"

#include "Engine/Core/Log.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/FlightAircraft.h"

#include <cmath>
#include <numbers>

namespace Source::Environment::Sky {

void WindParticleController::LateBeginPlay() {
    AircraftAnchoredSkyElement::LateBeginPlay();
    // Looked up here as well, so the element has its aircraft even when no sky has prepared it.
    aircraft = FlightAircraftIn(GetWorld().TryGet());
}

void WindParticleController::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    AircraftAnchoredSkyElement::ProcessTick(deltaTime, tickGroup);
    if (!aircraft) {
        ::Engine::Log::Warning("Aircraft is null on wind particle controller. Disabling.");
        SetEnableTick(false);
        return;
    }
    if (!windEffects) {
        return;
    }
    const auto& bcm = *aircraft->Bcm();
    const ::Engine::Vec2 velocity = bcm.BodyVelocity();
    const float speed = velocity.Magnitude();
    const float maximum = bcm.MaximumAirSpeed();
    // With the default curve, speed 10 of 25 gives 0.4 and so 8 particles a second.
    windEffects->emissionRate = std::max(0.0f, emittedParticlesCurve.Evaluate(maximum > 0 ? speed / maximum : 0.0f));
    windEffects->startSpeed = {speed * particleSpeedModifier, speed * particleSpeedModifier};
    // Near standstill the angle would be noise, so the last direction stays. Velocity (0, -5)
    // gives 90 degrees, straight up.
    if (speed > 0.1f) {
        // Back along the flight path, whichever way the aircraft faces.
        windEffects->direction = std::atan2(-velocity.y, -velocity.x) * 180 / std::numbers::pi_v<float>;
    }
}

} // namespace Source::Environment::Sky
