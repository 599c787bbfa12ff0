#pragma once

#include "Content/RegisterContent.h"
#include "Content/Scenes/StripFlight.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Scene/Layers.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Data/WeatherProfile.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <string>

namespace Tests {

/// The starter on the test strip (in calm air unless told) two frames after its spawn, and a test's hand to move it
/// through the air: no gravity, no drag, so each physics step records exactly the velocity it is given.
struct StarterOnTheStrip {
    /// With a weather profile's name ("Weather/Gale"), in that weather with its wind from `windFrom`; another
    /// aircraft of the library in place of the starter by its id; drawn by another platform (offscreen) when told.
    explicit StarterOnTheStrip(const char* weatherProfile = nullptr,
                               Source::Data::WindDirection windFrom = Source::Data::WindDirection::Left,
                               std::int32_t aircraftId = 1, const Engine::PlatformOptions& platform = {})
        : engine({}, platform) {
        Content::RegisterContent();
        Source::Environment::WeatherInfo weather;
        if (weatherProfile != nullptr) {
            weather.profile = Engine::Resources::Load<Source::Data::WeatherProfile>(weatherProfile);
            weather.windDirection = windFrom;
        }
        flight = Content::Scenes::StripFlight::SetUp(aircraftId, weather);
        engine.StepFrames(2);
        aircraft = flight.aircraft;
        bcm = aircraft->Bcm();
        tracker = aircraft->FlightTracker();
    }
    StarterOnTheStrip(const StarterOnTheStrip&) = delete;
    StarterOnTheStrip& operator=(const StarterOnTheStrip&) = delete;

    Engine::PhysicsBody& Body() { return bcm->Body().Body(); }
    float X() const { return aircraft->GetSceneObject().GetPosition().x; }

    /// Puts the aircraft level at `position` with `velocity` and steps one frame (one physics step).
    void FlyAt(Engine::Vec2 position, Engine::Vec2 velocity) {
        Body().SetGravityScale(0);
        Body().SetLinearDrag(0);
        aircraft->GetSceneObject().SetPose(position, 0);
        Body().SetAngularVelocity(0);
        Body().SetVelocity(velocity);
        engine.StepFrames(1);
    }
    /// Lifts the aircraft to `altitude` where it is, with `velocity` in its last physics step.
    void HoldInTheAir(Engine::Vec2 velocity, float altitude = 50) { FlyAt({X(), altitude}, velocity); }

    /// A ground object of `layer`, with a child tile or none, and a box collider at its origin.
    Engine::Ref<Engine::Collider> Ground(const char* layer, bool withChildren) {
        auto ground = Engine::SceneObject::Create(std::string("Ground ") + layer);
        ground->SetLayer(Engine::Layers::NameToLayer(layer));
        ground->SetPosition({0, -500});
        if (withChildren) {
            Engine::SceneObject::Create("Tile", ground);
        }
        return ground->AddComponent<Engine::BoxCollider>();
    }
    Engine::Ref<Engine::Collider> OwnCollider(const char* name) {
        return aircraft->GetSceneObject().Find(name)->GetComponent<Engine::Collider>();
    }
    /// A contact of the aircraft's `own` collider with `ground`, as the physics reports it.
    Engine::Contact ContactWith(const Engine::Ref<Engine::Collider>& ground, const char* own = "Wheels") {
        Engine::Contact contact;
        contact.collider = ground.Get();
        contact.otherCollider = OwnCollider(own).Get();
        contact.points.push_back({{0, 0}, {0, 1}, 0});
        return contact;
    }

    LogCapture logs;
    HeadlessEngine engine;
    Content::Scenes::StripFlight flight;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    Engine::Ref<Source::Aircrafts::BodyControlModule> bcm;
    Engine::Ref<Source::Aircrafts::Tracking::FlightTracker> tracker;
};

} // namespace Tests
