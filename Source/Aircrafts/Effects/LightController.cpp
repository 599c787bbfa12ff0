/*
 * Switches four light sprites in response to engine, airspace and flip events. BeginPlay
 * subscribes the handlers and puts the lights out, and OnDestroyed takes the subscriptions back.
 * Starting the engine lights beacon and strobe and starts one blinking routine for each, held by a
 * handle so that StopBlinking can end it. The navigation light depends on what the flight answers
 * through the aircraft, while the landing light also follows the airspace events.
 */
#include "Source/Aircrafts/Effects/LightController.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts::Effects {

using Events::EngineOffEvent;
using Events::EngineOnEvent;
using Tracking::Events::EnteredAirportAirspaceEvent;
using Tracking::Events::LeftAirportAirspaceEvent;
using Tracking::Events::VehicleFlippedEvent;

namespace {

// A light the template left unset is skipped, so callers need no check of their own.
void Show(const ::Engine::Ref<::Engine::SpriteRenderer>& light, bool on) {
    if (light) {
        light->SetEnabled(on);
    }
}

void Colour(const ::Engine::Ref<::Engine::SpriteRenderer>& light, ::Engine::Color color) {
    if (light) {
        light->SetColor(color);
    }
}

} // namespace

void LightController::BeginPlay() {
    ActorComponent::BeginPlay();
    // The flight game mode answers through the flight the aircraft was handed.
    aircraft = Owner().Cast<VehicleController>();
    EngineOnEvent::Register(*this, &LightController::OnEngineOn);
    EngineOffEvent::Register(*this, &LightController::OnEngineOff);
    EnteredAirportAirspaceEvent::Register(*this, &LightController::OnEnteredAirspace);
    LeftAirportAirspaceEvent::Register(*this, &LightController::OnLeftAirspace);
    VehicleFlippedEvent::Register(*this, &LightController::OnFlipped);
    subscribed = true;
    Colour(navLight, Green);
    Show(navLight, false);
    Show(strobeLight, false);
    Show(beaconLight, false);
    Show(landingLight, false);
}

void LightController::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // The flag keeps the unregistering paired with BeginPlay: a controller destroyed before it
    // began play has no handlers to remove.
    if (subscribed) {
        EngineOnEvent::Unregister(*this, &LightController::OnEngineOn);
        EngineOffEvent::Unregister(*this, &LightController::OnEngineOff);
        EnteredAirportAirspaceEvent::Unregister(*this, &LightController::OnEnteredAirspace);
        LeftAirportAirspaceEvent::Unregister(*this, &LightController::OnLeftAirspace);
        VehicleFlippedEvent::Unregister(*this, &LightController::OnFlipped);
        subscribed = false;
    }
}

// Without an aircraft, or before it has been handed a flight, the answer is no.
bool LightController::LightsWanted() const {
    const IAircraftFlight* flight = aircraft ? aircraft->Flight() : nullptr;
    return flight != nullptr && flight->AircraftShouldUseLights();
}

void LightController::OnEngineOn(const EngineOnEvent& event) {
    (void)event;
    Show(beaconLight, true);
    Show(strobeLight, true);
    Show(navLight, LightsWanted());
    // Green whatever the facing: a flip recolours it.
    Colour(navLight, Green);
    const auto tracker = aircraft ? aircraft->FlightTracker() : ::Engine::Ref<Tracking::FlightTracker>();
    // Inside the airspace it burns by day too.
    Show(landingLight, tracker && tracker->IsInAirportAirspace());
    // Ends a pair of routines left from an earlier start before their handles are overwritten.
    // Otherwise two loops would toggle the same sprite and no handle would reach the older one.
    StopBlinking();
    strobeBlinker = StartRoutine(Blink(strobeLight, strobeBlinkFrequency));
    beaconBlinker = StartRoutine(Blink(beaconLight, beaconBlinkFrequency));
}

void LightController::OnEngineOff(const EngineOffEvent& event) {
    (void)event;
    Show(navLight, false);
    Show(strobeLight, false);
    Show(beaconLight, false);
    Show(landingLight, false);
    // A routine left running would toggle its hidden sprite back on at its next turn.
    StopBlinking();
}

void LightController::OnEnteredAirspace(const EnteredAirportAirspaceEvent& event) {
    (void)event;
    Show(landingLight, LightsWanted());
}

void LightController::OnLeftAirspace(const LeftAirportAirspaceEvent& event) {
    (void)event;
    Show(landingLight, false);
}

void LightController::OnFlipped(const VehicleFlippedEvent& event) {
    Colour(navLight, event.FacingLeft ? Red : Green);
}

void LightController::StopBlinking() {
    StopRoutine(strobeBlinker);
    StopRoutine(beaconBlinker);
}

::Engine::Routine LightController::Blink(::Engine::Ref<::Engine::SpriteRenderer> light, float seconds) {
    // Toggles first and waits afterwards, so a lamp shown by OnEngineOn goes dark on the first
    // pass. A wait of 0.45 seconds gives a full on and off cycle of 0.9 seconds. The loop ends by
    // itself only when the sprite is gone; otherwise StopBlinking has to end it.
    while (light) {
        light->SetEnabled(!light->IsEnabled());
        co_await ::Engine::WaitForSeconds{seconds};
    }
}

} // namespace Source::Aircrafts::Effects
