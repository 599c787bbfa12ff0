/*
 * Runs the in-flight pause panel: spawns it hidden during preparation, opens it on the button and
 * closes it through one of several exits. Opening pauses a simulated aircraft and records that in
 * wasSimulatingWhenPaused; a normal close shrinks the panel, hides it and only then resumes,
 * clearing the flag. Ending the flight uses the same close without the resume. TransferData
 * carries the flag along, so a pause begun in one cockpit can be undone from the next.
 */
#include "Source/Aircrafts/Instruments/PauseMenu.h"

#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/InFlight/CockpitFlightMode.h"
#include "Source/Ui/InFlight/InFlightNotificationEvent.h"
#include "Source/Ui/PreFlight/AirportUi.h"

#include <algorithm>
#include <utility>

namespace Source::Aircrafts::Instruments {

namespace {

// Each action checks that its button's cockpit is still there: the panel may outlive it by a frame.
std::function<void()> Checked(const ::Engine::Ref<PauseMenu>& self, void (PauseMenu::*action)()) {
    return [self, action] {
        if (self) {
            (self.Get()->*action)();
        }
    };
}

} // namespace

// Asks for the whole hierarchy, so a panel under a hidden parent counts as closed.
bool PauseMenu::IsOpen() const {
    return pauseMenuInstance && pauseMenuInstance->GetSceneObject().IsActiveInHierarchy();
}

// The cockpit's: its instruments take the world only at their begin-play, after their preparation.
Ovreline::Core::World* PauseMenu::FlightWorld() const {
    return Cluster() ? Cluster()->GetWorld().TryGet() : GetWorld().TryGet();
}

void PauseMenu::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    ControlButton::PrepareInstrument(bodyControlModule, preparingCluster);
    auto* world = FlightWorld();
    // A repeated preparation keeps the panel it has, and the Subscribe calls below replace their
    // actions instead of adding to them.
    if (!pauseMenuInstance && pauseMenuTemplate && world != nullptr) {
        pauseMenuInstance = world->SpawnActor(pauseMenuTemplate);
    }
    if (!pauseMenuInstance) {
        return;
    }
    const bool tutorial = Ui::InFlight::IsTutorialFlight(world);
    if (const auto abandon = pauseMenuInstance->ExitAircraftButton()) {
        abandon->SetActive(!tutorial);
    }
    if (const auto exitTutorial = pauseMenuInstance->ExitTutorialButton()) {
        exitTutorial->SetActive(tutorial);
    }
    pauseMenuInstance->GetSceneObject().SetActive(false);
    const ::Engine::Ref<PauseMenu> self(*this);
    pauseMenuInstance->SubscribeToCloseButton(Checked(self, &PauseMenu::OnClosePanel));
    pauseMenuInstance->SubscribeToExitAircraft(Checked(self, &PauseMenu::OnAbandonAircraft));
    pauseMenuInstance->SubscribeToExitTutorial(Checked(self, &PauseMenu::OnExitTutorial));
    pauseMenuInstance->SubscribeToPilotManualButton(Checked(self, &PauseMenu::OnOpenManual));
}

void PauseMenu::TransferData(InstrumentCluster& from) {
    const auto other = from.GetInstrument<PauseMenu>();
    // Assigned even when the other cockpit has no pause menu; the flag is then cleared.
    wasSimulatingWhenPaused = other && other->wasSimulatingWhenPaused;
}

void PauseMenu::OnButtonPressed() {
    Ui::PlayClickSound();
    // Ignoring a press while the panel is up or still shrinking protects the flag: read again from
    // an aircraft already paused here, it could turn false and the close would not resume.
    if (!pauseMenuInstance || IsOpen()) {
        return;
    }
    wasSimulatingWhenPaused = Bcm() && Bcm()->IsSimulated();
    if (wasSimulatingWhenPaused) {
        if (const auto aircraft = Ui::InFlight::FlightAircraft(FlightWorld())) {
            aircraft->PauseSimulation(false);
        }
    }
    pauseMenuInstance->GetSceneObject().SetActive(true);
    Animate(true, {});
}

