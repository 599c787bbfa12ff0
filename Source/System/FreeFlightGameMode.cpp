/*
 * Flies freely with an empty score, keeping only the fuel used and the date of a crash on the
 * aircraft data. Leaving the aircraft turns the time of day, plays the end sound, applies the
 * result and opens the briefing, in that order.
 */
#include "Source/System/FreeFlightGameMode.h"

#include "Engine/Core/DateTime.h"
#include "Ovreline/Ticking/TickGroup.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FreeFlightFuelConsumption.h"

namespace Source::System {

void FreeFlightGameMode::BeginPlay() {
    TransporterGameMode::BeginPlay();
    SetFlightQuality(std::make_unique<FreeFlightFuelConsumption>());
}

// Replaces the transport's tick with nothing, so none of its per-tick work runs here.
void FreeFlightGameMode::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    (void)deltaTime;
    (void)tickGroup;
}

void FreeFlightGameMode::ReadAircraftDataStatus() {
    TransporterGameMode::ReadAircraftDataStatus();
    if (const auto aircraft = ActiveAircraft(); aircraft && aircraft->Bcm()) {
        if (const auto damage = aircraft->Bcm()->GetDamage()) {
            // Follows the base's reading, so repairs win over any damage it restored. Components
            // can still break in flight; only random failures are off.
            damage->RepairEverything();
            damage->DisableRandomFailures();
        }
    }
}

void FreeFlightGameMode::UpdateAircraftDataStatus() {
    const auto data = ActiveAircraftData();
    const auto aircraft = ActiveAircraft();
    if (data && aircraft && aircraft->Bcm()) {
        data->SetCurrentFuel(aircraft->Bcm()->Fuel());
        if (CurrentOutcome().crashed) {
            data->SetDateOfCrash(Engine::DateTime::Now());
        }
    }
    // Runs even when there was no aircraft to read.
    StoreGameData();
}

void FreeFlightGameMode::OnExitAircraft() {
    // Not the base's end: a free flight counts no miles, flights or water landings.
    Flight::FlightResult result = LeaveAircraft();
    FlightCalendar().CycleTimeOfDay(false);
    PlayFlightEndSound(result.outcome.reachedDestination);
    ApplyFlightResult(result);
    // ApplyFlightResult works on its own copy, so the briefing takes the stored result rather than
    // the local one.
    if (Flight().Result()) {
        ShowBriefing(*Flight().Result());
    }
}

// Pays nothing and leaves `result` untouched; being called from ApplyFlightResult limits the
// review request to once per flight.
void FreeFlightGameMode::PayFlight(Flight::FlightResult& result) {
    if (result.outcome.reachedDestination && !result.outcome.crashed && InAppReviewPanel()) {
        InAppReviewPanel()->StartReviewProcess();
    }
}

} // namespace Source::System
