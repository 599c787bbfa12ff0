#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/System/IAirportScreen.h"
#include "Source/Ui/PreFlight/AirportStates.h"
#include "Source/Ui/UiRoot.h"

namespace Source::Flight {
class FlightEndedEvent;
}

namespace Source::Ui::PreFlight {

class RefuelState;

/// The views of the airport screen.
enum class AirportUiState { Standby = 0, Upgrades = 1, Refuel = 2 };

/// The airport screen of every flight, over the cockpit from the departure until the player leaves the aircraft:
/// the standby view (departure panel, exit), the cockpit upgrades and the refuel panel. Any start of the aircraft
/// brings the standby view back.
class AirportUi : public UiRoot<AirportUiState>, public System::IAirportScreen {
public:
    /// The text shown when the exit is refused in the air, and for how long (seconds).
    static constexpr const char* CannotAbandonMessage = "CANNOT ABANDON AIRCRAFT";
    static constexpr float CannotAbandonSeconds = 0.15f;

    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<StandbyState> standbyPanel;
    Engine::Ref<AirportState> cockpitUpgrades;
    Engine::Ref<AirportState> refuelState;

    void BeginPlay() override;

    void ToStandBy() { SwitchState(AirportUiState::Standby); }
    void OpenCockpitUpgradesPanel();
    void CloseCockpitUpgradesPanel();
    void OpenRefuelPanel();
    void CloseRefuelPanel();
    /// The exit button's: leaves the aircraft on the ground or after a crash, else tells the player it cannot.
    /// Once the flight has ended the button stays disabled and a press does nothing.
    void TryAbandonAircraft();

    Engine::Ref<Engine::Button> ExitButton() const override;
    void ShowExitButton() override;
    void HideExitButton() override;
    void HideDeparturePanel() override;
    void DisableExitButton() override;
    void EnableExitButton() override;
    void DisableDeparturePanelButtons() override;

protected:
    void OnDestroyed() override;

private:
    void OnVehicleStartedMoving(const Aircrafts::Tracking::Events::VehicleStartedMovingEvent& event);
    void OnFlightEnded(const Flight::FlightEndedEvent& event);
    void Switch(AirportUiState state);

    Engine::Ref<System::FlightGameModeBase> flightMode;
};

} // namespace Source::Ui::PreFlight
