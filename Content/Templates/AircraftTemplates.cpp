#include "Content/Templates/AircraftTemplates.h"

#include "Content/Templates/AircraftCamera.h"
#include "Content/Templates/Ui/CockpitTemplates.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/FrictionMaterial.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Aircrafts/Autopilot.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/NonPhysicsSimulator.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Aircrafts/WingFlaps.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Data/AircraftLibrary.h"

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

constexpr const char* AircraftLayer = "Aircraft";

int Layer(const char* name) {
    return Engine::Layers::NameToLayer(name);
}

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
    renderer->SetSlotColor("livery", livery);
    return renderer;
}

// An octagon around a wheel whose flat bottom stands on y 0: the wheels slide on the ground, so a polygon serves.
std::vector<Vec2> WheelOutline(Vec2 wheel) {
    const float corner = wheel.y / std::cos(std::numbers::pi_v<float> / 8);
    std::vector<Vec2> outline;
    for (int i = 0; i < 8; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) * std::numbers::pi_v<float> / 4;
        outline.push_back({wheel.x + corner * std::cos(angle), wheel.y + corner * std::sin(angle)});
    }
    return outline;
}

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

void BuildAirframe(SceneObject& root, const AircraftTemplateData& tuning, const Engine::VectorSpriteRegistry& sprites,
                   Ref<Engine::Collider>& wheelCollider) {
    const auto& geometry = tuning.geometry;
    Engine::Color livery = Engine::Color::White();
    Engine::Color::TryParse(geometry.livery, livery);
    const Ref<SceneObject> self(&root);

    auto hull = SceneObject::Create("Hull", self);
    hull->SetLayer(Layer("Plane"));
    hull->AddComponent<Engine::PolygonCollider>()->SetPaths(geometry.hull);

    auto wheels = SceneObject::Create("Wheels", self);
    wheels->SetLayer(Layer("Wheels"));
    std::vector<std::vector<Vec2>> outlines;
    for (const Vec2& wheel : geometry.wheels) {
        outlines.push_back(WheelOutline(wheel));
    }
    auto wheelShape = wheels->AddComponent<Engine::PolygonCollider>();
    wheelShape->SetPaths(std::move(outlines));
    wheelShape->SetSharedMaterial(std::make_shared<Engine::FrictionMaterial>("Wheels", tuning.body.wheelFriction));
    wheelCollider = wheelShape;

    auto drawing = SceneObject::Create("Airframe", self);
    drawing->SetLocalPosition(geometry.drawingOffset);
    drawing->SetLocalScale({geometry.drawingScale, geometry.drawingScale});
    Draw(sprites, drawing, geometry.drawing, 0, livery);

    for (std::size_t i = 0; i < geometry.wheels.size(); ++i) {
        const Vec2 wheel = geometry.wheels[i];
        const float legLength = std::max(geometry.gearLegTops[i] - wheel.y, 0.01f);
        auto leg = SceneObject::Create(fmt::format("Gear Leg {}", i + 1), self);
        leg->SetLocalPosition({wheel.x, wheel.y});
        auto strut = SceneObject::Create("Strut", leg);
        strut->SetLocalScale({wheel.y * 0.45f, legLength});
        Draw(sprites, strut, "AircraftGearLeg", -2, livery);
        auto tyre = SceneObject::Create("Wheel", leg);
        tyre->SetLocalScale({wheel.y, wheel.y});
        Draw(sprites, tyre, "AircraftWheel", -1, livery);
    }
    for (std::size_t i = 0; i < geometry.propellers.size(); ++i) {
        auto propeller = SceneObject::Create(fmt::format("Propeller {}", i + 1), self);
        propeller->SetLocalPosition(geometry.propellers[i]);
        propeller->SetLocalScale({geometry.propellerSize, geometry.propellerSize});
        Draw(sprites, propeller, "AircraftPropeller", 1, livery);
    }
}

