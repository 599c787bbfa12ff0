/*
 * Animates the views of the airport screen with coroutines that advance once per frame, each under
 * a handle through which a new run replaces the one still going. StandbyState turns aircraft
 * events into slides: a handler calls a show or hide method, which hands two heights and a handle
 * to MovePanel, and that restarts Slide. The heights are measured once in BeginPlay, so a panel
 * resized later would keep the old ones. The departure panel and the exit button have separate
 * handles and can move at the same time.
 */
#include "Source/Ui/PreFlight/AirportStates.h"

#include "Engine/Ui/Selectable.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Ui/ClickWiring.h"

#include <algorithm>

namespace Source::Ui::PreFlight {

using namespace Aircrafts::Tracking::Events;
using Ovreline::Tools::RoutineJobs;

namespace {

// How near to 1 a sample must come to end an animation loop; the exact final value is set after
// the loop.
constexpr float DoneWithin = 1e-5f;
/// The departure panel hides this much beyond its hidden height, clear of the screen's edge.
constexpr float DepartureHideOvershoot = 7;

void UpdateCockpit(const Engine::Ref<System::FlightGameModeBase>& mode) {
    if (mode && mode->ActiveAircraft() && mode->ActiveAircraft()->InstrumentCluster()) {
        mode->ActiveAircraft()->InstrumentCluster()->UpdateInstruments();
    }
}

} // namespace

void AirportState::StartAnimation(std::function<void()> onFinish) {
    RoutineJobs::RestartJob(ScaleIn(*this, std::move(onFinish)), runningAnimation);
}

void AirportState::OnDestroyed() {
    UiState::OnDestroyed();
    RoutineJobs::StopJob(runningAnimation);
}

// Static, with the state passed as a Ref: the routine outlives the call that starts it, so it
// tests the Ref again after each frame's wait.
Engine::Routine AirportState::ScaleIn(Engine::Ref<AirportState> state, std::function<void()> onFinish) {
    Ovreline::Tools::Interpolator run(state->animationTime);
    run.StartFade01(true);
    while (state) {
        const float s = run.Sample();
        if (std::abs(1 - s) < DoneWithin) {
            break;
        }
        // The clamp keeps a sample outside 0 to 1 from overshooting. A sample of 0.5 with a target
        // scale of 2 gives a scale of 1.
        const float scale = std::clamp(s, 0.0f, 1.0f) * state->targetScale;
        state->GetSceneObject().SetLocalScale({scale, scale});
        co_await Engine::WaitForNextFrame{};
    }
    if (!state) {
        co_return;
    }
    // The loop ends without drawing its last step, so full size is set here, before onFinish runs.
    state->GetSceneObject().SetLocalScale({state->targetScale, state->targetScale});
    if (onFinish) {
        onFinish();
    }
}

void StandbyState::BeginPlay() {
    AirportState::BeginPlay();
    flightMode = GetGameMode<System::FlightGameModeBase>();
    if (exitButton) {
        const float h = exitButton->GetSize().y;
        exitUp = h / 2;
        exitDown = -h / 2;
    }
    if (departurePanel) {
        // A panel 120 units high gets 60 as its hidden height and -60 as its shown one; hiding it
        // goes on to 67.
        const float h = departurePanel->GetSize().y;
        departureUp = h / 2;
        departureDown = -h / 2;
    }
    VehicleStoppedEvent::Register(*this, &StandbyState::OnVehicleStopped);
    VehicleStartedMovingEvent::Register(*this, &StandbyState::OnVehicleStartedMoving);
    VehicleCrashedEvent::Register(*this, &StandbyState::OnVehicleCrashed);
    WaterLandEvent::Register(*this, &StandbyState::OnWaterLanded);
}

void StandbyState::OnDestroyed() {
    AirportState::OnDestroyed();
    VehicleStoppedEvent::Unregister(*this, &StandbyState::OnVehicleStopped);
    VehicleStartedMovingEvent::Unregister(*this, &StandbyState::OnVehicleStartedMoving);
    VehicleCrashedEvent::Unregister(*this, &StandbyState::OnVehicleCrashed);
    WaterLandEvent::Unregister(*this, &StandbyState::OnWaterLanded);
    RoutineJobs::StopJob(exitRoutine);
    RoutineJobs::StopJob(departurePanelRoutine);
}

void StandbyState::ShowDeparturePanel() {
    // Starts at the plain hidden height, not at the overshoot where a hide ends.
    MovePanel(departurePanel, departureUp, departureDown, panelAnimationTime, departurePanelRoutine);
}

void StandbyState::HideDeparturePanel() {
    MovePanel(departurePanel, departureDown, departureUp + DepartureHideOvershoot, panelAnimationTime,
              departurePanelRoutine);
}

void StandbyState::ShowExitButton() {
    MovePanel(exitButton, exitUp, exitDown, panelAnimationTime, exitRoutine);
}

void StandbyState::HideExitButton() {
    MovePanel(exitButton, exitDown, exitUp, panelAnimationTime, exitRoutine);
}

Engine::Ref<Engine::Button> StandbyState::ExitButton() const {
    return exitButton ? exitButton->GetSceneObject().GetComponentInChildren<Engine::Button>(true)
                      : Engine::Ref<Engine::Button>();
}

void StandbyState::SetExitInteractable(bool interactable) {
    if (const auto button = ExitButton()) {
        button->SetInteractable(interactable);
    }
}

void StandbyState::DisableDeparturePanelButtons() {
    if (!departurePanel) {
        return;
    }
    // This class has no method that makes these buttons interactable again.
    for (const auto& button : departurePanel->GetSceneObject().GetComponentsInChildren<Engine::Button>()) {
        button->SetInteractable(false);
    }
}

bool StandbyState::ActiveAircraftHasCrashed() const {
    return flightMode && flightMode->ActiveAircraft() && flightMode->ActiveAircraft()->HasCrashed();
}

void StandbyState::OnVehicleStopped(const VehicleStoppedEvent& hook) {
    // The departure panel needs both the departure airport and an intact aircraft, whereas the
    // exit button comes up at every stop.
    if (hook.IsInDepartureAirport && !ActiveAircraftHasCrashed()) {
        ShowDeparturePanel();
    }
    ShowExitButton();
}

void StandbyState::OnVehicleStartedMoving(const VehicleStartedMovingEvent& hook) {
    if (hook.IsInDepartureAirport) {
        HideDeparturePanel();
    }
    // A crashed aircraft may still be moving; its exit button stays so that the player can leave.
    if (!ActiveAircraftHasCrashed()) {
        HideExitButton();
    }
}

void StandbyState::OnVehicleCrashed(const VehicleCrashedEvent&) {
    ShowExitButton();
}

void StandbyState::OnWaterLanded(const WaterLandEvent&) {
    ShowExitButton();
}

void StandbyState::MovePanel(const Engine::Ref<Engine::RectTransform>& rectangle, float startY, float endY,
                             float seconds, Engine::RoutineHandle& routine) {
    if (!rectangle) {
        return;
    }
    const float x = rectangle->GetAnchoredPosition().x;
    RoutineJobs::RestartJob(Slide(rectangle, {x, startY}, {x, endY}, seconds), routine);
}

Engine::Routine StandbyState::Slide(Engine::Ref<Engine::RectTransform> rectangle, Engine::Vec2 start, Engine::Vec2 end,
                                    float seconds) {
    // A rectangle already at its end stays put. Without this, a crash after a stop would replay
    // the exit button's entry, since both events show it. The comparison uses the squared
    // distance, so 1e-10 stands for 1e-5 units.
    const Engine::Vec2 gap = end - rectangle->GetAnchoredPosition();
    if (gap.x * gap.x + gap.y * gap.y < 1e-10f) {
        co_return;
    }
    Ovreline::Tools::Interpolator slide(seconds);
    slide.StartFade01(true);
    while (rectangle) {
        const float s = slide.Sample();
        if (std::abs(1 - s) < DoneWithin) {
            break;
        }
        // Eases out, fast at first and slow near the end: a sample of 0.5 gives 1 - 0.25 = 0.75,
        // three quarters of the way.
        const float e = std::clamp(1 - (1 - s) * (1 - s), 0.0f, 1.0f);
        rectangle->SetAnchoredPosition(start + (end - start) * e);
        co_await Engine::WaitForNextFrame{};
    }
    if (rectangle) {
        rectangle->SetAnchoredPosition(end);
    }
}

void CockpitUpgradeState::Enter() {
    AirportState::Enter();
    StartAnimation();
}

void CockpitUpgradeState::Exit() {
    AirportState::Exit();
    // Refreshes the instruments on leaving; without a mode, an aircraft or an instrument cluster
    // it does nothing.
    UpdateCockpit(GetGameMode<System::FlightGameModeBase>());
}

void CockpitUpgradeState::PlayButtonClickSound() {
    PlayClickSound();
}

} // namespace Source::Ui::PreFlight
