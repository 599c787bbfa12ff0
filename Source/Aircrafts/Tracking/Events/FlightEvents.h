#pragma once

#include "Engine/Core/Vec2.h"
#include "Ovreline/Tools/Events/Event.h"

// What the flight tracker and the aircraft publish when a tracked state changes. Each is built anew for every
// publication; the payload is fixed by the constructor.

namespace Source::Aircrafts::Tracking::Events {

using Ovreline::Tools::Events::Event;

/// The aircraft lost ground contact; published before the take-off wait starts.
class TakeOffStartedEvent : public Event<TakeOffStartedEvent> {};

/// The take-off from an airport is confirmed, 2 s after the contact ended.
class TakeOffEvent : public Event<TakeOffEvent> {
public:
    explicit TakeOffEvent(::Engine::Vec2 takeOffLocation) : TakeOffLocation(takeOffLocation) {}
    const ::Engine::Vec2 TakeOffLocation;
};

/// Every grounding, before anything is recorded.
class TouchDownStarted : public Event<TouchDownStarted> {};

/// The first touch-down after the take-off.
class TouchDownEvent : public Event<TouchDownEvent> {
public:
    TouchDownEvent(::Engine::Vec2 touchDownLocation, bool atArrivalAirport)
        : TouchDownLocation(touchDownLocation), AtArrivalAirport(atArrivalAirport) {}
    const ::Engine::Vec2 TouchDownLocation;
    const bool AtArrivalAirport;
};

/// A grounding that lands the flight: on the arrival airport (every contact with it), or on water without a crash.
class LandedEvent : public Event<LandedEvent> {
public:
    explicit LandedEvent(bool inWater) : InWater(inWater) {}
    const bool InWater;
};

/// A crash with the landing autopilot engaged, turned into a set-down at the airport it approached.
class CrashAvertedEvent : public Event<CrashAvertedEvent> {};

/// A flip asked for on the ground, refused.
class FlipRefusedEvent : public Event<FlipRefusedEvent> {};

class VehicleCrashedEvent : public Event<VehicleCrashedEvent> {
public:
    VehicleCrashedEvent(::Engine::Vec2 touchDownLocation, bool waterLanded)
        : TouchDownLocation(touchDownLocation), WaterLanded(waterLanded) {}
    /// Where it crashed.
    const ::Engine::Vec2 TouchDownLocation;
    const bool WaterLanded;
};

/// The aircraft entered water: a valid water landing, or a crash in water.
class WaterLandEvent : public Event<WaterLandEvent> {
public:
    explicit WaterLandEvent(bool landedSuccessfully) : LandedSuccessfully(landedSuccessfully) {}
    const bool LandedSuccessfully;
};

class VehicleStoppedEvent : public Event<VehicleStoppedEvent> {
public:
    explicit VehicleStoppedEvent(bool isInDepartureAirport) : IsInDepartureAirport(isInDepartureAirport) {}
    /// No take-off has been confirmed yet.
    const bool IsInDepartureAirport;
};

class VehicleStartedMovingEvent : public Event<VehicleStartedMovingEvent> {
public:
    explicit VehicleStartedMovingEvent(bool isInDepartureAirport) : IsInDepartureAirport(isInDepartureAirport) {}
    const bool IsInDepartureAirport;
};

/// The turn-around finished.
class VehicleFlippedEvent : public Event<VehicleFlippedEvent> {
public:
    explicit VehicleFlippedEvent(bool facingLeft) : FacingLeft(facingLeft) {}
    const bool FacingLeft;
};

class VehicleInCloudEvent : public Event<VehicleInCloudEvent> {
public:
    explicit VehicleInCloudEvent(bool enteredCloud) : EnteredCloud(enteredCloud) {}
    const bool EnteredCloud;
};

class TerrainImminentEvent : public Event<TerrainImminentEvent> {
public:
    TerrainImminentEvent(bool terrainIsImminent, ::Engine::Vec2 impactPoint)
        : TerrainIsImminent(terrainIsImminent), ImpactPoint(impactPoint) {}
    const bool TerrainIsImminent;
    /// Zero when the way is clear.
    const ::Engine::Vec2 ImpactPoint;
};

class VehicleOutOfBoundsEvent : public Event<VehicleOutOfBoundsEvent> {
public:
    explicit VehicleOutOfBoundsEvent(bool isOutOfBounds) : IsOutOfBounds(isOutOfBounds) {}
    const bool IsOutOfBounds;
};

class EnteredAirportAirspaceEvent : public Event<EnteredAirportAirspaceEvent> {
public:
    explicit EnteredAirportAirspaceEvent(bool isOverArrivalAirport) : IsOverArrivalAirport(isOverArrivalAirport) {}
    const bool IsOverArrivalAirport;
};

class LeftAirportAirspaceEvent : public Event<LeftAirportAirspaceEvent> {};

/// Once per flight, at half the flight distance.
class PastHalfWayEvent : public Event<PastHalfWayEvent> {};

} // namespace Source::Aircrafts::Tracking::Events
