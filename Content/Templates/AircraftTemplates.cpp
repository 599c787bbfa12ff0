/*
 * Registers a build recipe for every aircraft data file in the content folder, and builds the
 * whole aircraft under a root object when a recipe runs. A build loads the tuning data, makes the
 * colliders and drawings first, then the flight modules, then the camera, effects and cannon. The
 * early steps hand their results on through a small struct of references, through the bcm
 * component on the root, and through child objects found again by name. That makes the order of
 * the steps binding. Sizes of effects, lights and lettering follow from the hull outline, so one
 * set of numbers serves small and large aircraft.
 */
#include "Content/Templates/AircraftTemplates.h"

#include "Content/Templates/AircraftCamera.h"
#include "Content/Templates/CombatTemplates.h"
#include "Content/Templates/Ui/CockpitTemplates.h"
#include "Engine/Audio/SoundLibrary.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/FrictionMaterial.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Source/Aircrafts/Autopilot.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Camera/AssignAircraftName.h"
#include "Source/Aircrafts/Effects/EngineEffectsModule.h"
#include "Source/Aircrafts/Effects/LandingGearEffectsController.h"
#include "Source/Aircrafts/Effects/LightController.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Effects/WaterCrashEffectsModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/LandingGearModule.h"
#include "Source/Aircrafts/NonPhysicsSimulator.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/AirlineIconsData.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <numbers>

