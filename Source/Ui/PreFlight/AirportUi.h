#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

namespace Source::Ui::PreFlight {

/// The airport screen of every flight: its standby panel's exit button leaves the aircraft while it is on the
/// ground or has crashed, and is shown while the aircraft stands still, has crashed or is in the water.
class AirportUi : public Ovreline::Core::Actor {
public:
    /// The text shown when the exit is refused in the air, and for how long (seconds).
    static constexpr const char* CannotAbandonMessage = "CANNOT ABANDON AIRCRAFT";
    static constexpr float CannotAbandonSeconds = 0.15f;

    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::SceneObject> departurePanel;

    const Engine::Ref<Engine::Button>& ExitButton() const { return exitButton; }
    void HideDeparturePanel();
    void HideExitButton();
    /// What the exit button does.
    void OnExitButton();

    void BeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void ShowExitButton(bool shown);
    void OnStartedMoving(const Aircrafts::Tracking::Events::VehicleStartedMovingEvent& event);
    void OnStopped(const Aircrafts::Tracking::Events::VehicleStoppedEvent& event);
    void OnCrashed(const Aircrafts::Tracking::Events::VehicleCrashedEvent& event);
    void OnWaterLand(const Aircrafts::Tracking::Events::WaterLandEvent& event);
};

} // namespace Source::Ui::PreFlight
