/*
 * Shows a short message when a price cannot be paid, then closes itself. Registration with a modal
 * manager subscribes it to the event; each accepted event opens the modal and starts a timed job
 * that ends in CloseNotEnoughResourcesModal. The isPlaying flag spans that time and turns further
 * events away.
 */
#include "Source/Ui/NotEnoughResourcePanel.h"

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Format.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Ui/DelayedCall.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui {

void NotEnoughResourcePanel::OnModalRegistered(std::shared_ptr<ModalWindowManager> mwm,
                                               Engine::Ref<UiState> owningUiState) {
    ModalWindow::OnModalRegistered(std::move(mwm), std::move(owningUiState));
    // Guards against a second subscription if the window is registered again, since OnDestroyed
    // unregisters only once.
    if (!subscribed) {
        NotEnoughResourceEvent::Register(*this, &NotEnoughResourcePanel::OnNotEnoughResource);
        subscribed = true;
    }
    if (notEnoughCurrencyParent) {
        notEnoughCurrencyParent->SetActive(false);
    }
}

void NotEnoughResourcePanel::OnNotEnoughResource(const NotEnoughResourceEvent& event) {
    if (isPlaying || !modalWindowManager) {
        return;
    }
    modalWindowManager->ShowModal(Engine::Ref<ModalWindow>(*this), {});
    if (notEnoughCurrencyParent) {
        notEnoughCurrencyParent->SetActive(true);
    }
    if (message) {
        message->SetText(Engine::Format("Not Enough {0}", Engine::EnumToString(event.CurrencyType())));
    }
    isPlaying = true;
    // Keeps the job in closeRoutine, so that OnDestroyed can stop a close that is still pending.
    Ovreline::Tools::RoutineJobs::RestartJob(
        CallAfterScaledSeconds(Engine::Ref<NotEnoughResourcePanel>(*this), panelDisableWaitTime,
                               &NotEnoughResourcePanel::CloseNotEnoughResourcesModal),
        closeRoutine);
}

void NotEnoughResourcePanel::CloseNotEnoughResourcesModal() {
    if (notEnoughCurrencyParent) {
        notEnoughCurrencyParent->SetActive(false);
    }
    // Its own entry: a modal opened above the toast meanwhile stays open.
    if (modalWindowManager) {
        modalWindowManager->CloseModal(*this);
    }
    // Reset even when the entry was already gone from the stack; otherwise every later event would
    // be dropped.
    isPlaying = false;
}

void NotEnoughResourcePanel::OnDestroyed() {
    Ovreline::Tools::RoutineJobs::StopJob(closeRoutine);
    if (subscribed) {
        NotEnoughResourceEvent::Unregister(*this, &NotEnoughResourcePanel::OnNotEnoughResource);
        subscribed = false;
    }
    ModalWindow::OnDestroyed();
}

} // namespace Source::Ui