namespace Content::Templates {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Source::Data::AircraftTemplateData;
namespace Aircrafts = Source::Aircrafts;

// A sorting layer for drawing, separate from the scene layers that Layer() looks up. Within it
// this code stacks, from back to front: exhaust trail -3, gear struts -2, wheels -1, airframe 0,
// propellers 1, call sign and airline icon 2, particles 4, lights 5. A new part needs an order
// that fits this stack.
constexpr const char* AircraftLayer = "Aircraft";

int Layer(const char* name) {
    return Engine::Layers::NameToLayer(name);
}

// Adds a renderer to the object and returns it even when the named drawing is missing, so callers
// can go on to tint it or hand it to a module. A missing drawing costs a warning and an invisible
// part, not the build.
Ref<Engine::SpriteRenderer> Draw(const Engine::VectorSpriteRegistry& sprites, const Ref<SceneObject>& on,
                                 const std::string& name, int order, const Engine::Color& livery) {
    auto renderer = on->AddComponent<Engine::SpriteRenderer>();
    auto sprite = sprites.Find(name);
    if (!sprite) {
        Engine::Log::Warning(
            fmt::format("no drawing \"{}\" is loaded; the aircraft's {} draws nothing", name, on->GetName()));
    }
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingLayerName(AircraftLayer);
    renderer->SetSortingOrder(order);
    // The livery goes into a named colour slot of the drawing and not over the whole sprite, so
    // the other colours of the drawing keep their own values.
    renderer->SetSlotColor("livery", livery);
    return renderer;
}

// An octagon around a wheel whose flat bottom stands on y 0: the wheels slide on the ground, so a polygon serves.
std::vector<Vec2> WheelOutline(Vec2 wheel) {
    // wheel.y is both the height of the wheel's centre and its radius, as the wheel rests on y 0.
    // Dividing by cos(22.5°) pushes the corners out until the flat sides, not the corners, lie one
    // radius from the centre. For a radius of 0.5 the corners sit about 0.541 out.
    const float corner = wheel.y / std::cos(std::numbers::pi_v<float> / 8);
    std::vector<Vec2> outline;
    for (int i = 0; i < 8; ++i) {
        // The half step turns the octagon so that two corners share the lowest height, at 247.5°
        // and 292.5°. With a radius of 0.5 both come to 0.5 - 0.541 * 0.924 = 0. Without it a
        // single corner would point down and reach below the ground line.
        const float angle = (static_cast<float>(i) + 0.5f) * std::numbers::pi_v<float> / 4;
        outline.push_back({wheel.x + corner * std::cos(angle), wheel.y + corner * std::sin(angle)});
    }
    return outline;
}

// What the modules need of the airframe once it is built.
struct Airframe {
    // Shared by all wheels, since their outlines are paths of one collider. The bcm component and,
    // with retractable gear, the gear module both receive this same reference.
    Ref<Engine::Collider> wheelCollider;
    Ref<Engine::SpriteRenderer> drawing;
    // In the order of geometry.wheels, so an index into one is valid for the other; BuildGear
    // relies on that.
    std::vector<Ref<SceneObject>> legs; ///< one per wheel, at the wheel's centre
};

// Length along x for the camera's zoom. Both ends start at 0, so the origin counts as part of the
// span: points from -4 to 9 give 13, while points from 2 to 9 give 9. An empty hull gives 0, which
// the camera's zoom limits turn into their minimum. BoxOf measures differently, from the points
// alone.
float AirframeLength(const std::vector<std::vector<Vec2>>& hull) {
    float low = 0;
    float high = 0;
    for (const auto& path : hull) {
        for (const Vec2& point : path) {
            low = std::min(low, point.x);
            high = std::max(high, point.x);
        }
    }
    return high - low;
}

// Makes the parts that collide and the parts that are seen as separate children of the root, and
// records in airframe what later steps need. Child names matter: BuildEngineEffects finds the
// propellers again by theirs.
void BuildAirframe(SceneObject& root, const AircraftTemplateData& tuning, const Engine::VectorSpriteRegistry& sprites,
                   Airframe& airframe) {
    const auto& geometry = tuning.geometry;
    // White is the colour the parse starts from; its result is not checked here, so a livery
    // string does not decide whether the build goes on.
    Engine::Color livery = Engine::Color::White();
    Engine::Color::TryParse(geometry.livery, livery);
    const Ref<SceneObject> self(&root);

    auto hull = SceneObject::Create("Hull", self);
    hull->SetLayer(Layer("Plane"));
    hull->AddComponent<Engine::PolygonCollider>()->SetPaths(geometry.hull);

    // The wheels have their own object because they need a scene layer and a friction material of
    // their own, apart from the hull's. One collider takes all the outlines, so the material
    // applies to every wheel at once.
    auto wheels = SceneObject::Create("Wheels", self);
    wheels->SetLayer(Layer("Wheels"));
    std::vector<std::vector<Vec2>> outlines;
    for (const Vec2& wheel : geometry.wheels) {
        outlines.push_back(WheelOutline(wheel));
    }
    auto wheelShape = wheels->AddComponent<Engine::PolygonCollider>();
    wheelShape->SetPaths(std::move(outlines));
    wheelShape->SetSharedMaterial(std::make_shared<Engine::FrictionMaterial>("Wheels", tuning.body.wheelFriction));
    airframe.wheelCollider = wheelShape;

    auto drawing = SceneObject::Create("Airframe", self);
    // Offset and scale belong to the picture alone. The colliders, legs and propellers hang on the
    // root, not on this object, so changing either value moves the picture against them.
    drawing->SetLocalPosition(geometry.drawingOffset);
    drawing->SetLocalScale({geometry.drawingScale, geometry.drawingScale});
    airframe.drawing = Draw(sprites, drawing, geometry.drawing, 0, livery);

    for (std::size_t i = 0; i < geometry.wheels.size(); ++i) {
        const Vec2 wheel = geometry.wheels[i];
        // gearLegTops is read by the wheel's index and so must have an entry for each wheel. The
        // strut runs from the wheel's centre to the leg's top: a top at 1.6 over a centre at 0.4
        // gives 1.2. The floor of 0.01 keeps the scale positive when the top is level with the
        // centre or below it.
        const float legLength = std::max(geometry.gearLegTops[i] - wheel.y, 0.01f);
        auto leg = SceneObject::Create(fmt::format("Gear Leg {}", i + 1), self);
        // The leg's origin is the wheel's centre, and strut and tyre are its children. Moving or
        // turning this one object therefore carries both, which is what the gear setup does with
        // it.
        leg->SetLocalPosition({wheel.x, wheel.y});
        airframe.legs.push_back(leg);
        auto strut = SceneObject::Create("Strut", leg);
        strut->SetLocalScale({wheel.y * 0.45f, legLength});
        Draw(sprites, strut, "AircraftGearLeg", -2, livery);
        auto tyre = SceneObject::Create("Wheel", leg);
        tyre->SetLocalScale({wheel.y, wheel.y});
        Draw(sprites, tyre, "AircraftWheel", -1, livery);
    }
    for (std::size_t i = 0; i < geometry.propellers.size(); ++i) {
        // Numbered from 1. BuildEngineEffects looks up the same names under the root, so both
        // format strings must change together.
        auto propeller = SceneObject::Create(fmt::format("Propeller {}", i + 1), self);
        propeller->SetLocalPosition(geometry.propellers[i]);
        propeller->SetLocalScale({geometry.propellerSize, geometry.propellerSize});
        Draw(sprites, propeller, "AircraftPropeller", 1, livery);
    }
}

// The nose wheel (furthest forward) and the main wheel (furthest back) retract; a leg folds up into the airframe,
// the nose leg backwards and the main leg forwards, its wheel drawn behind the hull.
void BuildGear(SceneObject& root, const AircraftTemplateData& tuning, const Airframe& airframe,
               const Ref<Aircrafts::BodyControlModule>& bcm) {
    const auto& geometry = tuning.geometry;
    auto gear = root.AddComponent<Aircrafts::LandingGearModule>();
    gear->bcm = bcm;
    gear->tuning = tuning.gear;
    gear->landingCollider = airframe.wheelCollider;
    std::size_t front = 0;
    std::size_t back = 0;
    for (std::size_t i = 0; i < geometry.wheels.size(); ++i) {
        // Forward is towards greater x. Both indices start at the first wheel and change on a
        // strict comparison, so of two equal positions the earlier wins. For x values -2, 6 and -3
        // the front goes from 0 to 1 and the back from 0 to 2.
        front = geometry.wheels[i].x > geometry.wheels[front].x ? i : front;
        back = geometry.wheels[i].x < geometry.wheels[back].x ? i : back;
    }
    auto pose = [&](std::size_t i, float upAngle) {
        const Vec2 wheel = geometry.wheels[i];
        Aircrafts::GearSetup setup;
        setup.downPosition = wheel;
        // The raised wheel keeps its x and rises to one radius above the leg's top. A wheel at (3,
        // 0.5) with a leg top of 1.5 goes up to (3, 2.0).
        setup.upPosition = {wheel.x, geometry.gearLegTops[i] + wheel.y};
        setup.upAngle = upAngle;
        setup.gearTransform = airframe.legs[i];
        return setup;
    };
    gear->frontGearSetup = pose(front, 90);
    gear->backGearSetup = pose(back, -90);
    // Set in this function alone, so an aircraft with fixed gear leaves bcm without a gear module
    // from here. BuildBellyScrape copies this reference later.
    bcm->gearModule = gear;
}

// Copies the failure settings from the data into the module's own configuration type, part by
// part, so the loaded data is not altered by what happens to one aircraft. The airframe's drawing
// is handed over as the sprite the module works on; gear and propellers are not in its list.
void BuildDamage(SceneObject& root, const AircraftTemplateData& tuning, const Airframe& airframe,
                 const Ref<Aircrafts::BodyControlModule>& bcm) {
    auto damage = root.AddComponent<Aircrafts::BodyDamageModule>();
    damage->bcm = bcm;
    if (airframe.drawing) {
        damage->aircraftSprites.push_back(airframe.drawing);
    }
    damage->randomFailureChance = tuning.damage.randomFailureChance;
    damage->minTimeUntilFailAttempt = tuning.damage.minTimeUntilFailAttempt;
    damage->maxTimeUntilFailAttempt = tuning.damage.maxTimeUntilFailAttempt;
    for (const auto& part : tuning.damage.failConfigurations) {
        Aircrafts::FailConfiguration configuration;
        configuration.component = part.component;
        configuration.randomFailChance = part.randomFailChance;
        configuration.maxTimeUnderStress = part.maxTimeUnderStress;
        damage->failConfigurations.push_back(configuration);
    }
    bcm->bodyDamageModule = damage;
}

// Adds the modules first and connects them afterwards, because they refer to each other in
// circles: wings, flaps, engine and fuel point to bcm, while bcm points to wings and engine. Must
// run after BuildAirframe, which supplies the wheel collider and the legs, and before the camera
// and the effects, which fetch components from the root.
void BuildModules(SceneObject& root, const std::shared_ptr<Source::Data::AircraftData>& data,
                  const AircraftTemplateData& tuning, const Airframe& airframe) {
    const Ref<Engine::Collider>& wheelCollider = airframe.wheelCollider;
    auto body = root.AddComponent<Engine::RigidBody>();
    Engine::PhysicsBody& physics = body->Body();
    physics.SetMass(tuning.body.mass);
    physics.SetGravityScale(tuning.body.gravityScale);
    physics.SetLinearDrag(tuning.body.linearDrag);
    physics.SetAngularDrag(tuning.body.angularDrag);

    // An object and not a bare position, since bcm takes a reference to it. Being a child of the
    // root, it moves and turns with the aircraft.
    auto centre = SceneObject::Create("Center Of Mass", Ref<SceneObject>(&root));
    centre->SetLocalPosition(tuning.body.centerOfMass);

    auto controller = root.AddComponent<Aircrafts::VehicleController>();
    auto bcm = root.AddComponent<Aircrafts::BodyControlModule>();
    auto wings = root.AddComponent<Aircrafts::Wings>();
    auto flaps = root.AddComponent<Aircrafts::WingFlaps>();
    auto engine = root.AddComponent<Aircrafts::Engine>();
    auto fuel = root.AddComponent<Aircrafts::FuelSystem>();
    auto autopilot = root.AddComponent<Aircrafts::Autopilot>();
    auto simulator = root.AddComponent<Aircrafts::NonPhysicsSimulator>();
    auto landingAutoPilot = root.AddComponent<Aircrafts::Landing::LandingAutoPilot>();
    auto tracker = root.AddComponent<Aircrafts::Tracking::FlightTracker>();

    controller->bcm = bcm;
    controller->flightTracker = tracker;
    // The second friction material beside the one the wheels start with. The controller holds it
    // ready; nothing in the build puts it on the collider.
    controller->brakeMaterial = std::make_shared<Engine::FrictionMaterial>("Brakes", tuning.body.brakeFriction);
    controller->tuning = tuning.controller;
    // Empty when no aircraft in the library uses this template; the build still completes.
    controller->aircraftData = Ref<Source::Data::AircraftData>(data);
    // One pair of cockpits for the fleet: the hub tells them the aircraft's limits, stages and gear.
    using Cockpit = Ovreline::Core::ActorTemplate<Aircrafts::Instruments::InstrumentCluster>;
    // A cockpit template that is not registered leaves the controller's field as it was, so the
    // lookup at build time depends on the cockpits having been registered before the aircraft is
    // built.
    if (const Engine::Template* portrait = Engine::TemplateLibrary::Find(Ui::CockpitPortraitTemplate)) {
        controller->portraitCockpitTemplate = Cockpit(*portrait);
    }
    if (const Engine::Template* landscape = Engine::TemplateLibrary::Find(Ui::CockpitLandscapeTemplate)) {
        controller->landscapeCockpitTemplate = Cockpit(*landscape);
    }
    controller->turbulenceConfiguration.windReleaseTime = tuning.turbulence.windReleaseTime;
    controller->turbulenceConfiguration.windPickupTime = tuning.turbulence.windPickupTime;

    bcm->engine = engine;
    bcm->wings = wings;
    bcm->nonPhysicsSimulator = simulator;
    bcm->controller = controller;
    bcm->centerOfMass = centre;
    bcm->planeBody = body;
    bcm->wheelCollider = wheelCollider;
    bcm->autoPilot = autopilot;
    bcm->landingAutoPilot = landingAutoPilot;
    bcm->limits = tuning.limits;

    wings->flaps = flaps;
    wings->bcm = bcm;
    wings->tuning = tuning.wings;

    flaps->bcm = bcm;
    flaps->tuning = tuning.flaps;

    engine->bcm = bcm;
    engine->fuelSystem = fuel;
    engine->tuning = tuning.engine;

    fuel->bcm = bcm;
    fuel->maxFuelCapacity = tuning.fuelCapacity;
    fuel->tuning = tuning.fuel;

    autopilot->aircraft = controller;
    autopilot->tuning = tuning.autopilot;
    // Puts the autopilot's tick in the physics group; the other modules added here keep the tick
    // group they come with.
    autopilot->ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);

