/*
 * Reacts to a water landing with feedback effects and a gradual change of the body's linear drag.
 * The event handler plays the effects and starts a routine that moves the drag a little each frame
 * until it matches the aircraft's water drag.
 */
#include "Source/Aircrafts/Effects/WaterCrashEffectsModule.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/SmoothDamp.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsBody.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts::Effects {

using Tracking::Events::WaterLandEvent;

void WaterCrashEffectsModule::BeginPlay() {
    ActorComponent::BeginPlay();
    WaterLandEvent::Register(*this, &WaterCrashEffectsModule::OnWaterLanded);
    subscribed = true;
}

void WaterCrashEffectsModule::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        WaterLandEvent::Unregister(*this, &WaterCrashEffectsModule::OnWaterLanded);
        subscribed = false;
    }
}

void WaterCrashEffectsModule::OnWaterLanded(const WaterLandEvent& event) {
    if (waterImpact) {
        waterImpact->Play();
    }
    if (!event.LandedSuccessfully && onCrash) {
        onCrash->Play();
    }
    auto aircraft = Owner().Cast<VehicleController>();
    // The routine is handed the aircraft and the smoothing time and uses nothing of this module.
    if (aircraft && aircraft->Bcm()) {
        Ovreline::Tools::RoutineJobs::StartJob(IncreaseDrag(aircraft, waterDragIncreaseTime));
    }
}

::Engine::Routine WaterCrashEffectsModule::IncreaseDrag(::Engine::Ref<VehicleController> aircraft, float smoothTime) {
    // SmoothDamp keeps its rate of change here between frames, so it must live outside the loop;
    // resetting it each frame would spoil the easing.
    float velocity = 0;
    // Tested again after each wait, because the aircraft or its body module can vanish between
    // frames.
    while (aircraft && aircraft->Bcm()) {
        ::Engine::PhysicsBody& body = aircraft->Bcm()->Body().Body();
        const float target = aircraft->WaterDrag();
        // Smoothing closes in on the target by ever smaller steps, so near equality ends the
        // routine.
        if (::Engine::MathTools::Approximately(body.LinearDrag(), target)) {
            co_return;
        }
        body.SetLinearDrag(
            ::Engine::SmoothDamp(body.LinearDrag(), target, velocity, smoothTime, ::Engine::Time::Delta()));
        co_await ::Engine::WaitForNextFrame{};
    }
}

} // namespace Source::Aircrafts::Effects