void BuildModules(SceneObject& root, const std::shared_ptr<Source::Data::AircraftData>& data,
                  const AircraftTemplateData& tuning, const Ref<Engine::Collider>& wheelCollider) {
    auto body = root.AddComponent<Engine::RigidBody>();
    Engine::PhysicsBody& physics = body->Body();
    physics.SetMass(tuning.body.mass);
    physics.SetGravityScale(tuning.body.gravityScale);
    physics.SetLinearDrag(tuning.body.linearDrag);
    physics.SetAngularDrag(tuning.body.angularDrag);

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
    auto tracker = root.AddComponent<Aircrafts::Tracking::FlightTracker>();

    controller->bcm = bcm;
    controller->flightTracker = tracker;
    controller->brakeMaterial = std::make_shared<Engine::FrictionMaterial>("Brakes", tuning.body.brakeFriction);
    controller->pitchingImpulse = tuning.controller.pitchingImpulse;
    controller->pitchInertia = tuning.controller.pitchInertia;
    controller->windEffector = tuning.controller.windEffector;
    controller->velocityCorrection = tuning.controller.velocityCorrection;
    controller->noseDiveFactor = tuning.controller.noseDiveFactor;
    controller->waterDrag = tuning.controller.waterDrag;
    controller->aircraftData = Ref<Source::Data::AircraftData>(data);
    // One pair of cockpits for the fleet: the hub tells them the aircraft's limits, stages and gear.
    using Cockpit = Ovreline::Core::ActorTemplate<Aircrafts::Instruments::InstrumentCluster>;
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
    bcm->maximumAirSpeed = tuning.maximumAirSpeed;
    bcm->overSpeedAirSpeed = tuning.overSpeedAirSpeed;
    bcm->criticalAirSpeed = tuning.criticalAirSpeed;
    bcm->waterLandingAirSpeed = tuning.waterLandingAirSpeed;
    bcm->maxVerticalSpeed = tuning.maxVerticalSpeed;
    bcm->criticalVerticalSpeed = tuning.criticalVerticalSpeed;
    bcm->maximumAltitude = tuning.maximumAltitude;
    bcm->optimalLandingVelocity = tuning.optimalLandingVelocity;
    bcm->criticalLandingVelocity = tuning.criticalLandingVelocity;
    bcm->waterLandingVelocity = tuning.waterLandingVelocity;
    bcm->criticalLandingAngle = tuning.criticalLandingAngle;
    bcm->engineThrustRpm = tuning.engineThrustRpm;
    bcm->flipFuelPenaltyPercent = tuning.flipFuelPenaltyPercent;
    bcm->autoPilot = autopilot;
    bcm->landingApproachDistance = tuning.landingApproachDistance;
    bcm->landingApproachAngle = tuning.landingApproachAngle;
    bcm->landingApproachAltitude = tuning.landingApproachAltitude;

    const auto& w = tuning.wings;
    wings->flaps = flaps;
    wings->maxLift = w.maxLift;
    wings->maxWingDrag = w.maxWingDrag;
    wings->wingDragActivationCurve = w.wingDragActivationCurve;
    wings->bcm = bcm;
    wings->liftCurve = w.liftCurve;
    wings->wingStallCurve = w.wingStallCurve;
    wings->wingLiftMinSpeed = w.wingLiftMinSpeed;
    wings->wingLiftBufferZoneSpeed = w.wingLiftBufferZoneSpeed;
    wings->wingLiftMaxSpeed = w.wingLiftMaxSpeed;

    const auto& f = tuning.flaps;
    flaps->bcm = bcm;
    flaps->minStageLift = f.minStageLift;
    flaps->maxStageLift = f.maxStageLift;
    flaps->minDrag = f.minDrag;
    flaps->maxDrag = f.maxDrag;
    flaps->flapStages = f.flapStages;
    flaps->flapMovementSpeed = f.flapMovementSpeed;
    flaps->upliftCurve = f.upliftCurve;
    flaps->dragCurve = f.dragCurve;
    flaps->dragActivationThreshold = f.dragActivationThreshold;
    flaps->stressSpeed = f.stressSpeed;

    const auto& e = tuning.engine;
    engine->bcm = bcm;
    engine->fuelSystem = fuel;
    engine->idleRpm = e.idleRpm;
    engine->maxRpm = e.maxRpm;
    engine->redLineRpm = e.redLineRpm;
    engine->failureRpmPenalty = e.failureRpmPenalty;
    engine->rpmInertia = e.rpmInertia;
    engine->maxThrust = e.maxThrust;
    engine->rpmToForceCurve = e.rpmToForceCurve;
    engine->rpmStallingCurve = e.rpmStallingCurve;
    engine->stallingRpm = e.stallingRpm;

    fuel->bcm = bcm;
    fuel->maxFuelCapacity = tuning.fuelCapacity;
    fuel->maxFuelFlowRate = tuning.fuel.maxFuelFlowRate;
    fuel->leakDrainRate = tuning.fuel.leakDrainRate;
    fuel->fuelFlowActivation = tuning.fuel.fuelFlowActivation;
    fuel->rpmImpactFunction = tuning.fuel.rpmImpactFunction;
    fuel->engineLoadImpactFunction = tuning.fuel.engineLoadImpactFunction;

    autopilot->aircraft = controller;
    autopilot->maximumTorque = tuning.autopilot.maximumTorque;
    autopilot->maximumVerticalSpeed = tuning.autopilot.maximumVerticalSpeed;
    autopilot->effectCurve = tuning.autopilot.effectCurve;
    autopilot->ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);

    simulator->aircraft = controller;

    tracker->waterLayers = Engine::LayerMask::GetMask("Water");
    tracker->terrainWarningLayers = Engine::LayerMask::GetMask("Terrain");
    tracker->terrainScanDistance = tuning.tracker.terrainScanDistance;
    tracker->maxAltitudeApproachingDelta = tuning.tracker.maxAltitudeApproachingDelta;
}

} // namespace

void RegisterAircraftTemplates(const Engine::VectorSpriteRegistry& sprites) {
    // By file name alone: the resources exist only while an engine runs, and the builder reads them at each build,
    // so the flight's aircraft is the library's own, with its saved state.
    const std::filesystem::path folder = std::filesystem::path(SKY_CONTENT_DIR) / "Data" / "Aircraft";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || !stem.ends_with("Template")) {
            continue;
        }
        const std::string name = "Aircraft/" + stem;
        Engine::TemplateLibrary::Register(Engine::Template(name, [name, &sprites](SceneObject& root) {
            auto tuning = Engine::Resources::Load<AircraftTemplateData>(name);
            std::shared_ptr<Source::Data::AircraftData> data;
            for (const auto& candidate :
                 Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary")->Aircrafts()) {
                if (candidate->Template() == tuning) {
                    data = candidate;
                    break;
                }
            }
            root.SetLayer(Layer("Plane"));
            Ref<Engine::Collider> wheelCollider;
            BuildAirframe(root, *tuning, sprites, wheelCollider);
            BuildModules(root, data, *tuning, wheelCollider);
            BuildAircraftCamera(root, AirframeLength(tuning->geometry.hull));
        }));
    }
    if (error) {
        Engine::Log::Error(
            fmt::format("no aircraft templates: {} cannot be read ({})", folder.string(), error.message()));
    }
}

} // namespace Content::Templates