    simulator->aircraft = controller;
    landingAutoPilot->aircraft = controller;

    tracker->waterLayers = Engine::LayerMask::GetMask("Water");
    tracker->terrainWarningLayers = Engine::LayerMask::GetMask("Terrain");
    tracker->tuning = tuning.tracker;

    if (tuning.geometry.retractableGear) {
        BuildGear(root, tuning, airframe, bcm);
    }
    // Damage is built for every aircraft, retractable gear or not, once bcm is connected.
    BuildDamage(root, tuning, airframe, bcm);
}

// The sound board, the engine's kind of effects, the water and belly effects: what the aircraft sounds and shows
// beside its flight.

using Source::Data::EngineKind;

struct HullBox {
    float left = 0, right = 0, bottom = 0, top = 0;
    float Length() const { return right - left; }
    float Height() const { return top - bottom; }
};

// Bounds of all hull paths. The first point sets all four sides, so the origin does not stretch
// the box: heights from 1 to 3 give a Height() of 2, not 3. An empty hull gives a box of zeros,
// and with it effects, lights and lettering of size 0.
HullBox BoxOf(const AircraftTemplateData& tuning) {
    HullBox box{0, 0, 0, 0};
    bool first = true;
    for (const auto& path : tuning.geometry.hull) {
        for (const Vec2& point : path) {
            box.left = first ? point.x : std::min(box.left, point.x);
            box.right = first ? point.x : std::max(box.right, point.x);
            box.bottom = first ? point.y : std::min(box.bottom, point.y);
            box.top = first ? point.y : std::max(box.top, point.y);
            first = false;
        }
    }
    return box;
}

