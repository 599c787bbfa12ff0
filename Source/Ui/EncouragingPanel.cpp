/*
 * Closes a modal panel through its hide animation and tells subscribers once it has closed.
 * ClosePanel sets the trigger, the animation later raises a named event, and that event leads to
 * Close, which asks the window manager. Without an animator ClosePanel calls Close directly. The
 * hiding flag spans the wait between the two.
 */
#include "Source/Ui/EncouragingPanel.h"

#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui {

namespace {

System::IAudioManager* Audio() {
    return Tools::ServiceInstance<System::IAudioManager>::Get().get();
}

} // namespace

std::uint64_t EncouragingPanel::SubscribeClosed(std::function<void()> callback) {
    return closed.Add(std::move(callback));
}

void EncouragingPanel::UnsubscribeClosed(std::uint64_t id) {
    closed.Remove(id);
}

void EncouragingPanel::ShowPopup() {
    PlayHaptic();
}

void EncouragingPanel::PlayHaptic() {
    if (showingHaptic) {
        if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
            audio->PlayHaptic(*showingHaptic, System::HapticPreset::Selection);
        }
    }
}

void EncouragingPanel::ClosePanel() {
    // Further presses during the hide animation are ignored, so the click sound and the trigger
    // happen once.
    if (hiding) {
        return;
    }
    if (auto* audio = Audio()) {
        audio->ButtonClickSound();
    }
    if (animator) {
        hiding = true;
        animator->SetTrigger(HideTrigger);
    } else {
        Close();
    }
    if (closePanelButton) {
        closePanelButton->SetInteractable(false);
    }
}

void EncouragingPanel::AnimatorHidePanel() {
    // Cleared before Close, so the flag does not stay set if the manager declines to close the
    // panel.
    hiding = false;
    Close();
}

void EncouragingPanel::PlayShowFeedbacks() {
    if (feedbacks) {
        feedbacks();
    }
    if (closePanelButton) {
        closePanelButton->SetInteractable(true);
    }
}

void EncouragingPanel::Close() {
    // Subscribers hear of it just when the manager has closed this panel; a plain Hide does not
    // call them.
    if (!modalWindowManager || !modalWindowManager->CloseModal(*this)) {
        return;
    }
    closed.Invoke("EncouragingPanel Closed");
}

void EncouragingPanel::BeginPlay() {
    ModalWindow::BeginPlay();
    if (animator) {
        animatorListener = animator->Events().Add([this](const std::string& name) {
            // These names must match the events in the animation. If the hide event never came,
            // ClosePanel would leave the panel open with its button off.
            if (name == "AnimatorHidePanel") {
                AnimatorHidePanel();
            } else if (name == "PlayShowFeedbacks") {
                PlayShowFeedbacks();
            }
        });
    }
}

void EncouragingPanel::Show() {
    ModalWindow::Show();
    hiding = false;
    // ClosePanel turned the button off last time, so each showing turns it on again.
    if (closePanelButton) {
        closePanelButton->SetInteractable(true);
    }
}

void EncouragingPanel::Hide() {
    ModalWindow::Hide();
    // A hide asked for but cut short (a screen switch) must not play on the next showing.
    hiding = false;
    if (animator) {
        animator->ResetTrigger(HideTrigger);
    }
}

void EncouragingPanel::OnDestroyed() {
    // The listener captures `this`, so it is removed from the animator before the panel goes.
    if (animator && animatorListener != 0) {
        animator->Events().Remove(animatorListener);
    }
    ModalWindow::OnDestroyed();
}

} // namespace Source::Ui
