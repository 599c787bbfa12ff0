/*
 * Runs the tile face of an aircraft under repair, whose wait can end in three ways: the time runs
 * out, the rewarded ad is watched, or the game mode grants instant repair. UpdateDisplay starts
 * the countdown routine, which refreshes the label about once a second. A tap only requests the
 * ad; the repair follows when the ad event names this aircraft. Disabling or destroying the face
 * ends both the routine and the subscription.
 */
#include "Source/Ui/MainMenu/NeedRepairsButtonState.h"

#include "Engine/Core/DateTime.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/IAdsManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AircraftSelectorButton.h"

namespace Source::Ui::MainMenu {

using Ovreline::Tools::RoutineJobs;

void NeedRepairsButtonState::BeginPlay() {
    AircraftButtonDefaultState::BeginPlay();
    UpdateAdIconStatus();
}

void NeedRepairsButtonState::UpdateAdIconStatus() {
    auto* mode = GameMode();
    if (adIcon) {
        // Without a game mode the offer counts as absent and the icon shows.
        adIcon->SetActive(!(mode && mode->HasAdsFreeOffer()));
    }
}

void NeedRepairsButtonState::Enable() {
    AircraftButtonDefaultState::Enable();
    Subscribe(true);
}

void NeedRepairsButtonState::Disable() {
    AircraftButtonDefaultState::Disable();
    RoutineJobs::StopJob(timerRoutine);
    Subscribe(false);
}

void NeedRepairsButtonState::OnDestroyed() {
    AircraftButtonDefaultState::OnDestroyed();
    // StopJob makes no host: a scene that is going away has none left to stop on.
    RoutineJobs::StopJob(timerRoutine);
    Subscribe(false);
}

void NeedRepairsButtonState::Subscribe(bool on) {
    // Enable, Disable and OnDestroyed may follow one another in several orders; this guard keeps
    // each Register paired with one Unregister.
    if (on == subscribed) {
        return;
    }
    if (on) {
        RepairAircraftAdsEvent::Register(*this, &NeedRepairsButtonState::OnAircraftRepairedAdWatched);
    } else {
        RepairAircraftAdsEvent::Unregister(*this, &NeedRepairsButtonState::OnAircraftRepairedAdWatched);
    }
    subscribed = on;
}

void NeedRepairsButtonState::UpdateDisplay() {
    AircraftButtonDefaultState::UpdateDisplay();
    UpdateRepairTimer();
    // The one handle is reused, so repeated redraws replace the countdown instead of adding
    // another.
    RoutineJobs::RestartJob(Countdown(Engine::Ref<NeedRepairsButtonState>(*this)), timerRoutine);
}

void NeedRepairsButtonState::UpdateRepairTimer() {
    if (!repairTimer || !aircraft) {
        return;
    }
    // A crash at 10:00:00 with a repair time of 5400 seconds ends at 11:30:00; at 10:15:30 the
    // label gets 1 h 14 min 30 s.
    const Engine::DateTime repaired =
        aircraft->DateOfCrash() + Engine::TimeSpan::FromSeconds(static_cast<double>(aircraft->RepairTime()));
    repairTimer->SetText(Tools::TimeSpanExtensions::ToHoursMinutesSeconds(repaired - Engine::DateTime::Now()));
}

Engine::Routine NeedRepairsButtonState::Countdown(Engine::Ref<NeedRepairsButtonState> face) {
    while (face && face->aircraft && face->aircraft->NeedsRepair()) {
        face->UpdateRepairTimer();
        co_await Engine::WaitForSeconds{1};
        // The face can be destroyed during the wait, so the reference is tested again before use.
        if (!face) {
            co_return;
        }
        auto* mode = face->GameMode();
        if (mode && mode->HasInstantRepair()) {
            // RepairAircraft redraws the tile itself, so the routine leaves without reaching the
            // redraw below.
            face->RepairAircraft();
            co_return;
        }
    }
    // The wait is over or the aircraft is gone: the tile is redrawn as a whole, since this face no
    // longer fits.
    if (face) {
        if (auto* tile = face->OwnerButton()) {
            tile->UpdateDisplay();
        }
    }
}

void NeedRepairsButtonState::OnClick() {
    PlayClickSound();
    if (!aircraft) {
        return;
    }
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->SkipRepairAircraft(*aircraft);
    }
}

void NeedRepairsButtonState::OnAircraftRepairedAdWatched(const RepairAircraftAdsEvent& event) {
    // The event reaches the subscribed face of every waiting aircraft, so each one compares the
    // aircraft first.
    if (aircraft && event.Aircraft() == aircraft) {
        RepairAircraft();
    }
}

void NeedRepairsButtonState::RepairAircraft() {
    if (!aircraft) {
        return;
    }
    aircraft->SetGearFail(false);
    aircraft->SetFlapsFail(false);
    aircraft->SetEngineFail(false);
    // The minimum date stands for no crash. The save comes after all four changes, so it holds the
    // complete repair.
    aircraft->SetDateOfCrash(Engine::DateTime::MinValue());
    if (auto* mode = GameMode()) {
        mode->SaveAfterGrant();
    }
    if (auto* tile = OwnerButton()) {
        tile->UpdateDisplay();
    }
}

} // namespace Source::Ui::MainMenu