// Gives the object one more sound source on the effects track. It does not start playback, and an
// object may carry several, as the sound board does.
Ref<Engine::SoundSource> AddSound(SceneObject& on, const char* clip, bool loop) {
    auto source = on.AddComponent<Engine::SoundSource>();
    source->SetClip(Engine::SoundLibrary::Get(clip));
    source->SetLoop(loop);
    source->SetTrack(Engine::AudioTrack::Effects);
    return source;
}

const char* EngineClip(EngineKind kind) {
    switch (kind) {
    case EngineKind::Jet:
        return "EngineJet";
    case EngineKind::TurboProp:
        return "EngineTurboprop";
    case EngineKind::Propeller:
        break;
    }
    // The common exit also serves a value outside the listed kinds, so a clip name comes back in
    // any case.
    return "EnginePropeller";
}

// The sources sit together on a child object, while the module that holds them is on the root with
// the other modules. The engine and the permanent alarm loop and so sound until stopped; the short
// alarm, the flaps and the gear play through once.
Ref<Aircrafts::Effects::SoundModule> BuildSounds(SceneObject& root, EngineKind kind) {
    auto board = SceneObject::Create("Sounds", Ref<SceneObject>(&root));
    auto sounds = root.AddComponent<Aircrafts::Effects::SoundModule>();
    sounds->engineSoundSource = AddSound(*board, EngineClip(kind), true);
    sounds->permanentAlarm = AddSound(*board, "AlarmPermanent", true);
    sounds->shortAlarm = AddSound(*board, "AlarmShort", false);
    sounds->flapsServoSound = AddSound(*board, "FlapsServo", false);
    sounds->gearSound = AddSound(*board, "GearHydraulics", false);
    return sounds;
}

