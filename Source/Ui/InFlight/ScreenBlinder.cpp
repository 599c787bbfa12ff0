/*
 * Drives the alpha of a full-screen panel in one of two ways, chosen by mode. In OutOfBounds mode
 * the bounds event switches ticking on and off, and each tick copies the game mode's out-of-bounds
 * fraction into the alpha. In OnDemandTimed mode StartFadeOut and StartFadeIn run a routine that
 * moves the alpha frame by frame.
 */
#include "Source/Ui/InFlight/ScreenBlinder.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/System/FlightGameModeBase.h"

namespace Source::Ui::InFlight {

using Aircrafts::Tracking::Events::VehicleOutOfBoundsEvent;

void ScreenBlinder::BeginPlay() {
    Actor::BeginPlay();
    // The tick is needed only while the aircraft is outside; OnOutOfBounds turns it on.
    ActorTick().SetStartWithTickEnabled(false);
    gameMode = GetGameMode<System::FlightGameModeBase>();
    VehicleOutOfBoundsEvent::Register(*this, &ScreenBlinder::OnOutOfBounds);
    SetTransparency(0);
}

void ScreenBlinder::OnDestroyed() {
    Actor::OnDestroyed();
    VehicleOutOfBoundsEvent::Unregister(*this, &ScreenBlinder::OnOutOfBounds);
}

void ScreenBlinder::OnOutOfBounds(const VehicleOutOfBoundsEvent& hook) {
    SetEnableTick(hook.IsOutOfBounds && mode == BlinderMode::OutOfBounds);
    if (!hook.IsOutOfBounds) {
        // Ticking has just stopped, so without this reset the last darkness would stay on the
        // screen.
        SetTransparency(0);
    }
}

void ScreenBlinder::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Actor::ProcessTick(deltaTime, tickGroup);
    if (!gameMode) {
        return;
    }
    // With no active aircraft position the alpha keeps its last value.
    if (const auto position = gameMode->ActiveAircraftPosition()) {
        SetTransparency(gameMode->OutOfBoundsFraction(*position));
    }
}

void ScreenBlinder::SetTransparency(float value) {
    if (blinderPanel) {
        blinderPanel->SetAlpha(value);
    }
}

void ScreenBlinder::StartFadeOut(float duration, std::function<void()> whenDone) {
    StartDemandedFade(duration, 0, 1, std::move(whenDone));
}

void ScreenBlinder::StartFadeIn(float duration) {
    StartDemandedFade(duration, 1, 0, {});
}

bool ScreenBlinder::StartDemandedFade(float duration, float start, float end, std::function<void()> whenDone) {
    // A refused request also drops whenDone without running it, so a caller must not wait for it
    // in the other mode.
    if (mode != BlinderMode::OnDemandTimed) {
        Engine::Log::Warning("This Blinder is not configured to handle on demand fades. Ignoring request.");
        return false;
    }
    Ovreline::Tools::RoutineJobs::RestartJob(HandleDemandFade(*this, duration, start, end, std::move(whenDone)),
                                             runningDemandedFade);
    return true;
}

Engine::Routine ScreenBlinder::HandleDemandFade(Engine::Ref<ScreenBlinder> blinder, float duration, float start,
                                                float end, std::function<void()> whenDone) {
    Ovreline::Tools::Interpolator fade(duration);
    fade.StartFade01(true);
    while (!fade.IsDone()) {
        // The blinder can be destroyed while the routine waits for a frame, so the ref is tested
        // again after each wait. The routine then ends without running whenDone.
        if (!blinder) {
            co_return;
        }
        const float e = fade.SampleEaseIn();
        // Blends from start to end. With e at 0.25 a fade-out (0 to 1) gives 0.25 and a fade-in (1
        // to 0) gives 0.75.
        blinder->SetTransparency(end * e + start * (1 - e));
        co_await Engine::WaitForNextFrame{};
    }
    if (!blinder) {
        co_return;
    }
    // The fade can finish during the last wait, after a sample short of the end, so the exact end
    // value is set here before whenDone runs.
    blinder->SetTransparency(end);
    if (whenDone) {
        whenDone();
    }
}

} // namespace Source::Ui::InFlight
