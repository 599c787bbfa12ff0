#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Layers.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/Tracking/FlightStatus.h"
#include "Source/Data/AircraftTuning.h"
#include "Source/TerrainTile.h"

#include <array>
#include <optional>
#include <vector>

namespace Source::Aircrafts {
class IAircraftFlight;
class VehicleController;
} // namespace Source::Aircrafts

namespace Source::Aircrafts::Tracking {

/// The surface a contact touched, as the tracker judges it: its object (gone once destroyed), whether that has
/// child objects, and its layer, all taken when the contact happened.
struct ContactInfo {
    ::Engine::Ref<::Engine::SceneObject> ground;
    bool hasChildren = false;
    int layer = -1;

    static ContactInfo Of(const ::Engine::Contact& contact);
};

/// The aircraft's record of the current flight: one flag set, the airport boxes and the distances. The aircraft
/// decides on contacts and calls it; the tracker applies its rules (which contact is a take-off, a touch-down, the
/// destination) and publishes the flight events, flags first.
class FlightTracker : public Ovreline::Core::Components::ActorComponent {
public:
    FlightTracker();

    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::LayerMask waterLayers;
    ::Engine::LayerMask terrainWarningLayers;
    Data::AircraftTrackerTuning tuning;

    FlightStatus TrackedStatus() const { return trackedStatus; }
    bool Has(FlightStatus flag) const { return (trackedStatus & flag) != FlightStatus::None; }
    bool HasTakenOff() const { return Has(FlightStatus::TookOff); }
    bool LeftDepartureAirport() const { return Has(FlightStatus::LeftDepartureAirport); }
    bool HasReachedDestinationAirport() const { return Has(FlightStatus::ReachedDestinationAirport); }
    bool HasTouchedDown() const { return Has(FlightStatus::TouchedDown); }
    bool HasCrashed() const { return Has(FlightStatus::Crashed); }
    bool HasWaterLanded() const { return Has(FlightStatus::WaterLanded); }
    bool IsAboveWater() const { return Has(FlightStatus::IsAboveWater); }
    bool TerrainImminent() const { return Has(FlightStatus::TerrainImminent); }
    bool IsAirborne() const { return Has(FlightStatus::Airborne); }
    bool HasStopped() const { return Has(FlightStatus::HasStopped); }
    bool IsMoving() const { return !HasStopped(); }
    bool IsOutOfBounds() const { return Has(FlightStatus::IsOutOfBounds); }
    bool WasOutOfBounds() const { return Has(FlightStatus::WasOutOfBounds); }
    bool TurnedAround() const { return Has(FlightStatus::HasFlipped); }
    bool IsInCloud() const { return Has(FlightStatus::InCloud); }
    bool HasPastHalfWay() const { return Has(FlightStatus::PastHalfWay); }
    bool IsInAirportAirspace() const { return Has(FlightStatus::IsInAirportAirspace); }
    bool UsedLap() const { return Has(FlightStatus::UsedLap); }

    /// Strictly between the box's x edges.
    bool IsAboveDepartureAirport() const;
    bool IsAboveArrivalAirport() const;
    bool IsAboveAnyAirport() const { return IsAboveArrivalAirport() || IsAboveDepartureAirport(); }
    /// The box plus the approach distance before it, in the direction of flight (edges included).
    bool IsApproachingAirport(const ::Engine::Bounds& box) const;
    bool IsApproachingArrivalCity() const { return IsApproachingAirport(ArrivalAirportBounds); }
    bool IsApproachingDepartureCity() const { return IsApproachingAirport(DepartureAirportBounds); }
    bool IsApproachingAnyCity() const { return IsApproachingArrivalCity() || IsApproachingDepartureCity(); }
    bool IsApproachingMaxAltitude() const;
    bool IsAboveMaxAltitude() const;
    float GetFlightDistance() const { return FlightDistance; }
    void SetFlightDistance(float metres) { FlightDistance = metres; }
    float TravelledDistance() const { return travelledDistance; }
    /// Not clamped: negative after flying backwards. 0 without a flight distance (a route without airports).
    float TotalFlightProgress() const;
    /// The level's outer edge; none outside a flight or before the terrain is built.
    std::optional<::Engine::Bounds> AbsoluteBounds() const;
    /// Where x lies along the level's outer edge, 0 at its left and 1 at its right; not clamped. 0 without an edge.
    float GetAbsoluteBoundsRatio(float x) const;
    float CurrentProgress() const { return GetAbsoluteBoundsRatio(Position().x); }

    /// Starts a flight: the airport boxes from the flight's airport tiles, `HasStopped` alone.
    void ResetTracking();
    void TakeOff(const ContactInfo& collision);
    /// `collision` is ignored in water.
    void TouchDown(const ContactInfo& collision, bool inWater);
    void Crashed(bool inWater);
    void OnVehicleStopped();
    void OnVehicleStartedMoving();
    void OnVehicleFlipped(bool facingLeft);
    void SetInCloud(bool inCloud);
    void SetFlag(FlightStatus flags) { trackedStatus = trackedStatus | flags; }
    void UnsetFlag(FlightStatus flags) { trackedStatus = trackedStatus & ~flags; }

    /// The water and terrain scans and the bounds checks, at the end of the aircraft's physics step.
    void Scan();

    void BeginPlay() override;
    /// Frame ticks: the distance travelled.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    ::Engine::Bounds DepartureAirportBounds;
    ::Engine::Bounds ArrivalAirportBounds;
    ::Engine::Bounds DepartureAirportApproachBounds;
    ::Engine::Bounds ArrivalAirportApproachBounds;
    float FlightDistance = 0;

    /// The box of a list of airport tiles: from the leftmost tile's minimum to the rightmost's maximum (x, y), its
    /// top at the runway surface when the tiles have ground colliders; all zero for an empty list.
    static ::Engine::Bounds BoxOfTiles(const std::vector<TerrainTile>& tiles);
    /// The highest top of the tiles' solid colliders; none without one.
    static std::optional<float> RunwaySurface(const std::vector<TerrainTile>& tiles);
    /// Scan buffers hold this many hits; more are dropped.
    static constexpr std::size_t ScanHits = 32;

private:
    static ::Engine::Routine TakeOffWait(::Engine::Ref<FlightTracker> self, ContactInfo collision);
    ::Engine::Vec2 Position() const;
    void ScanForWater();
    void ScanForTerrain();
    void CheckBounds();
    void UpdateTravelStatistics();
    void SetFlagTo(FlightStatus flag, bool on) { on ? SetFlag(flag) : UnsetFlag(flag); }

    FlightStatus trackedStatus = FlightStatus::None;
    float travelledDistance = 0;
    ::Engine::Vec2 lastFramePosition;
    std::array<::Engine::CastHit, ScanHits> waterScannerCache{};
    std::array<::Engine::CastHit, ScanHits> terrainScannerCache{};
    ::Engine::RoutineHandle takeOffWaiter;
    /// The aircraft's flight; null outside one.
    const IAircraftFlight* Flight() const;

    ::Engine::Ref<VehicleController> aircraft;
};

} // namespace Source::Aircrafts::Tracking