// Particles drawn just above the airframe, emitted only when told.
Ref<Engine::ParticleSystem> Particles(const Ref<SceneObject>& parent, const char* name, Vec2 at, float scale) {
    auto object = SceneObject::Create(name, parent);
    object->SetLocalPosition(at);
    auto particles = object->AddComponent<Engine::ParticleSystem>();
    particles->SetSortingLayerName(AircraftLayer);
    particles->SetSortingOrder(4);
    particles->playOnStart = false;
    particles->startSize = 0.25f * scale;
    particles->endSize = 0.6f * scale;
    return particles;
}

// Puts the player on the particle system's own object, so the feedback lives and moves with the
// particles it fires.
Ref<Engine::FeedbackPlayer> Feedback(const Ref<Engine::ParticleSystem>& on, std::vector<Engine::FeedbackStep> steps) {
    auto player = on->GetSceneObject().AddComponent<Engine::FeedbackPlayer>();
    player->steps = std::move(steps);
    return player;
}

// Grey smoke that rises and thins.
void Smoke(Engine::ParticleSystem& smoke, float scale, float opacity) {
    smoke.emissionRate = 14;
    smoke.lifetime = {1.2f, 2.2f};
    smoke.startSpeed = {0.6f * scale, 1.4f * scale};
    smoke.direction = 90;
    smoke.spread = 25;
    smoke.gravity = {0, 0.4f * scale};
    smoke.shapeRadius = 0.2f * scale;
    smoke.startColor = Engine::Color::FromRgb(0x5B636D, opacity);
    smoke.endColor = Engine::Color::FromRgb(0x9AA3AD, 0);
}