void PauseMenu::OnClosePanel() {
    Close(true);
}

void PauseMenu::OnClosePanelInternal() {
    Close(false);
}

void PauseMenu::OnOpenManual() {
    Ui::PlayClickSound();
    if (pauseMenuInstance && pauseMenuInstance->PilotManual()) {
        pauseMenuInstance->PilotManual()->SetActive(true);
    }
}

void PauseMenu::OnAbandonAircraft() {
    const auto* world = FlightWorld();
    const auto aircraft = Ui::InFlight::FlightAircraft(world);
    // Abandoning needs an aircraft on the ground. Otherwise the panel closes the normal way, a
    // flight paused here resumes, and a notice tells why.
    if (aircraft && aircraft->IsGrounded()) {
        // This only starts the shrink; ExitFlight does not wait for it to end.
        OnClosePanelInternal();
        Ui::InFlight::ExitFlight(world);
        return;
    }
    OnClosePanel();
    Ui::InFlight::InFlightNotificationEvent(Ui::PreFlight::AirportUi::CannotAbandonMessage, CannotAbandonSeconds)
        .Call();
}

void PauseMenu::OnExitTutorial() {
    Ui::PlayClickSound();
    OnClosePanelInternal();
    Ui::InFlight::ExitFlight(FlightWorld());
}

void PauseMenu::Animate(bool grow, std::function<void()> atEnd) {
    ::Engine::Ref<::Engine::SceneObject> panel = pauseMenuInstance->Panel();
    // Without a separate card the whole panel object is scaled, backdrop included.
    if (!panel) {
        panel = ::Engine::Ref<::Engine::SceneObject>(pauseMenuInstance->GetSceneObject());
    }
    const float full = targetScale;
    animationJob = Ovreline::Tools::Interpolator::Anim8(
        animationJob, panelAnimationTime, grow,
        [panel, full](float f) {
            if (panel) {
                // The clamp keeps the scale from overshooting: with a targetScale of 1.5, an f of
                // 0.5 gives 0.75 and an f of 1.1 still gives 1.5.
                const float scale = std::clamp(f, 0.0f, 1.0f) * full;
                panel->SetLocalScale({scale, scale});
            }
        },
        [panel, full, atEnd = std::move(atEnd)] {
            if (panel) {
                // After a shrink this restores full size just before atEnd hides the panel, so the
                // object is not left tiny.
                panel->SetLocalScale({full, full});
            }
            if (atEnd) {
                atEnd();
            }
        });
}

void PauseMenu::Close(bool resume) {
    Ui::PlayClickSound();
    // With no panel showing there is no shrink whose end could resume the aircraft, so it is
    // resumed here at once. The flag may be set even so, having come from another cockpit.
    if (!IsOpen()) {
        if (resume) {
            ResumeIfPausedHere();
        }
        return;
    }
    // A second close restarts the shrink; only the last one's end runs, so the aircraft resumes once.
    Animate(false, [self = ::Engine::Ref<PauseMenu>(*this), resume] {
        if (!self) {
            return;
        }
        if (self->pauseMenuInstance) {
            self->pauseMenuInstance->GetSceneObject().SetActive(false);
        }
        if (resume) {
            self->ResumeIfPausedHere();
        }
    });
}

void PauseMenu::ResumeIfPausedHere() {
    // Reads and clears the flag in one step, so a second call finds false and resumes nothing.
    if (!std::exchange(wasSimulatingWhenPaused, false)) {
        return;
    }
    if (const auto aircraft = Ui::InFlight::FlightAircraft(FlightWorld())) {
        aircraft->ResumeSimulation();
    }
}

} // namespace Source::Aircrafts::Instruments
