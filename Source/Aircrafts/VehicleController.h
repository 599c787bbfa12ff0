#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/FrictionMaterial.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/SimulationFrame.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/AircraftTuning.h"
#include "Source/Environment/Turbulence.h"
#include "Source/Tools/OrientationChangedEvent.h"

#include <memory>

namespace Source::Environment {
class WindSim;
}

namespace Source::Aircrafts {

class BodyControlModule;
namespace Instruments {
class InstrumentCluster;
}
namespace Tracking {
class FlightTracker;
}

/// The aircraft pawn. Its physics step is the aircraft's whole step, in the order the world's step shows it: the
/// engine's rpm, the flaps, then the forces and a torque on the rigid body (velocity turned towards the nose,
/// thrust, drag, lift, wind, pitch, turbulence), the step recorded in a 16-step look-back ring, the tracker's scans; on
/// every contact it decides whether the aircraft grounds, takes off, crashes or lands on water, and tells the tracker.
/// It binds no inputs: the controls drive it through the hub.
class VehicleController : public Ovreline::Gameplay::Pawn {
public:
    static constexpr int LookBackFrames = SimulationRing::LookBackFrames;

    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<BodyControlModule> bcm;
    ::Engine::Ref<Tracking::FlightTracker> flightTracker;
    Environment::Turbulence turbulenceConfiguration;
    std::shared_ptr<::Engine::FrictionMaterial> brakeMaterial;
    Data::AircraftControllerTuning tuning;
    ::Engine::Ref<Data::AircraftData> aircraftData;
    Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster> portraitCockpitTemplate;
    Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster> landscapeCockpitTemplate;

    const ::Engine::Ref<BodyControlModule>& Bcm() const { return bcm; }
    const ::Engine::Ref<Tracking::FlightTracker>& FlightTracker() const { return flightTracker; }
    const ::Engine::Ref<Data::AircraftData>& VehicleData() const { return aircraftData; }
    Environment::Turbulence& TurbulenceConfiguration() { return turbulenceConfiguration; }
    float WaterDrag() const { return tuning.waterDrag; }
    float VelocityCorrection() const { return tuning.velocityCorrection; }
    /// The cockpit now shown; empty before the flight is prepared.
    const ::Engine::Ref<Instruments::InstrumentCluster>& InstrumentCluster() const { return instrumentCluster; }
    const ::Engine::Ref<Instruments::InstrumentCluster>& PortraitCockpit() const { return instantiatedPortraitCockpit; }
    const ::Engine::Ref<Instruments::InstrumentCluster>& LandscapeCockpit() const {
        return instantiatedLandscapeCockpit;
    }
    bool IsGrounded() const { return isGrounded; }
    bool BrakesEngaged() const { return brakesEngaged; }

    const SimulationFrame& LastFrame() const { return lookBackBuffer.LastFrame(); }
    const SimulationFrame& SecondToLastFrame() const { return lookBackBuffer.SecondToLastFrame(); }
    const SimulationRing& LookBackBuffer() const { return lookBackBuffer; }
    bool HasCrashed() const;
    bool HasWaterLanded() const;
    bool IsAboveWater() const;
    bool TerrainImminent() const;
    /// The flight's; empty outside a flight.
    ::Engine::Ref<Environment::WindSim> WindSim() const;
    /// Strictly above the weather's cloud altitude; false without a weather profile.
    bool IsAboveCloudLevel() const;
    /// Facing left.
    bool IsFlipped() const;
    bool CanEngageBreaks() const;
    ::Engine::Vec2 DepartureTouchDownPosition() const;
    ::Engine::Vec2 ArrivalTouchDownPosition() const;
    /// The touch-down point 0.33 of a box's width in from the edge the aircraft arrives at, on its top.
    ::Engine::Vec2 TouchDownPosition(const ::Engine::Bounds& box) const;
    ::Engine::Bounds VehicleBounds() const;
    /// How far the aircraft's lowest drawn point (its wheels) hangs below its origin, level.
    float GroundClearance() const { return groundClearance; }
    float CollisionCourseScanRadius() const { return vehicleBounds.extents.y + 1; }
    /// The flight's enhancements as they are now (the airport screen toggles them after begin-play); none
    /// outside a flight.
    const FlightEnhancements& Enhancements() const;
    /// The flight this aircraft flies in; null outside one.
    const IAircraftFlight* Flight() const { return flight ? flight.Get() : nullptr; }
    const ::Engine::Ref<IAircraftFlight>& FlightRef() const { return flight; }
    /// Handed by the flight's owner, before the flight is prepared.
    void SetFlight(::Engine::Ref<IAircraftFlight> running);

    /// Replaces the torque asked for by the yoke; it acts on every physics step of the next frame.
    void AddPitchTorque(float val);
    /// Adds to the autopilot's torque of the next physics step.
    void AddAutoPilotSteer(float val);
    void EngageBrakes();
    void ForceEngageBrakes();
    void ReleaseBrakes();
    void PrepareForFlight();
    /// Shows the cockpit of a platform orientation (portrait 1, landscape 3 or 4); other values change nothing.
    void ChooseCockpitAsPerOrientation(int screenOrientation);
    void SwapCockpitTemplates(Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster> portrait,
                              Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster> landscape);
    void PauseSimulation(bool kinematic);
    void ResumeSimulation();

    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void BeginPlay() override;
    void OnCreated() override;
    void OnDestroyed() override;
    void OnOverlapBegin(::Engine::Collider& other) override;
    void OnContactBegin(const ::Engine::Contact& contact) override;
    void OnContactEnd(const ::Engine::Contact& contact) override;

    void OnVehicleInCloud(const Tracking::Events::VehicleInCloudEvent& event);
    void OnOrientationChangedTriggered(const Tools::OrientationChangedEvent& event);

private:
    void Step(float deltaTime);
    void HandleInput();
    void AdjustVelocityToDirection();
    void TryNoseDive();
    float RpmFraction() const;
    void CheckForVehicleMovement();
    void HandleTurbulence();
    void UpdateLookBackBuffer();
    bool IsCrashing(const ::Engine::Contact& contact, const SimulationFrame& crashRecord) const;
    bool CountsForGrounding(const ::Engine::Contact& contact) const;
    void BounceOffCollision(const ::Engine::Contact& contact, const SimulationFrame& crashRecord);
    bool Crash();
    void SetWheelMaterial(const std::shared_ptr<::Engine::FrictionMaterial>& material);
    /// Spawns and prepares the slot's cockpit once, hides the other, hands its state over, shows the slot's.
    void SetCockpit(const Ovreline::Core::ActorTemplate<Instruments::InstrumentCluster>& source,
                    ::Engine::Ref<Instruments::InstrumentCluster>& slot,
                    const ::Engine::Ref<Instruments::InstrumentCluster>& other);

    float frameTorque = 0;
    std::uint64_t frameTorqueFrame = 0;
    float autoPilotSteer = 0;
    SimulationRing lookBackBuffer;
    ::Engine::Ref<IAircraftFlight> flight;
    std::shared_ptr<::Engine::FrictionMaterial> defaultWheelMaterial;
    bool isGrounded = false;
    bool brakesEngaged = false;
    ::Engine::Bounds vehicleBounds;
    float groundClearance = 0.5f;
    FlightEnhancements noEnhancements;
    bool subscribed = false;
    ::Engine::Ref<Instruments::InstrumentCluster> instantiatedPortraitCockpit;
    ::Engine::Ref<Instruments::InstrumentCluster> instantiatedLandscapeCockpit;
    ::Engine::Ref<Instruments::InstrumentCluster> instrumentCluster;
};

} // namespace Source::Aircrafts