void BuildEngineEffects(SceneObject& root, const AircraftTemplateData& tuning,
                        const Ref<Aircrafts::BodyControlModule>& bcm) {
    namespace Effects = Aircrafts::Effects;
    const HullBox box = BoxOf(tuning);
    // A hull 2 units high gives a scale of 1, and one 4 units high gives 2, which doubles widths,
    // speeds and particle sizes alike.
    const float scale = box.Height() / 2; // the fleet's sizes against the mid-size jet's fuselage
    const Ref<SceneObject> self(&root);
    const EngineKind kind = tuning.effects.engineKind;
    // Held by the base type, so the shared wiring after the switch is written once. Each engine
    // kind has to set it there, as it is used without a check; a new kind needs its own case.
    Ref<Effects::EngineEffectsModule> module;
    // Stays empty for a propeller engine; the two cases that use it are the kinds for which the
    // block below creates it.
    Ref<Engine::TrailRenderer> trail;
    if (kind != EngineKind::Propeller) {
        auto exhaust = SceneObject::Create("Exhaust Trail", self);
        exhaust->SetLocalPosition(tuning.effects.trailAnchor);
        trail = exhaust->AddComponent<Engine::TrailRenderer>();
        trail->SetSortingLayerName(AircraftLayer);
        trail->SetSortingOrder(-3);
        // A jet's exhaust glows warm at its nozzle (the drawing fades it with the thrust); a turboprop's only smokes.
        trail->SetLit(kind != EngineKind::Jet);
        trail->time = 0.5f;
        trail->minVertexDistance = 0.4f * scale;
        trail->startWidth = kind == EngineKind::Jet ? 0.5f * scale : 0.3f * scale;
        trail->endWidth = 1.2f * scale;
        trail->startColor =
            kind == EngineKind::Jet ? Engine::Color::FromRgb(0xFFE3B3, 0.95f) : Engine::Color::FromRgb(0xE6EAEE, 0.6f);
        trail->endColor = Engine::Color::FromRgb(0xD8DEE5, 0);
        trail->SetEmitting(false);
    }
    std::vector<Ref<SceneObject>> propellers;
    for (std::size_t i = 0; i < tuning.geometry.propellers.size(); ++i) {
        // Finds the objects BuildAirframe made, which must therefore have run first.
        propellers.push_back(root.Find(fmt::format("Propeller {}", i + 1)));
    }
    // The propeller and turboprop modules are different types with the same propeller part, so one
    // helper fills both.
    const auto spin = [&](Effects::PropellerSpin& propeller) {
        propeller.propellerTransforms = propellers;
        propeller.damagedRotationSpeedEffectCurve = tuning.effects.sputterCurve;
    };
    switch (kind) {
    case EngineKind::Jet: {
        auto jet = root.AddComponent<Effects::JetEngineEffectsModule>();
        jet->trail.engineTrail = trail;
        module = jet;
        break;
    }
    case EngineKind::Propeller: {
        auto propeller = root.AddComponent<Effects::PropellerEffectsModule>();
        spin(propeller->propeller);
        module = propeller;
        break;
    }
    case EngineKind::TurboProp: {
        auto turboProp = root.AddComponent<Effects::TurboPropEngineEffects>();
        spin(turboProp->propeller);
        turboProp->trail.engineTrail = trail;
        module = turboProp;
        break;
    }
    }
    module->bcm = bcm;
    // A puff where the engine breathes out at the start and the stop, smoke from the wreck.
    const Vec2 exhaust = kind == EngineKind::Propeller && !tuning.geometry.propellers.empty()
                             ? tuning.geometry.propellers.front()
                             : tuning.effects.trailAnchor;
    auto puff = Particles(self, "Engine Puff", exhaust, scale);
    Smoke(*puff, scale, 0.7f);
    // Starting and stopping each release a fixed number of particles, 14 and 6, so the stop looks
    // weaker; its opacity is lower too. The wreck plays its system instead of a single burst.
    module->engineOnFeedback = Feedback(puff, {{Engine::ParticleBurst{puff, 14}, 0}});
    auto stop = Particles(self, "Engine Stop Puff", exhaust, scale);
    Smoke(*stop, scale, 0.45f);
    module->engineOffFeedback = Feedback(stop, {{Engine::ParticleBurst{stop, 6}, 0}});
    // The larger scale goes to both calls, so size, speed and spread of the wreck's smoke all grow
    // by 1.6 together.
    auto wreck = Particles(self, "Wreck Smoke", {(box.left + box.right) / 2, box.top}, scale * 1.6f);
    Smoke(*wreck, scale * 1.6f, 0.85f);
    module->engineDestroyedFeedback = Feedback(wreck, {{Engine::ParticlePlay{wreck, {}}, 0}});
    bcm->engineEffectsModule = module;
}

// Builds two separate feedbacks: the impact, with droplets and a splash, and the crash, with a
// sound and a haptic pulse but no particles. The second has an object of its own, so each player
// keeps its own list of steps.
void BuildWaterEffects(SceneObject& root, const AircraftTemplateData& tuning) {
    const HullBox box = BoxOf(tuning);
    const float scale = box.Height() / 2;
    auto splash = Particles(Ref<SceneObject>(&root), "Water Splash", {(box.left + box.right) / 2, box.bottom}, scale);
    splash->lifetime = {0.6f, 1.1f};
    splash->startSpeed = {3 * scale, 7 * scale};
    splash->direction = 90;
    splash->spread = 55;
    splash->gravity = {0, -9.8f};
    // The spray starts along much of the belly, not at one point: a hull 10 units long gives a
    // radius of 3 around its middle.
    splash->shapeRadius = box.Length() * 0.3f;
    splash->startColor = Engine::Color::FromRgb(0xEAF6FF, 0.95f);
    splash->endColor = Engine::Color::FromRgb(0xBFE3FA, 0);
    auto water = root.AddComponent<Aircrafts::Effects::WaterCrashEffectsModule>();
    water->waterImpact = Feedback(splash, {{Engine::ParticleBurst{splash, 60}, 0},
                                           {Engine::SoundBurst{Engine::SoundLibrary::Get("Splash"), 1, 1}, 0}});
    auto crash = SceneObject::Create("Water Crash", Ref<SceneObject>(&root));
    water->onCrash = crash->AddComponent<Engine::FeedbackPlayer>();
    water->onCrash->steps = {{Engine::SoundBurst{Engine::SoundLibrary::Get("Crash"), 1, 1}, 0},
                             {Engine::HapticBurst{Engine::HapticPreset::HeavyImpact}, 0}};
}

