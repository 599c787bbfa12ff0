/*
 * Keeps the record of one flight as status flags and a travelled distance, and publishes an event
 * when a tracked state changes. ResetTracking must run at the start of a flight, since it sets the
 * airport boxes and the flight distance that the other methods measure against. From then on the
 * tick adds up distance, Scan looks for water, terrain and bounds, and TakeOff, TouchDown and
 * Crashed turn contacts into flags. Scans compare what they find with the flag already set, so an
 * unchanged state publishes nothing again.
 */
#include "Source/Aircrafts/Tracking/FlightTracker.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/OutOfBounds.h"
#include "Source/Tools/LayerTools.h"

#include <algorithm>
#include <cmath>

namespace Source::Aircrafts::Tracking {

using ::Engine::Vec2;
using Ovreline::Ticking::TickGroup;

// Copies out what is needed later: TakeOffWait reads the layer two seconds after the contact,
// without going back to the ground object. A contact without a collider keeps the default values.
ContactInfo ContactInfo::Of(const ::Engine::Contact& contact) {
    ContactInfo info;
    if (contact.collider != nullptr) {
        ::Engine::SceneObject& ground = contact.collider->GetSceneObject();
        info.ground = ::Engine::Ref<::Engine::SceneObject>(&ground);
        info.hasChildren = ground.GetChildCount() > 0;
        info.layer = ground.GetLayer();
    }
    return info;
}

FlightTracker::FlightTracker() {
    ComponentTick().SetTickGroup(TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

void FlightTracker::BeginPlay() {
    ActorComponent::BeginPlay();
    // Without an owner of this type the reference stays empty, which the queries below test for.
    aircraft = Owner() ? Owner().Cast<VehicleController>() : ::Engine::Ref<VehicleController>();
}

Vec2 FlightTracker::Position() const {
    return GetSceneObject().GetPosition();
}

bool FlightTracker::IsAboveDepartureAirport() const {
    const float x = Position().x;
    // Only x counts, so this holds at any height, on the runway as well as far above it.
    return x > DepartureAirportBounds.Min().x && x < DepartureAirportBounds.Max().x;
}

bool FlightTracker::IsAboveArrivalAirport() const {
    const float x = Position().x;
    return x > ArrivalAirportBounds.Min().x && x < ArrivalAirportBounds.Max().x;
}

bool FlightTracker::IsApproachingAirport(const ::Engine::Bounds& box) const {
    if (!aircraft) {
        return false;
    }
    const float x = Position().x;
    // The reach extends the box only on the side the aircraft comes from. For a box from 5000 to
    // 6000 and a reach of 2000, heading right counts from 3000 to 6000, heading left from 5000 to
    // 8000.
    const float reach = aircraft->Bcm()->LandingApproachDistance();
    if (aircraft->Bcm()->DirectionIsRight()) {
        return box.Min().x - reach <= x && x <= box.Max().x;
    }
    return box.Min().x <= x && x <= box.Max().x + reach;
}

float FlightTracker::TotalFlightProgress() const {
    // Not clamped: flying backwards can take it below 0, and a detour above 1. Before a distance
    // is known it reads 0 instead of dividing by zero.
    return FlightDistance > 0 ? travelledDistance / FlightDistance : 0.0f;
}

const IAircraftFlight* FlightTracker::Flight() const {
    return aircraft ? aircraft->Flight() : nullptr;
}

std::optional<::Engine::Bounds> FlightTracker::AbsoluteBounds() const {
    const IAircraftFlight* flight = Flight();
    return flight != nullptr ? flight->AbsoluteLevelBounds() : std::nullopt;
}

float FlightTracker::GetAbsoluteBoundsRatio(float x) const {
    const auto box = AbsoluteBounds();
    if (!box || box->extents.x <= 0) {
        return 0;
    }
    // Extents are half sizes, hence the doubling: with a left edge at -1000, extents.x of 5000 and
    // x at 1500, the ratio is 2500 / 10000 = 0.25. Outside the bounds it leaves 0..1.
    return (x - box->Min().x) / (2 * box->extents.x);
}

// Stays true above the maximum altitude too, so a caller that tells the two apart must also ask
// IsAboveMaxAltitude.
bool FlightTracker::IsApproachingMaxAltitude() const {
    return aircraft &&
           aircraft->Bcm()->Altitude() > aircraft->Bcm()->MaxAltitude() - tuning.maxAltitudeApproachingDelta;
}

bool FlightTracker::IsAboveMaxAltitude() const {
    return aircraft && aircraft->Bcm()->Altitude() > aircraft->Bcm()->MaxAltitude();
}

::Engine::Bounds FlightTracker::BoxOfTiles(const std::vector<TerrainTile>& tiles) {
    std::vector<const TerrainTile*> sorted;
    for (const TerrainTile& tile : tiles) {
        sorted.push_back(&tile);
    }
    auto xOf = [](const TerrainTile* tile) { return tile->tileObject ? tile->tileObject->GetPosition().x : 0.0f; };
    // Sorts pointers, so the flight's own tile list keeps its order. A tile without an object
    // sorts as x = 0; if it ends up first or last, the result is an empty box.
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto* a, auto* b) { return xOf(a) < xOf(b); });
    if (sorted.empty() || !sorted.front()->tileObject || !sorted.back()->tileObject) {
        return {};
    }
    const ::Engine::Vec3 min = sorted.front()->worldSpaceBounds.Min();
    ::Engine::Vec3 max = sorted.back()->worldSpaceBounds.Max();
    // The drawn tiles reach up to the terminal's roof; touching down happens on the runway.
    if (const auto runway = RunwaySurface(tiles)) {
        // Never below the bottom edge, so the box can become flat but not inverted.
        max.y = std::max(*runway, min.y);
    }
    return ::Engine::Bounds::FromMinMax({min.x, min.y, 0}, {max.x, max.y, 0});
}

std::optional<float> FlightTracker::RunwaySurface(const std::vector<TerrainTile>& tiles) {
    std::optional<float> top;
    // Starts from no value rather than 0, so a runway at -5 is reported as -5.
    auto raise = [&top](float y) { top = top ? std::max(*top, y) : y; };
    for (const TerrainTile& tile : tiles) {
        if (!tile.tileObject) {
            continue;
        }
        for (const auto& collider : tile.tileObject->GetComponentsInChildren<::Engine::Collider>(true)) {
            if (collider->IsTrigger()) {
                continue;
            }
            // Merged into the airport's composite, a box has no shape of its own to ask: its corners tell.
            if (const auto box = collider.Cast<::Engine::BoxCollider>()) {
                const ::Engine::SceneObject& object = box->GetSceneObject();
                const Vec2 half = box->GetSize() * 0.5f;
                // All four corners are tried because a rotated box can have any of them on top;
                // TransformPoint brings each into world space.
                for (const Vec2 corner : {Vec2{-half.x, half.y}, half, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
                    raise(object.TransformPoint(box->GetOffset() + corner).y);
                }
            } else if (collider->Native() != nullptr) {
                raise(collider->Bounds().max.y);
            }
        }
    }
    return top;
}

void FlightTracker::ResetTracking() {
    if (const IAircraftFlight* flight = Flight()) {
        DepartureAirportBounds = BoxOfTiles(flight->DepartureAirportTiles());
        ArrivalAirportBounds = BoxOfTiles(flight->ArrivalAirportTiles());
    } else {
        DepartureAirportBounds = {};
        ArrivalAirportBounds = {};
    }
    const float reach = aircraft ? aircraft->Bcm()->LandingApproachDistance() : 0.0f;
    auto widened = [reach](::Engine::Bounds box) {
        // Extents are half sizes, so each side moves out by the full reach: 5000..6000 with a
        // reach of 2000 becomes 3000..8000.
        box.extents.x += reach;
        return box;
    };
    DepartureAirportApproachBounds = widened(DepartureAirportBounds);
    ArrivalAirportApproachBounds = widened(ArrivalAirportBounds);
    // Measured from the far edge of the departure airport to the near edge of the arrival airport,
    // which fits UpdateTravelStatistics: it counts no distance above either of them.
    const ::Engine::Vec3 span = DepartureAirportBounds.Max() - ArrivalAirportBounds.Min();
    FlightDistance = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
    // Assigned, not added, so every flag of the previous flight is dropped, WasOutOfBounds and
    // PastHalfWay included.
    trackedStatus = FlightStatus::HasStopped;
    travelledDistance = 0;
    // From where the flight starts, so placing the aircraft is no distance flown.
    lastFramePosition = Position();
}

void FlightTracker::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    UpdateTravelStatistics();
}

void FlightTracker::Scan() {
    ScanForWater();
    ScanForTerrain();
    CheckBounds();
}

void FlightTracker::ScanForWater() {
    const int hits =
        ::Engine::Physics2D::RaycastAll(Position(), {0, -1}, 20000, waterLayers, std::span(waterScannerCache));
    // Only whether something was hit matters here; which surface, and how far down, isn't kept.
    SetFlagTo(FlightStatus::IsAboveWater, hits > 0);
}

void FlightTracker::ScanForTerrain() {
    // On the ground, after a crash or near a city the scan is skipped, so no new warning starts
    // there.
    if (!IsAirborne() || HasCrashed() || IsApproachingAnyCity()) {
        return;
    }
    const bool facingLeft = aircraft && aircraft->IsFlipped();
    const float radius = aircraft ? aircraft->CollisionCourseScanRadius() : 1.0f;
    const int hits = ::Engine::Physics2D::CircleCastAll(Position(), radius, {facingLeft ? -1.0f : 1.0f, 0},
                                                        tuning.terrainScanDistance, terrainWarningLayers,
                                                        std::span(terrainScannerCache));
    if (hits > 0 && !TerrainImminent()) {
        // The cache is reused by each scan, so only the first `hits` entries belong to this one.
        const auto found = std::span(terrainScannerCache).first(static_cast<std::size_t>(hits));
        // Picks the nearest by distance, so the reported impact point doesn't depend on the order
        // of the hits.
        const auto nearest = std::min_element(found.begin(), found.end(),
                                              [](const auto& a, const auto& b) { return a.distance < b.distance; });
        SetFlag(FlightStatus::TerrainImminent);
        Events::TerrainImminentEvent(true, nearest->point).Call();
    } else if (hits == 0 && TerrainImminent()) {
        UnsetFlag(FlightStatus::TerrainImminent);
        Events::TerrainImminentEvent(false, Vec2::Zero()).Call();
    }
}

void FlightTracker::CheckBounds() {
    const Vec2 at = Position();
    const IAircraftFlight* flight = Flight();
    // Without level bounds (outside a flight, or before the terrain is built) there is nothing to leave.
    if (const auto bounds = flight != nullptr ? flight->LevelBounds() : std::nullopt) {
        const bool inside = Environment::OutOfBounds::IsInBounds(*bounds, {at.x, at.y, 0}, true);
        if (inside && IsOutOfBounds()) {
            UnsetFlag(FlightStatus::IsOutOfBounds);
            Events::VehicleOutOfBoundsEvent(false).Call();
        } else if (!inside && !IsOutOfBounds()) {
            // Coming back clears only IsOutOfBounds; WasOutOfBounds stays as the record that the
            // aircraft left at some time in this flight.
            SetFlag(FlightStatus::IsOutOfBounds | FlightStatus::WasOutOfBounds);
            Events::VehicleOutOfBoundsEvent(true).Call();
        }
    }
    // Runs even when there are no level bounds, since it needs only the airport boxes.
    const bool aboveAirport = IsAboveAnyAirport();
    if (aboveAirport && !IsInAirportAirspace()) {
        SetFlag(FlightStatus::IsInAirportAirspace);
        Events::EnteredAirportAirspaceEvent(IsApproachingAirport(ArrivalAirportBounds)).Call();
    } else if (!aboveAirport && IsInAirportAirspace()) {
        UnsetFlag(FlightStatus::IsInAirportAirspace);
        Events::LeftAirportAirspaceEvent().Call();
    }
}

void FlightTracker::UpdateTravelStatistics() {
    const Vec2 at = Position();
    if (!IsAboveDepartureAirport() && !IsAboveArrivalAirport()) {
        // A step without gain in x counts against the flight.
        const float step = (at - lastFramePosition).Magnitude();
        // The whole length of the step counts, climb included, and x alone decides the sign: a
        // step of (3, 4) adds 5, a step of (-3, 4) takes 5 away.
        travelledDistance += at.x > lastFramePosition.x ? step : -step;
    }
    // Updated above the airports too; otherwise the first step after leaving one would count the
    // whole way across it.
    lastFramePosition = at;
    // The flag keeps this to one event, even if the aircraft turns back and passes the half again.
    if (TotalFlightProgress() >= 0.5f && !HasPastHalfWay()) {
        SetFlag(FlightStatus::PastHalfWay);
        Events::PastHalfWayEvent().Call();
    }
}

void FlightTracker::TakeOff(const ContactInfo& collision) {
    Events::TakeOffStartedEvent().Call();
    // The handle is kept so that TouchDown can stop the wait: a bounce back to the ground within
    // two seconds confirms no take-off.
    takeOffWaiter = Ovreline::Tools::RoutineJobs::StartJob(TakeOffWait(::Engine::Ref<FlightTracker>(*this), collision));
}

::Engine::Routine FlightTracker::TakeOffWait(::Engine::Ref<FlightTracker> self, ContactInfo collision) {
    // Set before the conditions below, so a later hop or a start from other ground counts as
    // airborne as well, although it publishes no TakeOffEvent.
    self->SetFlag(FlightStatus::Airborne);
    if (!collision.hasChildren || self->HasTakenOff() || self->HasCrashed()) {
        co_return;
    }
    co_await ::Engine::WaitForSeconds{2};
    // The routine outlives the aircraft on the scene's host: gone, it took off from nowhere. A crash during the
    // wait is no take-off either.
    if (!self || self->HasTakenOff() || self->HasCrashed()) {
        co_return;
    }
    // Leaving ground on any other layer ends here: the aircraft is airborne, but TookOff stays
    // unset.
    if (Tools::LayerTools::HasLayer(Tools::LayerTools::AirportLayers(), collision.layer)) {
        self->SetFlag(FlightStatus::TookOff | FlightStatus::LeftDepartureAirport);
        Events::TakeOffEvent(self->Position()).Call();
    }
}

void FlightTracker::TouchDown(const ContactInfo& collision, bool inWater) {
    // The decisions below use the flags as they were at the contact, whatever the events and flag
    // changes in between do to trackedStatus.
    const FlightStatus entry = trackedStatus;
    Events::TouchDownStarted().Call();
    Ovreline::Tools::RoutineJobs::StopJob(takeOffWaiter);
    UnsetFlag(FlightStatus::Airborne);
    const FlightStatus firstTouchDownMask = FlightStatus::TookOff | FlightStatus::TouchedDown | FlightStatus::Crashed;
    // True only with TookOff set and both others clear. The mask is 1 + 8 + 16 = 25: a status of 3
    // gives 1 and is the first touch-down, while 11, already touched down, gives 9 and is not.
    if ((entry & firstTouchDownMask) == FlightStatus::TookOff) {
        SetFlag(FlightStatus::TouchedDown);
        Events::TouchDownEvent(Position(), IsAboveArrivalAirport()).Call();
    }
    const bool crashed = (entry & FlightStatus::Crashed) != FlightStatus::None;
    if (inWater) {
        // A crashed aircraft that enters water is no landing, so it gets neither the flag nor the
        // event here; Crashed sets WaterLanded for a crash in water.
        if (!crashed) {
            SetFlag(FlightStatus::WaterLanded);
            Events::LandedEvent(true).Call();
        }
        return;
    }
    if (!collision.hasChildren) {
        return;
    }
    if (Tools::LayerTools::IsLayer(collision.layer, "ArrivalAirport")) {
        SetFlag(FlightStatus::ReachedDestinationAirport);
        Events::LandedEvent(false).Call();
    }
}

void FlightTracker::Crashed(bool inWater) {
    // The flags go up before the event, so a listener that asks the tracker already finds the
    // flight crashed.
    SetFlag(inWater ? FlightStatus::Crashed | FlightStatus::WaterLanded : FlightStatus::Crashed);
    Events::VehicleCrashedEvent(Position(), inWater).Call();
}

void FlightTracker::OnVehicleStopped() {
    // Depends on the confirmed take-off, not on the position: after a hop of less than two seconds
    // the aircraft still counts as being at departure.
    const bool inDeparture = !HasTakenOff();
    SetFlag(FlightStatus::HasStopped);
    Events::VehicleStoppedEvent(inDeparture).Call();
}

void FlightTracker::OnVehicleStartedMoving() {
    const bool inDeparture = !HasTakenOff();
    // ResetTracking starts the flight with HasStopped set, so the first roll clears it here.
    UnsetFlag(FlightStatus::HasStopped);
    Events::VehicleStartedMovingEvent(inDeparture).Call();
}

void FlightTracker::OnVehicleFlipped(bool facingLeft) {
    // Set by a turn in either direction and not cleared by turning back; which way the aircraft
    // now faces is only in the event.
    SetFlag(FlightStatus::HasFlipped);
    Events::VehicleFlippedEvent(facingLeft).Call();
}

void FlightTracker::SetInCloud(bool inCloud) {
    // Callers may report the same state repeatedly; only a change gets past this and is published.
    if (inCloud == IsInCloud()) {
        return;
    }
    if (inCloud) {
        SetFlag(FlightStatus::InCloud);
    } else {
        UnsetFlag(FlightStatus::InCloud);
    }
    Events::VehicleInCloudEvent(inCloud).Call();
}

} // namespace Source::Aircrafts::Tracking
