#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Ui/UiState.h"

#include <functional>

namespace Source::System {
class FlightGameModeBase;
}

namespace Source::Ui::PreFlight {

/// A view of the airport screen: its object scales in from nothing when it is entered.
class AirportState : public UiState {
public:
    float animationTime = 0.35f; ///< game seconds
    float targetScale = 1;

    /// Scales the object in from 0 (a run that is going starts again); `onFinish` once it is at full size.
    void StartAnimation(std::function<void()> onFinish = {});

protected:
    void AnimateOpen(std::function<void()> onFinish) { StartAnimation(std::move(onFinish)); }
    void OnDestroyed() override;

    Engine::RoutineHandle runningAnimation;

private:
    static Engine::Routine ScaleIn(Engine::Ref<AirportState> state, std::function<void()> onFinish);
};

/// The view of a flight's departure: the departure panel and the exit button, each sliding in and out at the
/// top edge as the aircraft stops, starts, crashes or lands in water. The template anchors both so that an
/// anchored height of -h/2 shows them and +h/2 hides them.
class StandbyState : public AirportState {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::RectTransform> departurePanel;
    Engine::Ref<Engine::RectTransform> exitButton;
    float panelAnimationTime = 0.65f; ///< game seconds

    void BeginPlay() override;

    void ShowDeparturePanel();
    /// Slides 7 units beyond the hidden height.
    void HideDeparturePanel();
    void ShowExitButton();
    void HideExitButton();
    void DisableExitButton() { SetExitInteractable(false); }
    void EnableExitButton() { SetExitInteractable(true); }
    void DisableDeparturePanelButtons();
    /// The button control on the exit button's rectangle (or inside it, below its margin).
    Engine::Ref<Engine::Button> ExitButton() const;

protected:
    void OnDestroyed() override;

private:
    void OnVehicleStopped(const Aircrafts::Tracking::Events::VehicleStoppedEvent& hook);
    void OnVehicleStartedMoving(const Aircrafts::Tracking::Events::VehicleStartedMovingEvent& hook);
    void OnVehicleCrashed(const Aircrafts::Tracking::Events::VehicleCrashedEvent& hook);
    void OnWaterLanded(const Aircrafts::Tracking::Events::WaterLandEvent& hook);
    bool ActiveAircraftHasCrashed() const;
    void SetExitInteractable(bool interactable);
    static void MovePanel(const Engine::Ref<Engine::RectTransform>& rectangle, float startY, float endY, float seconds,
                          Engine::RoutineHandle& routine);
    static Engine::Routine Slide(Engine::Ref<Engine::RectTransform> rectangle, Engine::Vec2 start, Engine::Vec2 end,
                                 float seconds);

    Engine::Ref<System::FlightGameModeBase> flightMode;
    float exitUp = 0;
    float departureUp = 0;
    float exitDown = 0;
    float departureDown = 0;
    Engine::RoutineHandle exitRoutine;
    Engine::RoutineHandle departurePanelRoutine;
};

/// The view in which flight aids are bought for this flight; leaving it tells the cockpit's instruments.
class CockpitUpgradeState : public AirportState {
public:
    void Enter() override;
    void Exit() override;
    void PlayButtonClickSound();
};

} // namespace Source::Ui::PreFlight