// Must follow BuildGear, as it copies the gear module's reference out of bcm; set any later, it
// would not arrive here.
void BuildBellyScrape(SceneObject& root, const AircraftTemplateData& tuning,
                      const Ref<Aircrafts::BodyControlModule>& bcm) {
    const HullBox box = BoxOf(tuning);
    const float scale = box.Height() / 2;
    auto sparks = Particles(Ref<SceneObject>(&root), "Belly Scrape", {(box.left + box.right) / 2, box.bottom}, scale);
    sparks->emissionRate = 240;
    sparks->lifetime = {0.25f, 0.7f};
    sparks->startSpeed = {6 * scale, 14 * scale};
    // With the nose towards greater x, 180 would be straight back; 165 throws the sparks backwards
    // and slightly up, away from the ground.
    sparks->direction = 165;
    sparks->spread = 15;
    sparks->gravity = {0, -9.8f};
    sparks->shapeRadius = 0.15f * box.Height();
    // Replaces the sizes Particles has set: sparks shrink as they age, where smoke grows.
    sparks->startSize = 0.22f * scale;
    sparks->endSize = 0.06f * scale;
    sparks->startColor = Engine::Color::FromRgb(0xFFE08A);
    sparks->endColor = Engine::Color::FromRgb(0xFF8A1F, 0);
    sparks->SetLit(false);
    sparks->SetMaxParticles(120);
    auto scrape = root.AddComponent<Aircrafts::Effects::LandingGearEffectsController>();
    scrape->bcm = bcm;
    scrape->landingGearModule = bcm->gearModule;
    scrape->particleSystems = {sparks};
    scrape->maxReference = tuning.effects.maxReference;
    scrape->withoutLandingGearEffect = Feedback(sparks, {{Engine::ParticlePlay{sparks, {}}, 0}});
    // On the sparks' object, so the scraping sound comes from the belly where the sparks are.
    scrape->audioSource = AddSound(sparks->GetSceneObject(), "Scrape", true);
}

// The four light sprites, unlit so they glow at night, above the airframe; the controller switches them.
Ref<Engine::SpriteRenderer> AddLight(const Engine::VectorSpriteRegistry& sprites, SceneObject& root, const char* name,
                                     const char* drawing, Vec2 at, float size, Engine::Color color) {
    auto object = SceneObject::Create(name, Ref<SceneObject>(&root));
    object->SetLocalPosition(at);
    object->SetLocalScale({size, size});
    // The drawing's livery slot gets plain white, and the light's own colour is laid over the
    // whole sprite below, so the airline's colour does not tint the lamps.
    auto light = Draw(sprites, object, drawing, 5, Engine::Color::White());
    light->SetLit(false);
    light->SetColor(color);
    object->AddComponent<Aircrafts::Effects::LightBlinker>()->sprite = light;
    return light;
}

// Lamp sizes are fractions of half the hull's height. On a hull 4 units high the navigation and
// beacon lights come to a scale of 0.8, the strobe to 1 and the landing light to 2.
void BuildLights(SceneObject& root, const AircraftTemplateData& tuning, const Engine::VectorSpriteRegistry& sprites) {
    const float size = BoxOf(tuning).Height() / 2;
    const auto& at = tuning.lights;
    auto lights = root.AddComponent<Aircrafts::Effects::LightController>();
    lights->navLight = AddLight(sprites, root, "Navigation Light", "AircraftLight", at.navigation, 0.4f * size,
                                Aircrafts::Effects::LightController::Green);
    lights->strobeLight =
        AddLight(sprites, root, "Strobe Light", "AircraftLight", at.strobe, 0.5f * size, Engine::Color::White());
    lights->beaconLight = AddLight(sprites, root, "Beacon Light", "AircraftLight", at.beacon, 0.4f * size,
                                   Engine::Color::FromRgb(0xFF3B30));
    lights->landingLight = AddLight(sprites, root, "Landing Light", "AircraftLandingLight", at.landing, size,
                                    Engine::Color::FromRgb(0xFFF4D6));
}

