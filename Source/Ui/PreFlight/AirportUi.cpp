#include "Source/Ui/PreFlight/AirportUi.h"

#include "Source/System/FlightGameModeBase.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"

namespace Source::Ui::PreFlight {

using namespace Aircrafts::Tracking::Events;

void AirportUi::BeginPlay() {
    Actor::BeginPlay();
    if (exitButton) {
        exitButton->Clicked().Add([self = Engine::Ref<AirportUi>(*this)] {
            if (self) {
                self->OnExitButton();
            }
        });
    }
    VehicleStartedMovingEvent::Register(*this, &AirportUi::OnStartedMoving);
    VehicleStoppedEvent::Register(*this, &AirportUi::OnStopped);
    VehicleCrashedEvent::Register(*this, &AirportUi::OnCrashed);
    WaterLandEvent::Register(*this, &AirportUi::OnWaterLand);
}

void AirportUi::OnDestroyed() {
    Actor::OnDestroyed();
    VehicleStartedMovingEvent::Unregister(*this, &AirportUi::OnStartedMoving);
    VehicleStoppedEvent::Unregister(*this, &AirportUi::OnStopped);
    VehicleCrashedEvent::Unregister(*this, &AirportUi::OnCrashed);
    WaterLandEvent::Unregister(*this, &AirportUi::OnWaterLand);
}

void AirportUi::OnExitButton() {
    const auto mode = GetGameMode<System::FlightGameModeBase>();
    if (!mode) {
        return;
    }
    const System::FlightOutcome outcome = mode->CurrentOutcome();
    if (outcome.grounded || outcome.crashed) {
        mode->ExitAircraft();
    } else {
        InFlight::InFlightNotificationEvent(CannotAbandonMessage, CannotAbandonSeconds).Call();
    }
}

void AirportUi::HideDeparturePanel() {
    if (departurePanel) {
        departurePanel->SetActive(false);
    }
}

void AirportUi::HideExitButton() {
    ShowExitButton(false);
}

void AirportUi::ShowExitButton(bool shown) {
    if (exitButton) {
        exitButton->GetSceneObject().SetActive(shown);
    }
}

void AirportUi::OnStartedMoving(const VehicleStartedMovingEvent&) {
    ShowExitButton(false);
}

void AirportUi::OnStopped(const VehicleStoppedEvent&) {
    ShowExitButton(true);
}

void AirportUi::OnCrashed(const VehicleCrashedEvent&) {
    ShowExitButton(true);
}

void AirportUi::OnWaterLand(const WaterLandEvent&) {
    ShowExitButton(true);
}

} // namespace Source::Ui::PreFlight
