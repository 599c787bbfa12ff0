#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"
#include "Source/AdsEvents.h"
#include "Source/Ui/MainMenu/AircraftButtonDefaultState.h"

namespace Source::Ui::MainMenu {

/// An owned aircraft waiting for its repair: a countdown, and a tap that asks for the repair-skipping ad. It holds
/// the ad subscription and the countdown only while it is the tile's face.
class NeedRepairsButtonState : public AircraftButtonDefaultState {
public:
    Engine::Ref<Engine::Label> repairTimer;
    Engine::Ref<Engine::SceneObject> adIcon;

    void BeginPlay() override;
    void Enable() override;
    void Disable() override;
    /// Draws the face and restarts the countdown.
    void UpdateDisplay() override;
    /// "{h}h {m}m {s}s" of the wait left (the hours of the day only).
    void UpdateRepairTimer();
    void UpdateAdIconStatus();
    /// Asks for the ad; neither selects the aircraft nor opens a detail.
    void OnClick() override;
    void OnAircraftRepairedAdWatched(const RepairAircraftAdsEvent& event);
    /// Clears the failures and the crash date, then redraws the tile.
    void RepairAircraft();

    const Engine::RoutineHandle& TimerRoutine() const { return timerRoutine; }

protected:
    void OnDestroyed() override;

private:
    static Engine::Routine Countdown(Engine::Ref<NeedRepairsButtonState> face);
    void Subscribe(bool on);

    Engine::RoutineHandle timerRoutine;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