// The airline's name along the lower fuselage and its icon on the fin, filled in at begin-play.
void BuildLivery(SceneObject& root, const AircraftTemplateData& tuning) {
    const float height = BoxOf(tuning).Height();
    const Ref<SceneObject> self(&root);
    auto name = SceneObject::Create("Call Sign", self);
    name->SetLocalPosition(tuning.livery.callSign);
    auto text = name->AddComponent<Engine::TextRenderer>();
    text->face = Engine::FontFace::SansBold;
    text->size = 0.3f * height;
    text->color = Engine::Color::FromRgb(0x1B2430);
    text->SetSortingLayerName(AircraftLayer);
    text->SetSortingOrder(2);
    auto icon = SceneObject::Create("Airline Icon", self);
    icon->SetLocalPosition(tuning.livery.icon);
    // The icons are drawn some 96 units across.
    const float iconScale = 0.42f * height / 96;
    icon->SetLocalScale({iconScale, iconScale});
    auto sprite = icon->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSortingLayerName(AircraftLayer);
    sprite->SetSortingOrder(2);
    auto livery = root.AddComponent<Aircrafts::Camera::AssignAircraftName>();
    livery->iconsData = Engine::Resources::Load<Source::Data::AirlineIconsData>("Tables/AirlineIconsData");
    livery->callSign = text;
    livery->airlineIcon = sprite;
}

// Takes bcm from the root without a check, so BuildModules must have run. The sound and engine
// effects modules are stored in bcm; the others are components on the root that hold what they
// need themselves.
void BuildEffects(SceneObject& root, const AircraftTemplateData& tuning, const Engine::VectorSpriteRegistry& sprites) {
    const auto bcm = root.GetComponent<Aircrafts::BodyControlModule>();
    bcm->soundModule = BuildSounds(root, tuning.effects.engineKind);
    BuildEngineEffects(root, tuning, bcm);
    BuildWaterEffects(root, tuning);
    BuildBellyScrape(root, tuning, bcm);
    BuildLights(root, tuning, sprites);
    BuildLivery(root, tuning);
}

// The cannon at the nose: the hull's foremost point.
void BuildCannon(SceneObject& root, const AircraftTemplateData& tuning) {
    Vec2 nose{};
    bool found = false;
    for (const auto& path : tuning.geometry.hull) {
        for (const Vec2& point : path) {
            // The flag lets the first point count whatever its x, so a hull that lies wholly
            // behind the origin still gives its real nose. Of several points equally far forward
            // the first in the data wins.
            if (!found || point.x > nose.x) {
                nose = point;
                found = true;
            }
        }
    }
    AddBoardCannon(root, nose);
}

} // namespace

// Registers recipes without building anything. Each one keeps a reference to the sprite registry,
// so the registry has to outlive the registered templates; the name is copied into it.
void RegisterAircraftTemplates(const Engine::VectorSpriteRegistry& sprites) {
    // By file name alone: the resources exist only while an engine runs, and the builder reads them at each build,
    // so the flight's aircraft is the library's own, with its saved state.
    const std::filesystem::path folder = std::filesystem::path(SKY_CONTENT_DIR) / "Data" / "Aircraft";
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and the error is logged after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        // Both tests are case-sensitive. A file "JetTemplate.json" is registered as
        // "Aircraft/JetTemplate"; other files in the folder are passed over in silence.
        if (entry.path().extension() != ".json" || !stem.ends_with("Template")) {
            continue;
        }
        const std::string name = "Aircraft/" + stem;
        Engine::TemplateLibrary::Register(Engine::Template(name, [name, &sprites](SceneObject& root) {
            auto tuning = Engine::Resources::Load<AircraftTemplateData>(name);
            std::shared_ptr<Source::Data::AircraftData> data;
            for (const auto& candidate :
                 Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary")->Aircrafts()) {
                // Matches on the loaded template itself, not on a name, and takes the first
                // aircraft that uses it.
                if (candidate->Template() == tuning) {
                    data = candidate;
                    break;
                }
            }
            root.SetLayer(Layer("Plane"));
            Airframe airframe;
            // The order matters from here on: the modules need the colliders and legs, the camera
            // fetches the vehicle controller from the root, and the effects look up bcm, its gear
            // module and the propellers.
            BuildAirframe(root, *tuning, sprites, airframe);
            BuildModules(root, data, *tuning, airframe);
            BuildAircraftCamera(root, AirframeLength(tuning->geometry.hull));
            BuildEffects(root, *tuning, sprites);
            BuildCannon(root, *tuning);
        }));
    }
    if (error) {
        Engine::Log::Error(
            fmt::format("no aircraft templates: {} cannot be read ({})", folder.string(), error.message()));
    }
}

} // namespace Content::Templates
