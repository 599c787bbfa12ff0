#pragma once

#include "Engine/Core/AnimationCurve.h"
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

/// The engine effects' kind: what turns, what smokes and which loop sounds.
enum class EngineKind { Jet, Propeller, TurboProp };

/// The engine's and the airframe's effects, in metres from the aircraft's origin.
struct AircraftEffectsTuning {
    EngineKind engineKind = EngineKind::Propeller;
    /// Where the exhaust trail leaves the airframe (jet and turboprop).
    Engine::Vec2 trailAnchor{};
    /// A sputtering engine's rotation factor over a sine −1..1.
    Engine::AnimationCurve sputterCurve = Engine::AnimationCurve::Linear(-1, 0.35f, 1, 1);
    /// The belly scrape's full-effect air speed, m/s; at least 1.
    int maxReference = 40;
};

/// Where the four light sprites sit on the airframe.
struct AircraftLightsTuning {
    Engine::Vec2 navigation{};
    Engine::Vec2 strobe{};
    Engine::Vec2 beacon{};
    Engine::Vec2 landing{};
};

/// Where the airline's call sign (on the fuselage) and icon (on the tail) are painted.
struct AircraftLiveryTuning {
    Engine::Vec2 callSign{};
    Engine::Vec2 icon{};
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
    AircraftEffectsTuning effects;
    AircraftLightsTuning lights;
    AircraftLiveryTuning livery;

    /// Throws DataError for values the flight cannot work with: no flap stage, an empty tank, a body without mass,
    /// a scrape reference below 1 m/s.
    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Data
