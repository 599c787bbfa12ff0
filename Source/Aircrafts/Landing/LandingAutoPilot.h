#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Landing/ApproachData.h"

#include <vector>

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Landing {

/// Lands the aircraft for the player ("LAP" in the log): it plans a straight approach in beats from the aircraft to
/// the touch-down point of the airport ahead, lifts the beats over obstacles, smooths them into a curve, then flies
/// the aircraft kinematically along it, one move per physics step, until it touches the ground.
class LandingAutoPilot : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp.
    ::Engine::Ref<VehicleController> aircraft;
    ApproachData approachData;
    /// The first beat of the segment being flown; a new approach goes on from it.
    int lastApproachIndex = 0;

    LandingAutoPilot();

    bool IsEngaged() const { return isEngaged; }
    void SetIsEngaged(bool engaged) { isEngaged = engaged; }
    /// The share of the beats already flown, 0..1.
    float ApproachPercent() const;

    /// Low enough, facing the airport ahead, in the air, past the departure airport and above neither airport.
    bool CanEngage() const;
    /// Plans the approach and takes the aircraft out of the simulation to fly it.
    void Engage();
    /// Hands the aircraft back to the simulation with the brakes on: at rest when forced, else rolling on at its
    /// air speed.
    void Disengage(bool forceZeroVelocity);

    /// Segments of an approach of `approachDistance` metres: one per 100 m, halves to even.
    static int SegmentCount(float approachDistance);
    /// n + 1 beats, evenly spaced from `start` to `touchDown`; none for a negative n.
    std::vector<ApproachBeat> GenerateApproachPath(int segments, ::Engine::Vec2 start, ::Engine::Vec2 touchDown) const;
    /// Lifts the beats over whatever stands on each segment but airports, the aircraft and triggers.
    void TraceObstacles(std::vector<ApproachBeat>& beats) const;
    void CreateApproach();

    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    bool ApproachingArrival() const;
    void TakeOutOfSimulation();
    void SetControlsEnabled(bool enabled);
    void FollowApproach(float deltaTime);
    /// Caps the sink near the touch-down height, so the wheels meet the runway gently.
    ::Engine::Vec2 Flare(::Engine::Vec2 velocity, ::Engine::Vec2 at) const;

    bool isEngaged = false;
};

} // namespace Source::Aircrafts::Landing
