#include "Content/Templates/AircraftTemplates.h"

#include "Content/Templates/AircraftCamera.h"
#include "Content/Templates/CombatTemplates.h"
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
#include "Source/Aircrafts/BodyDamageModule.h"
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

// What the modules need of the airframe once it is built.
struct Airframe {
    Ref<Engine::Collider> wheelCollider;
    Ref<Engine::SpriteRenderer> drawing;
    std::vector<Ref<SceneObject>> legs; ///< one per wheel, at the wheel's centre
};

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
                   Airframe& airframe) {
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
    airframe.wheelCollider = wheelShape;

    auto drawing = SceneObject::Create("Airframe", self);
    drawing->SetLocalPosition(geometry.drawingOffset);
    drawing->SetLocalScale({geometry.drawingScale, geometry.drawingScale});
    airframe.drawing = Draw(sprites, drawing, geometry.drawing, 0, livery);

    for (std::size_t i = 0; i < geometry.wheels.size(); ++i) {
        const Vec2 wheel = geometry.wheels[i];
        const float legLength = std::max(geometry.gearLegTops[i] - wheel.y, 0.01f);
        auto leg = SceneObject::Create(fmt::format("Gear Leg {}", i + 1), self);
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
        front = geometry.wheels[i].x > geometry.wheels[front].x ? i : front;
        back = geometry.wheels[i].x < geometry.wheels[back].x ? i : back;
    }
    auto pose = [&](std::size_t i, float upAngle) {
        const Vec2 wheel = geometry.wheels[i];
        Aircrafts::GearSetup setup;
        setup.downPosition = wheel;
        setup.upPosition = {wheel.x, geometry.gearLegTops[i] + wheel.y};
        setup.upAngle = upAngle;
        setup.gearTransform = airframe.legs[i];
        return setup;
    };
    gear->frontGearSetup = pose(front, 90);
    gear->backGearSetup = pose(back, -90);
    bcm->gearModule = gear;
}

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

void BuildModules(SceneObject& root, const std::shared_ptr<Source::Data::AircraftData>& data,
                  const AircraftTemplateData& tuning, const Airframe& airframe) {
    const Ref<Engine::Collider>& wheelCollider = airframe.wheelCollider;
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
    auto landingAutoPilot = root.AddComponent<Aircrafts::Landing::LandingAutoPilot>();
    auto tracker = root.AddComponent<Aircrafts::Tracking::FlightTracker>();

    controller->bcm = bcm;
    controller->flightTracker = tracker;
    controller->brakeMaterial = std::make_shared<Engine::FrictionMaterial>("Brakes", tuning.body.brakeFriction);
    controller->tuning = tuning.controller;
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
    autopilot->ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);

    simulator->aircraft = controller;
    landingAutoPilot->aircraft = controller;

    tracker->waterLayers = Engine::LayerMask::GetMask("Water");
    tracker->terrainWarningLayers = Engine::LayerMask::GetMask("Terrain");
    tracker->tuning = tuning.tracker;

    if (tuning.geometry.retractableGear) {
        BuildGear(root, tuning, airframe, bcm);
    }
    BuildDamage(root, tuning, airframe, bcm);
}

// The cannon at the nose: the hull's foremost point.
void BuildCannon(SceneObject& root, const AircraftTemplateData& tuning) {
    Vec2 nose{};
    bool found = false;
    for (const auto& path : tuning.geometry.hull) {
        for (const Vec2& point : path) {
            if (!found || point.x > nose.x) {
                nose = point;
                found = true;
            }
        }
    }
    AddBoardCannon(root, nose);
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
            Airframe airframe;
            BuildAirframe(root, *tuning, sprites, airframe);
            BuildModules(root, data, *tuning, airframe);
            BuildAircraftCamera(root, AirframeLength(tuning->geometry.hull));
            BuildCannon(root, *tuning);
        }));
    }
    if (error) {
        Engine::Log::Error(
            fmt::format("no aircraft templates: {} cannot be read ({})", folder.string(), error.message()));
    }
}

} // namespace Content::Templates
