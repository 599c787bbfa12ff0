/*
 * Fills an aircraft template from its JSON asset and refuses values that break the checks made
 * here. Read takes the flight limits and the fuel capacity from the top level, then passes each
 * nested group to a helper or lambda that fills the matching member. Checks run after the values
 * they compare have been read, so they judge the combined result of authored values and defaults.
 * Keys read with Require must be present once their group is; those taken with Read may be left
 * out.
 */
#include "Source/Data/AircraftTemplateData.h"

#include "Engine/Data/JsonReader.h"

#include <fmt/format.h>

namespace Source::Data {

namespace {

// Also the cap for gear leg tops and for the damage group's fail configurations.
constexpr std::size_t MaxParts = 32; // outlines, wheels, propellers

// The reader names its fields by their full path only when it converts them; our own checks name them the same.
std::string At(const Engine::JsonReader& in, std::string_view key) {
    // An empty path gives the key alone; the path "body" with the key "mass" gives "body.mass".
    return in.GetPath().empty() ? std::string(key) : in.GetPath() + "." + std::string(key);
}

void ReadBody(const Engine::JsonReader& in, AircraftBodyTuning& body) {
    in.Require("mass", body.mass);
    in.Read("gravityScale", body.gravityScale);
    in.Read("linearDrag", body.linearDrag);
    in.Read("angularDrag", body.angularDrag);
    in.Read("centerOfMass", body.centerOfMass);
    in.Read("wheelFriction", body.wheelFriction);
    in.Read("brakeFriction", body.brakeFriction);
    // The negated form also refuses NaN, for which each ordered comparison is false; a test for
    // mass <= 0 would let it through.
    if (!(body.mass > 0)) {
        in.Fail(At(in, "mass"), "must be above 0");
    }
    // A negative value in either friction is reported under wheelFriction; 0 is accepted.
    if (body.wheelFriction < 0 || body.brakeFriction < 0) {
        in.Fail(At(in, "wheelFriction"), "frictions must not be negative");
    }
}

void ReadController(const Engine::JsonReader& in, AircraftControllerTuning& controller) {
    in.Read("pitchingImpulse", controller.pitchingImpulse);
    in.Read("pitchInertia", controller.pitchInertia);
    in.Read("windEffector", controller.windEffector);
    in.Read("velocityCorrection", controller.velocityCorrection);
    in.Read("noseDiveFactor", controller.noseDiveFactor);
    in.Read("waterDrag", controller.waterDrag);
}

// Only maxLift may be left out, as it has a default of its own; the other members start at 0 or as
// a curve without authored points.
void ReadWings(const Engine::JsonReader& in, AircraftWingsTuning& wings) {
    in.Read("maxLift", wings.maxLift);
    in.Require("maxWingDrag", wings.maxWingDrag);
    in.Require("wingDragActivationCurve", wings.wingDragActivationCurve);
    in.Require("liftCurve", wings.liftCurve);
    in.Require("wingStallCurve", wings.wingStallCurve);
    in.Require("wingLiftMinSpeed", wings.wingLiftMinSpeed);
    in.Require("wingLiftBufferZoneSpeed", wings.wingLiftBufferZoneSpeed);
    in.Require("wingLiftMaxSpeed", wings.wingLiftMaxSpeed);
}

void ReadFlaps(const Engine::JsonReader& in, AircraftFlapsTuning& flaps) {
    in.Require("minStageLift", flaps.minStageLift);
    in.Require("maxStageLift", flaps.maxStageLift);
    in.Require("minDrag", flaps.minDrag);
    in.Read("maxDrag", flaps.maxDrag);
    in.Require("flapStages", flaps.flapStages);
    in.Require("flapMovementSpeed", flaps.flapMovementSpeed);
    in.Require("upliftCurve", flaps.upliftCurve);
    in.Require("dragCurve", flaps.dragCurve);
    in.Read("dragActivationThreshold", flaps.dragActivationThreshold);
    in.Require("stressSpeed", flaps.stressSpeed);
    // 0 would leave no stage beyond the retracted one.
    if (flaps.flapStages < 1) {
        in.Fail(At(in, "flapStages"), fmt::format("must be at least 1, found {}", flaps.flapStages));
    }
}

void ReadEngine(const Engine::JsonReader& in, AircraftEngineTuning& engine) {
    in.Read("idleRpm", engine.idleRpm);
    in.Read("maxRpm", engine.maxRpm);
    in.Read("redLineRpm", engine.redLineRpm);
    in.Require("failureRpmPenalty", engine.failureRpmPenalty);
    in.Read("rpmInertia", engine.rpmInertia);
    in.Require("maxThrust", engine.maxThrust);
    in.Require("rpmToForceCurve", engine.rpmToForceCurve);
    in.Require("rpmStallingCurve", engine.rpmStallingCurve);
    in.Read("stallingRpm", engine.stallingRpm);
    // Compares all three because an asset may author just some of them. The defaults 1000 < 6500
    // <= 8000 pass; a redLineRpm of 9000 beside the default maximum of 8000 fails. The red line
    // may equal the maximum, but idle must stay below the red line.
    if (!(engine.idleRpm < engine.redLineRpm && engine.redLineRpm <= engine.maxRpm)) {
        in.Fail(At(in, "redLineRpm"), fmt::format("idle {} < red line {} <= max {} must hold", engine.idleRpm,
                                                  engine.redLineRpm, engine.maxRpm));
    }
}

// Every key is optional, since the struct starts with its own rates and linear curves. The tank's
// size is not part of this group: AircraftTemplateData::Read takes it from the top level.
void ReadFuel(const Engine::JsonReader& in, AircraftFuelTuning& fuel) {
    in.Read("maxFuelFlowRate", fuel.maxFuelFlowRate);
    in.Read("leakDrainRate", fuel.leakDrainRate);
    in.Read("fuelFlowActivation", fuel.fuelFlowActivation);
    in.Read("rpmImpactFunction", fuel.rpmImpactFunction);
    in.Read("engineLoadImpactFunction", fuel.engineLoadImpactFunction);
}

void ReadGear(const Engine::JsonReader& in, AircraftGearTuning& gear) {
    in.Require("gearMoveTime", gear.gearMoveTime);
    in.Read("stressInAirSpeed", gear.stressInAirSpeed);
    in.Read("stressAltitude", gear.stressAltitude);
    in.Read("movementCurve", gear.movementCurve);
    in.Read("rotationCurve", gear.rotationCurve);
    if (!(gear.gearMoveTime > 0)) {
        in.Fail(At(in, "gearMoveTime"), "must be above 0");
    }
}

void ReadDamage(const Engine::JsonReader& in, AircraftDamageTuning& damage) {
    using Source::Aircrafts::ComponentType;
    in.Require("randomFailureChance", damage.randomFailureChance);
    in.Require("minTimeUntilFailAttempt", damage.minTimeUntilFailAttempt);
    in.Require("maxTimeUntilFailAttempt", damage.maxTimeUntilFailAttempt);
    if (damage.randomFailureChance < 0 || damage.randomFailureChance > 1) {
        in.Fail(At(in, "randomFailureChance"), "a chance lies within 0..1");
    }
    // Testing the minimum's sign is enough, because the maximum may not be smaller. 20 and 90
    // pass, as do 30 and 30; 90 and 20 fail.
    if (damage.minTimeUntilFailAttempt < 0 || damage.maxTimeUntilFailAttempt < damage.minTimeUntilFailAttempt) {
        in.Fail(At(in, "maxTimeUntilFailAttempt"), "0 <= minTimeUntilFailAttempt <= maxTimeUntilFailAttempt must hold");
    }
    // The callback below appends, so parts left from an earlier Read have to go first or they
    // would stay in front of the new ones.
    damage.failConfigurations.clear();
    in.ReadObjects("failConfigurations", [&](const Engine::JsonReader& entry, std::size_t) {
        // Tested before the append, hence >=: the 33rd entry fails while the list holds 32.
        // ReadBounded tests a finished list and uses > for the same limit.
        if (damage.failConfigurations.size() >= MaxParts) {
            entry.Fail(entry.GetPath(), fmt::format("at most {} parts", MaxParts));
        }
        AircraftFailTuning part;
        // A new part starts as Engine, so an entry without this key could otherwise pass for the
        // engine's.
        if (!entry.Has("component")) {
            entry.Fail(entry.PathOf("component"), "names the part: Engine, FuelSystem, Flaps or LandingGear");
        }
        entry.ReadEnum("component", part.component,
                       {{"Engine", ComponentType::Engine},
                        {"FuelSystem", ComponentType::FuelSystem},
                        {"Flaps", ComponentType::Flaps},
                        {"LandingGear", ComponentType::LandingGear}});
        entry.Require("randomFailChance", part.randomFailChance);
        entry.Require("maxTimeUnderStress", part.maxTimeUnderStress);
        if (part.randomFailChance < 0 || part.randomFailChance > 1 || part.maxTimeUnderStress < 0) {
            entry.Fail(entry.GetPath(), "a chance lies within 0..1 and a stress time is not negative");
        }
        // Keeps the authored order, which AircraftDamageTuning defines as the parts' priority.
        damage.failConfigurations.push_back(part);
    });
}

// Reads the whole list before testing its size, so the message can give the real length, such as
// 33. An empty list passes; a caller that needs entries must check for that itself.
template <class T>
void ReadBounded(const Engine::JsonReader& in, std::string_view key, std::vector<T>& out) {
    in.Read(key, out);
    if (out.size() > MaxParts) {
        in.Fail(At(in, key), fmt::format("at most {} entries, found {}", MaxParts, out.size()));
    }
}

void ReadGeometry(const Engine::JsonReader& in, AircraftGeometry& geometry) {
    in.Require("drawing", geometry.drawing);
    in.Read("livery", geometry.livery);
    in.Read("drawingScale", geometry.drawingScale);
    in.Read("drawingOffset", geometry.drawingOffset);
    ReadBounded(in, "hull", geometry.hull);
    // Walks by index so that the failure can name the outline: a third one with 2 points is
    // reported as hull[2].
    for (std::size_t i = 0; i < geometry.hull.size(); ++i) {
        if (geometry.hull[i].size() < 3 || geometry.hull[i].size() > 8) {
            in.Fail(At(in, fmt::format("hull[{}]", i)), "an outline has 3 to 8 points");
        }
    }
    ReadBounded(in, "wheels", geometry.wheels);
    ReadBounded(in, "gearLegTops", geometry.gearLegTops);
    ReadBounded(in, "propellers", geometry.propellers);
    in.Read("propellerSize", geometry.propellerSize);
    in.Read("retractableGear", geometry.retractableGear);
    // Propellers are left out of this test, so an aircraft may have none.
    if (geometry.hull.empty() || geometry.wheels.empty()) {
        in.Fail(At(in, "hull"), "an aircraft needs a hull and at least one wheel");
    }
    for (const Engine::Vec2& wheel : geometry.wheels) {
        if (!(wheel.y > 0)) {
            in.Fail(At(in, "wheels"), "a wheel's radius must be above 0");
        }
    }
    // The two lists are parallel: the same index describes one wheel and the top of its leg. Three
    // wheels with two leg tops fail, even when the gear is not retractable.
    if (geometry.gearLegTops.size() != geometry.wheels.size()) {
        in.Fail(At(in, "gearLegTops"), "one leg top per wheel");
    }
}

void ReadEffects(const Engine::JsonReader& in, AircraftEffectsTuning& effects) {
    // The member already holds a kind, Propeller by default, so a missing key has to be caught
    // here rather than by its value.
    if (!in.Has("engineKind")) {
        in.Fail(At(in, "engineKind"), "names the engine: Jet, Propeller or TurboProp");
    }
    in.ReadEnum("engineKind", effects.engineKind,
                {{"Jet", EngineKind::Jet}, {"Propeller", EngineKind::Propeller}, {"TurboProp", EngineKind::TurboProp}});
    in.Read("trailAnchor", effects.trailAnchor);
    in.Read("sputterCurve", effects.sputterCurve);
    // Divided by, and a share of it becomes a particle count: 0, huge or not finite cannot be used.
    double reference = effects.maxReference;
    // Read as a double so the range is tested before the conversion: 1e12 is refused below, while
    // converting it to int would be undefined behaviour.
    in.Read("maxReference", reference);
    if (!(reference >= 1 && reference <= 10000)) {
        in.Fail(At(in, "maxReference"), "an air speed of 1 to 10000 m/s");
    }
    // Drops the fraction, so 40.9 becomes 40; the lower bound of 1 keeps the result from becoming
    // 0.
    effects.maxReference = static_cast<int>(reference);
}

// All four are required, because a light left at its default position would look just like one
// placed there on purpose.
void ReadLights(const Engine::JsonReader& in, AircraftLightsTuning& lights) {
    in.Require("navigation", lights.navigation);
    in.Require("strobe", lights.strobe);
    in.Require("beacon", lights.beacon);
    in.Require("landing", lights.landing);
}

void ReadLivery(const Engine::JsonReader& in, AircraftLiveryTuning& livery) {
    in.Require("callSign", livery.callSign);
    in.Require("icon", livery.icon);
}

} // namespace

void AircraftTemplateData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    // Values go straight into the members, so a template whose Read threw holds a mix of new and
    // earlier values.
    fields.Require("maximumAirSpeed", limits.maximumAirSpeed);
    fields.Require("overSpeedAirSpeed", limits.overSpeedAirSpeed);
    fields.Require("criticalAirSpeed", limits.criticalAirSpeed);
    fields.Read("waterLandingAirSpeed", limits.waterLandingAirSpeed);
    fields.Require("maxVerticalSpeed", limits.maxVerticalSpeed);
    fields.Require("criticalVerticalSpeed", limits.criticalVerticalSpeed);
    fields.Require("maximumAltitude", limits.maximumAltitude);
    fields.Require("optimalLandingVelocity", limits.optimalLandingVelocity);
    fields.Require("criticalLandingVelocity", limits.criticalLandingVelocity);
    fields.Read("waterLandingVelocity", limits.waterLandingVelocity);
    fields.Read("criticalLandingAngle", limits.criticalLandingAngle);
    fields.Read("engineThrustRpm", limits.engineThrustRpm);
    fields.Read("flipFuelPenaltyPercent", limits.flipFuelPenaltyPercent);
    fields.Read("landingApproachDistance", limits.landingApproachDistance);
    // 50 itself is accepted, and the negated test refuses NaN as well.
    if (!(limits.landingApproachDistance >= 50)) {
        fields.Fail("landingApproachDistance", "an approach of at least 50 m gives the landing autopilot a segment");
    }
    fields.Read("landingApproachAngle", limits.landingApproachAngle);
    fields.Read("landingApproachAltitude", limits.landingApproachAltitude);
    fields.Require("fuelCapacity", fuelCapacity);
    if (!(fuelCapacity > 0)) {
        fields.Fail("fuelCapacity", "a tank must hold more than 0 litres");
    }
    // Modules are optional groups, so a tuning asset can carry only its limits (screens read nothing else).
    fields.ReadObject("body", [&](const Engine::JsonReader& in) { ReadBody(in, body); });
    // A Require inside a group binds only when that group is authored. Without "body" the mass
    // stays at its default of 1000, and without "engine" maxThrust stays 0, with no error from
    // either helper.
    fields.ReadObject("controller", [&](const Engine::JsonReader& in) { ReadController(in, controller); });
    fields.ReadObject("wings", [&](const Engine::JsonReader& in) { ReadWings(in, wings); });
    fields.ReadObject("flaps", [&](const Engine::JsonReader& in) { ReadFlaps(in, flaps); });
    fields.ReadObject("engine", [&](const Engine::JsonReader& in) { ReadEngine(in, engine); });
    fields.ReadObject("fuel", [&](const Engine::JsonReader& in) { ReadFuel(in, fuel); });
    fields.ReadObject("autopilot", [&](const Engine::JsonReader& in) {
        in.Read("maximumTorque", autopilot.maximumTorque);
        in.Read("maximumVerticalSpeed", autopilot.maximumVerticalSpeed);
        in.Read("effectCurve", autopilot.effectCurve);
    });
    fields.ReadObject("controls",
                      [&](const Engine::JsonReader& in) { in.Read("yokeResponse", controls.yokeResponse); });
    fields.ReadObject("turbulence", [&](const Engine::JsonReader& in) {
        in.Read("windReleaseTime", turbulence.windReleaseTime);
        in.Read("windPickupTime", turbulence.windPickupTime);
    });
    fields.ReadObject("tracker", [&](const Engine::JsonReader& in) {
        in.Read("terrainScanDistance", tracker.terrainScanDistance);
        in.Read("maxAltitudeApproachingDelta", tracker.maxAltitudeApproachingDelta);
    });
    fields.ReadObject("geometry", [&](const Engine::JsonReader& in) { ReadGeometry(in, geometry); });
    fields.ReadObject("gear", [&](const Engine::JsonReader& in) { ReadGear(in, gear); });
    fields.ReadObject("damage", [&](const Engine::JsonReader& in) { ReadDamage(in, damage); });
    fields.ReadObject("effects", [&](const Engine::JsonReader& in) { ReadEffects(in, effects); });
    fields.ReadObject("lights", [&](const Engine::JsonReader& in) { ReadLights(in, lights); });
    // These are positions only; the colour held in geometry.livery is read by ReadGeometry.
    fields.ReadObject("livery", [&](const Engine::JsonReader& in) { ReadLivery(in, livery); });
}

} // namespace Source::Data
