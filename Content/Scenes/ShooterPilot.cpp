/*
 * Steers by pitch alone: every few frames it picks an objective ahead, turns the height difference
 * into a climb rate, that into a nose attitude, and that into full yoke one way, full yoke the
 * other way or none.
 */
#include "Content/Scenes/ShooterPilot.h"

#include "Engine/Physics/RigidBody.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Combat/FlightObjective.h"
#include "Source/Data/AircraftTemplateData.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Content::Scenes {

namespace {

std::optional<Engine::Vec2> NextObjective(const Ovreline::Core::World& world, float x) {
    std::optional<Engine::Vec2> next;
    for (const auto& actor : world.LiveActors()) {
        const auto objective = actor.Cast<Source::Combat::FlightObjective>();
        if (!objective || objective->isCollected || !objective->GetSceneObject().IsActiveInHierarchy()) {
            continue;
        }
        const Engine::Vec2 at = objective->GetSceneObject().GetPosition();
        // Those close ahead are left to the gun; the pilot already lines up the next.
        if (at.x > x + 10 && (!next || at.x < next->x)) {
            next = at;
        }
    }
    return next;
}

} // namespace

void ShooterPilot::Update() {
    // The counter comes last in the condition, so it only runs once aircraft, controls and world
    // are there, and the first such frame decides at once.
    if (!aircraft || !aircraft->Bcm() || !aircraft->GetWorld() || frame++ % DecisionFrames != 0) {
        return;
    }
    Source::Aircrafts::BodyControlModule& bcm = *aircraft->Bcm();
    const Engine::Vec2 at = aircraft->GetSceneObject().GetPosition();
    const auto next = NextObjective(*aircraft->GetWorld(), at.x);
    const float targetY = next ? next->y : CruiseHeight;
    const float speed = std::max(bcm.AirSpeed(), 1.0f);
    // Half the height error per second: 8 m too low asks for 4 m/s, and from 12 m on the limit of
    // 6 holds.
    const float targetVs = std::clamp((targetY - at.y) * 0.5f, -6.0f, 6.0f);
    // targetVs / speed is the sine of the wanted path; the other term corrects the present error.
    // At 60 m/s, wanting 6 from level flight gives 0.18 + 0.1 = 0.28, cut to 0.2.
    const float targetSine = std::clamp((targetVs - bcm.VerticalSpeed()) * 0.03f + targetVs / speed, -0.2f, 0.2f);
    // Lead the attitude by the pitch rate, so the yoke is let go before the nose overshoots.
    const float rate = bcm.Body().Body().AngularVelocity() * static_cast<float>(bcm.DirectionIndicator());
    const float predicted = bcm.BodyUpOrientation() + std::sin(rate * 0.017453f * 0.25f);
    const float error = targetSine - predicted;
    const float yoke = std::abs(error) < 0.01f ? 0.0f : (error > 0 ? 1.0f : -1.0f);
    bcm.ChangePitch(aircraft->VehicleData()->Template()->controls.yokeResponse.Evaluate(yoke));
}

} // namespace Content::Scenes
