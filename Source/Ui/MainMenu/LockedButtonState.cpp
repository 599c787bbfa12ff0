/*
 * Keeps the test-flight mark of a locked aircraft's tile in step with its ticket: a redraw and
 * each tick both ask the aircraft anew, so no answer is cached here. A tap is passed on to the
 * selector state.
 */
#include "Source/Ui/MainMenu/LockedButtonState.h"

#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"

namespace Source::Ui::MainMenu {

void LockedButtonState::UpdateDisplay() {
    AircraftButtonDefaultState::UpdateDisplay();
    UpdateTestFlightNotification();
}

void LockedButtonState::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    AircraftButtonDefaultState::ProcessTick(deltaTime, tickGroup);
    if (aircraft) {
        UpdateTestFlightNotification();
    }
}

void LockedButtonState::UpdateTestFlightNotification() {
    if (testFlightNotification && aircraft) {
        testFlightNotification->GetSceneObject().SetActive(aircraft->IsTestFlightTicketAvailable());
    }
}

void LockedButtonState::OnClick() {
    PlayClickSound();
    // Selection comes first, so the detail opens over an aircraft already selected.
    if (selectorState && aircraft) {
        selectorState->SelectAircraft(aircraft);
        selectorState->ShowLockedAircraftDetails(aircraft);
    }
}

} // namespace Source::Ui::MainMenu
