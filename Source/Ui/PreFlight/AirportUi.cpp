/*
 * Switches the airport screen between its three views and decides what a press on the exit button
 * does. BeginPlay adds each view under its enum value before it enters standby, so that the first
 * switch finds them. Switches made by the player go through Switch, which adds the click sound,
 * while ToStandBy is silent. The remaining panel calls are passed on to the standby view and have
 * no effect without one.
 */
#include "Source/Ui/PreFlight/AirportUi.h"

#include "Source/Flight/FlightEvents.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"

namespace Source::Ui::PreFlight {

using namespace Aircrafts::Tracking::Events;

void AirportUi::BeginPlay() {
    UiRoot::BeginPlay();
    flightMode = GetGameMode<System::FlightGameModeBase>();
    VehicleStartedMovingEvent::Register(*this, &AirportUi::OnVehicleStartedMoving);
    Flight::FlightEndedEvent::Register(*this, &AirportUi::OnFlightEnded);
    AddState(standbyPanel, AirportUiState::Standby);
    AddState(cockpitUpgrades, AirportUiState::Upgrades);
    AddState(refuelState, AirportUiState::Refuel);
    ToStandBy();
}

void AirportUi::OnDestroyed() {
    UiRoot::OnDestroyed();
    VehicleStartedMovingEvent::Unregister(*this, &AirportUi::OnVehicleStartedMoving);
    Flight::FlightEndedEvent::Unregister(*this, &AirportUi::OnFlightEnded);
}

void AirportUi::OnFlightEnded(const Flight::FlightEndedEvent&) {
    DisableExitButton();
}

void AirportUi::OnVehicleStartedMoving(const VehicleStartedMovingEvent&) {
    // A flight that starts in the air is in the standby view already.
    if (CurrentState() != AirportUiState::Standby) {
        ToStandBy();
    }
}

void AirportUi::Switch(AirportUiState state) {
    PlayClickSound();
    SwitchState(state);
}

void AirportUi::OpenCockpitUpgradesPanel() {
    Switch(AirportUiState::Upgrades);
}

void AirportUi::CloseCockpitUpgradesPanel() {
    Switch(AirportUiState::Standby);
}

void AirportUi::OpenRefuelPanel() {
    Switch(AirportUiState::Refuel);
}

void AirportUi::CloseRefuelPanel() {
    Switch(AirportUiState::Standby);
}

void AirportUi::TryAbandonAircraft() {
    PlayClickSound();
    if (!flightMode || flightMode->HasFlightEnded()) {
        // A crash leaves the button up after a bounds break or a fade has already ended the flight.
        DisableExitButton();
        return;
    }
    // Read anew at each press, so the same button can refuse during the climb and accept after
    // touchdown. A crash is enough by itself, even if the aircraft is not grounded.
    const Flight::FlightOutcome outcome = flightMode->CurrentOutcome();
    if (outcome.grounded || outcome.crashed) {
        flightMode->ExitAircraft();
    } else {
        InFlight::InFlightNotificationEvent(CannotAbandonMessage, CannotAbandonSeconds).Call();
    }
}

Engine::Ref<Engine::Button> AirportUi::ExitButton() const {
    // The Ref is empty without a standby view and also when that view has no exit button, so
    // callers have to test it.
    return standbyPanel ? standbyPanel->ExitButton() : Engine::Ref<Engine::Button>();
}

void AirportUi::ShowExitButton() {
    if (standbyPanel) {
        standbyPanel->ShowExitButton();
    }
}

void AirportUi::HideExitButton() {
    if (standbyPanel) {
        standbyPanel->HideExitButton();
    }
}

// Does not last: the next stop at the departure airport slides the panel in again unless the
// aircraft has crashed.
void AirportUi::HideDeparturePanel() {
    if (standbyPanel) {
        standbyPanel->HideDeparturePanel();
    }
}

// The button stays where it is and only stops responding. Showing or hiding it does not change
// that, so one that slides in later is still disabled.
void AirportUi::DisableExitButton() {
    if (standbyPanel) {
        standbyPanel->DisableExitButton();
    }
}

void AirportUi::EnableExitButton() {
    if (standbyPanel) {
        standbyPanel->EnableExitButton();
    }
}

void AirportUi::DisableDeparturePanelButtons() {
    if (standbyPanel) {
        standbyPanel->DisableDeparturePanelButtons();
    }
}

} // namespace Source::Ui::PreFlight
