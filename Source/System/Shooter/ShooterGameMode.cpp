/*
 * Runs a shooting flight on top of the route flight. GenerateWorld has the base build the world,
 * resets the score and puts the aircraft in the air with its engine at redline. Entering the
 * arrival airport's airspace fades the screen and then calls ExitAircraft; OnExitAircraft marks
 * the landing and finishes the route flight. The fuel value read before the refill is shared
 * through originalFuelCapacity and written back on a crash and on exit.
 */
#include "Source/System/Shooter/ShooterGameMode.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/Screen.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/IAirportScreen.h"
#include "Source/System/IScreenFade.h"
#include "Source/System/Shooter/AircraftSpeedLimiter.h"
#include "Source/System/Shooter/ShootableSpawner.h"
#include "Source/System/Shooter/ShooterQuality.h"
#include "Source/Tools/InterfaceOf.h"
#include "Source/Tools/OrientationChangedEvent.h"

#include <cmath>

namespace Source::System::Shooter {

namespace {

using Aircrafts::Tracking::FlightStatus;
using Aircrafts::Tracking::Events::EnteredAirportAirspaceEvent;
using Aircrafts::Tracking::Events::TouchDownEvent;
using Aircrafts::Tracking::Events::VehicleCrashedEvent;

constexpr float StartHeight = 50;
// From the departure box's centre, this share of its half-width to the right: clear of the runway's end.
constexpr float StartOffsetOfHalfWidth = 0.67f;

} // namespace

std::int32_t ShooterGameMode::TotalNumberOfObjectives() const {
    // 0 without a spawner or before it has placed anything, which makes the required count 0 too.
    return shootableSpawner ? shootableSpawner->SpawnedObjectives : 0;
}

std::int32_t ShooterGameMode::RequiredObjectives() const {
    return RequiredObjectivesOf(shootableWinPercentage, TotalNumberOfObjectives());
}

std::int32_t ShooterGameMode::RequiredObjectivesOf(float share, std::int32_t placed) {
    // nearbyint rounds halves to even in the default rounding mode: 1.5 needs 2, 2.5 needs 2.
    return static_cast<std::int32_t>(std::nearbyint(share * static_cast<float>(placed)));
}

void ShooterGameMode::BeginPlay() {
    TransporterGameMode::BeginPlay();
    // The score gets a function instead of a number because the objectives are placed later, in
    // GenerateWorld. It answers 0 once the mode is gone.
    SetFlightQuality(std::make_unique<ShooterQuality>(
        [self = Engine::Ref<ShooterGameMode>(*this)] { return self ? self->RequiredObjectives() : 0; }));
    EnteredAirportAirspaceEvent::Register(*this, &ShooterGameMode::OnAirportAirspaceEntered);
    VehicleCrashedEvent::Register(*this, &ShooterGameMode::VehicleCrashed);
    subscribed = true;
    // The blinder is optional; without it, reaching the arrival airport only logs a warning and
    // the player has to leave by other means.
    if (onDemandBlinderTemplate) {
        onDemandScreenBlinder = GetWorld()->SpawnActor(onDemandBlinderTemplate.GetTemplate());
    }
}

void ShooterGameMode::OnDestroyed() {
    TransporterGameMode::OnDestroyed();
    // Unregisters only what BeginPlay registered, since the mode may be destroyed before it has
    // begun play.
    if (subscribed) {
        EnteredAirportAirspaceEvent::Unregister(*this, &ShooterGameMode::OnAirportAirspaceEntered);
        VehicleCrashedEvent::Unregister(*this, &ShooterGameMode::VehicleCrashed);
        subscribed = false;
    }
}

// Does nothing when the aircraft, its control module or its fuel system is missing.
void ShooterGameMode::SetAircraftFuel(float litres) const {
    const auto aircraft = ActiveAircraft();
    if (aircraft && aircraft->Bcm()) {
        if (const auto fuel = aircraft->Bcm()->GetFuelSystem()) {
            fuel->SetCurrentFuel(litres);
        }
    }
}

void ShooterGameMode::VehicleCrashed(const VehicleCrashedEvent& event) {
    (void)event;
    // Takes back the refill from GenerateWorld, so the full tank does not outlast a crash.
    SetAircraftFuel(originalFuelCapacity);
}

void ShooterGameMode::OnAirportAirspaceEntered(const EnteredAirportAirspaceEvent& event) {
    // Other airspace, such as that of the departure airport, must not end the flight.
    if (!event.IsOverArrivalAirport) {
        return;
    }
    auto* fade = Tools::InterfaceOf<IScreenFade>(onDemandScreenBlinder);
    if (fade == nullptr) {
        Engine::Log::Warning("ShooterGameMode has no on-demand blinder; the flight does not end by itself");
        return;
    }
    // The exit waits for the fade's callback. The mode may be gone by then, so the callback tests
    // its reference first.
    fade->StartFadeOut(fadeOutTime, [self = Engine::Ref<ShooterGameMode>(*this)] {
        if (self) {
            self->ExitAircraft();
        }
    });
}

void ShooterGameMode::ShowPreFlightPanel() {
    std::string departure;
    // A missing direction or city leaves the name empty, and the card is still shown.
    if (const auto direction = MapManager()->SelectedDirection();
        direction != nullptr && direction->DepartureCity() != nullptr) {
        departure = direction->DepartureCity()->CityName();
    }
    // The aircraft is captured now, so the callback resumes this one even if the active aircraft
    // changes while the card is open.
    ShowPreFlightCard(departure, [aircraft = ActiveAircraft()] {
        if (aircraft) {
            aircraft->ResumeSimulation();
        }
    });
}

// Both arguments are ignored: the base is told not to prepare the aircraft, which is done further
// down, and to spawn the objectives regardless.
void ShooterGameMode::GenerateWorld(bool prepAircraftForFlight, bool alwaysSpawnObjectives) {
    (void)prepAircraftForFlight;
    (void)alwaysSpawnObjectives;
    const auto aircraft = ActiveAircraft();
    if (overrideCockpits && aircraft) {
        // Swapped before any instrument is looked up, so the throttle and engine key used below
        // belong to the new cockpit.
        aircraft->SwapCockpitTemplates(shooterCockpitPortrait, shooterCockpitLandscape);
    }
    TransporterGameMode::GenerateWorld(false, true);
    if (FlightQuality() != nullptr) {
        FlightQuality()->Reset(Flight()); // now that the objectives exist
    }
    // The score is reset even without an aircraft, but everything from here on needs the control
    // module.
    if (!aircraft || !aircraft->Bcm()) {
        return;
    }
    Aircrafts::BodyControlModule& bcm = *aircraft->Bcm();
    if (const auto fuel = bcm.GetFuelSystem()) {
        // Read before Refill, or the value to restore would be that of the full tank.
        originalFuelCapacity = fuel->CurrentFuelCapacity();
        fuel->Refill();
    }
    aircraft->PrepareForFlight();
    auto limiter = aircraft->AddGameComponent<AircraftSpeedLimiter>();
    // Needed right after adding the component, because its default limit of 0 would stop the
    // aircraft on the next physics step.
    limiter->SpeedLimit = maximumAirSpeed;
    Engine::PhysicsBody& body = bcm.Body().Body();
    // If the horizontal part of this speed exceeds maximumAirSpeed, the limiter cuts it down at
    // its next tick.
    body.SetVelocity(bcm.Body().GetSceneObject().GetRight() * startingAirSpeed);
    StartEngineAtRedline();
    if (const auto& cockpit = aircraft->InstrumentCluster()) {
        if (const auto throttle = cockpit->GetInstrument<Aircrafts::Instruments::Throttle>()) {
            // Full throttle keeps the engine pushing, while the limiter holds the speed.
            throttle->SetCurrentValue(1);
            throttle->Disable();
        }
    }
    if (bcm.HasLandingGear()) {
        bcm.GearUp();
    }
    if (const auto& tracker = aircraft->FlightTracker()) {
        // The flight starts in mid-air, so no take-off will happen and its flags are set by hand.
        tracker->SetFlag(FlightStatus::TookOff | FlightStatus::Airborne);
        const Engine::Bounds& departure = tracker->DepartureAirportBounds;
        const float halfWidth = departure.extents.x;
        Engine::SceneObject& object = aircraft->GetSceneObject();
        // With a box centred at 100 and a half-width of 30, the aircraft starts at 100 + 0.67 * 30
        // = 120.1, at height 50.
        object.SetPosition({departure.center.x + StartOffsetOfHalfWidth * halfWidth, StartHeight});
    }
    aircraft->PauseSimulation(false);
    TurnToLandscape();
}

void ShooterGameMode::StartEngineAtRedline() const {
    const auto aircraft = ActiveAircraft();
    // The aircraft and its control module must exist; GenerateWorld checks both before calling.
    Aircrafts::BodyControlModule& bcm = *aircraft->Bcm();
    const auto& cockpit = aircraft->InstrumentCluster();
    const auto key = cockpit ? cockpit->GetInstrument<Aircrafts::Instruments::EngineKey>()
                             : Engine::Ref<Aircrafts::Instruments::EngineKey>();
    // The engine is started through the cockpit's key where there is one, and directly on the
    // control module otherwise.
    if (key) {
        key->SetEngineOn();
    } else {
        bcm.EngineOn();
    }
    if (bcm.Sounds()) {
        bcm.Sounds()->StartPlayEngineSound();
    }
    bcm.ChangeEngineRpm(bcm.EngineRedlineRpm());
}

void ShooterGameMode::TurnToLandscape() const {
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    // The airport screen is optional; without it only the orientation changes.
    if (auto* airport = Tools::InterfaceOf<IAirportScreen>(AirportUiObject())) {
        airport->HideDeparturePanel();
        airport->HideExitButton();
    }
    // Raised by hand, so the event's listeners hear of the turn within this call.
    Tools::OrientationChangedEvent(static_cast<int>(Engine::ScreenOrientation::LandscapeLeft)).Call();
}

void ShooterGameMode::OnExitAircraft() {
    // The base's counts of miles, successful flights and water landings are left out on purpose.
    SetAircraftFuel(originalFuelCapacity);
    const auto aircraft = ActiveAircraft();
    if (aircraft) {
        aircraft->PauseSimulation(false);
        const auto& tracker = aircraft->FlightTracker();
        // Leaving early or crashing gets no landing flags, though the flight is still finished
        // below.
        if (tracker && tracker->IsAboveArrivalAirport() && !aircraft->HasCrashed()) {
            tracker->SetFlag(FlightStatus::UsedLap | FlightStatus::ReachedDestinationAirport |
                             FlightStatus::TouchedDown);
            // The wheels need not have met the ground, so the event is raised by hand. The flags
            // come first, so a listener that asks the tracker finds the flight landed.
            TouchDownEvent(aircraft->GetSceneObject().GetPosition(), true).Call();
        }
    }
    // Called directly in place of the base's OnExitAircraft, and also when there is no aircraft.
    FinishRouteFlight();
}

} // namespace Source::System::Shooter
