/*
 * Runs a yes/no question whose callbacks are handed over by Prepare before the showing. Show
 * resets the two objects and the answered flag; the first tap sets the flag and locks both
 * buttons. Yes shows the success object and starts a delayed job that closes the modal and then
 * calls the allow callback, while No calls the deny callback and closes at once. The job's handle
 * is kept so that destruction can stop it.
 */
#include "Source/Ui/TokenConfirmationPanel.h"

#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Ui/DelayedCall.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void TokenConfirmationPanel::Prepare(std::function<void()> allow, std::function<void()> deny) {
    onAllow = std::move(allow);
    onDeny = std::move(deny);
}

void TokenConfirmationPanel::LateBeginPlay() {
    ModalWindow::LateBeginPlay();
    SetShown(confirmationPanel, false);
    SetShown(tokenDeductionSuccessful, false);
}

void TokenConfirmationPanel::Show() {
    ModalWindow::Show();
    SetShown(confirmationPanel, true);
    SetShown(tokenDeductionSuccessful, false);
    answered = false;
    SetButtonsInteractable(true);
}

void TokenConfirmationPanel::SetButtonsInteractable(bool interactable) {
    for (const auto& button : {yesButton, noButton}) {
        if (button) {
            button->SetInteractable(interactable);
        }
    }
}

void TokenConfirmationPanel::OnYesButtonClicked() {
    // The flag is shared by both handlers, so a Yes after a No cannot start a grant, nor a No
    // after a Yes call the deny callback.
    if (answered) {
        return;
    }
    answered = true;
    SetButtonsInteractable(false);
    SetShown(tokenDeductionSuccessful, true);
    Ovreline::Tools::RoutineJobs::RestartJob(CallAfterScaledSeconds(Engine::Ref<TokenConfirmationPanel>(*this),
                                                                    panelDisableWaitTime,
                                                                    &TokenConfirmationPanel::GrantRewardAndCloseModal),
                                             grantRoutine);
}

void TokenConfirmationPanel::OnNoButtonClicked() {
    if (answered) {
        return;
    }
    answered = true;
    SetButtonsInteractable(false);
    if (onDeny) {
        onDeny();
    }
    if (modalWindowManager) {
        modalWindowManager->CloseModal(*this);
    }
}

void TokenConfirmationPanel::GrantRewardAndCloseModal() {
    // Closing comes first because its result decides the grant: on false, or without a manager,
    // the allow callback is not called.
    const bool wasShown = modalWindowManager && modalWindowManager->CloseModal(*this);
    if (wasShown && onAllow) {
        onAllow();
    }
}

void TokenConfirmationPanel::OnDestroyed() {
    // The pending job would call a method of this panel, so it is stopped before the base
    // teardown.
    Ovreline::Tools::RoutineJobs::StopJob(grantRoutine);
    ModalWindow::OnDestroyed();
}

} // namespace Source::Ui
