#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/AircraftTuning.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Source::Data {

/// The aircraft's shape, in metres from its origin at the bottom of the wheels, nose to the right.
struct AircraftGeometry {
    std::string drawing;            ///< the side-view sprite of the airframe
    std::string livery = "#2E7DF6"; ///< the airline colour of tail and cheat line
    float drawingScale = 1;
    Engine::Vec2 drawingOffset{};
    /// Convex outlines of the body colliders ("Plane").
    std::vector<std::vector<Engine::Vec2>> hull;
    /// Wheels as (x, radius): each stands on y 0, its centre at y = radius; each has a gear leg.
    std::vector<Engine::Vec2> wheels;
    /// Where the gear legs meet the airframe, per wheel (y of the top of the leg).
    std::vector<float> gearLegTops;
    /// Propeller hubs (x, y) and their blade length, as (x, y) and `propellerSize`.
    std::vector<Engine::Vec2> propellers;
    float propellerSize = 1.6f;
    bool retractableGear = false;
};

/// The authored tuning of an aircraft's template: its flight limits at the top, then one group per module, so that
/// screens and rules read them without building the aircraft, and the template is built from them. Speeds in m/s,
/// altitude in world units (metres), fuel in litres, rpm in revolutions per minute.
class AircraftTemplateData : public Engine::DataAsset {
public:
    AircraftFlightLimits limits; ///< authored at the top level of the asset
    float fuelCapacity = 0;      ///< litres, the fuel system's configured capacity, before any level bonus

    AircraftBodyTuning body;
    AircraftControllerTuning controller;
    AircraftWingsTuning wings;
    AircraftFlapsTuning flaps;
    AircraftEngineTuning engine;
    AircraftFuelTuning fuel;
    AircraftAutopilotTuning autopilot;
    AircraftControlsTuning controls;
    AircraftTurbulenceTuning turbulence;
    AircraftTrackerTuning tracker;
    AircraftGearTuning gear;
    AircraftDamageTuning damage;
    AircraftGeometry geometry;

    /// Throws DataError for values the flight cannot work with: no flap stage, an empty tank, a body without mass.
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Data
