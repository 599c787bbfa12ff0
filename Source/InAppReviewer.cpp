/*
 * Runs a two-page review dialog and remembers in the save data that it was answered. Begin-play
 * wires the buttons, reads the stored answer and hides the dialog; `StartReviewProcess` shows it
 * later. The yes, feedback and close buttons all end in `CloseAll`, which resets the pages and
 * stores the answer, while the no button only turns the page.
 */
#include "Source/InAppReviewer.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Links.h"
#include "Engine/Device/ReviewService.h"
#include "Source/System/BaseGameMode.h"

namespace Source {

void InAppReviewer::BeginPlay() {
    Actor::BeginPlay();
    const Engine::Ref<InAppReviewer> self(*this);
    // Connects one button to a member function, skipping a button the template left empty. The
    // listener id is kept so that `OnDestroyed` can remove it, and the handler checks `self`
    // before calling into the reviewer.
    const auto wire = [&](const Engine::Ref<Engine::Button>& button, void (InAppReviewer::*action)()) {
        if (button) {
            listeners.emplace_back(button, button->Clicked().Add([self, action] {
                if (self) {
                    ((*self).*action)();
                }
            }));
        }
    };
    wire(yesButton, &InAppReviewer::TriggerReview);
    wire(noButton, &InAppReviewer::ShowFeedbackPanel);
    wire(sendFeedbackButton, &InAppReviewer::SendMail);
    for (const auto& close : closeButtons) {
        if (close) {
            listeners.emplace_back(close, close->Clicked().Add([self] {
                if (self) {
                    self->CloseAll(true);
                }
            }));
        }
    }
    LoadSaveData();
    // Passing false matters: the default would mark the prompt answered before it was ever shown.
    CloseAll(false);
}

void InAppReviewer::OnDestroyed() {
    for (auto& [button, id] : listeners) {
        // A button may have gone before the reviewer; its listener then needs no removal.
        if (button) {
            button->Clicked().Remove(id);
        }
    }
    listeners.clear();
    Actor::OnDestroyed();
}

void InAppReviewer::LoadSaveData() {
    // Without a game mode or save data, `reviewed` keeps the value it had, which is false by
    // default.
    if (auto mode = GetGameMode<System::BaseGameMode>(); mode && mode->SaveGame() && mode->SaveGame()->SaveData()) {
        reviewed = mode->SaveGame()->SaveData()->Reviewed();
    }
}

void InAppReviewer::StoreSaveData() {
    if (auto mode = GetGameMode<System::BaseGameMode>(); mode && mode->SaveGame() && mode->SaveGame()->SaveData()) {
        mode->SaveGame()->SaveData()->SetReviewed(reviewed);
    }
}

void InAppReviewer::StartReviewProcess() {
    if (reviewed) {
        return;
    }
    if (reviewDialogPanel) {
        reviewDialogPanel->SetActive(true);
    }
    Engine::Log::Info("Review prompt shown");
}

void InAppReviewer::ShowFeedbackPanel() {
    if (likeTheGame) {
        likeTheGame->SetActive(false);
    }
    if (pleaseGiveFeedback) {
        pleaseGiveFeedback->SetActive(true);
    }
}

void InAppReviewer::CloseAll(bool setReviewed) {
    if (reviewDialogPanel) {
        reviewDialogPanel->SetActive(false);
    }
    if (likeTheGame) {
        // The pages are reset while the panel is hidden, so the next showing starts with the
        // question.
        likeTheGame->SetActive(true);
    }
    if (pleaseGiveFeedback) {
        pleaseGiveFeedback->SetActive(false);
    }
    if (setReviewed) {
        // The member is set first because `StoreSaveData` writes its value.
        reviewed = true;
        StoreSaveData();
    }
}

void InAppReviewer::TriggerReview() {
    // Answered before the platform is even asked: a player who said yes is never asked again.
    CloseAll(true);
    // The answer may come after the scene has gone: then it does nothing.
    const Engine::Ref<InAppReviewer> self(*this);
    Engine::ReviewService::RequestReviewInfo([self](const std::string& error) {
        if (!self || !error.empty()) {
            return;
        }
        Engine::ReviewService::LaunchReviewFlow({});
    });
}

std::string InAppReviewer::FeedbackMail(const std::string& supportAddress) {
    return Engine::Links::MailTo(supportAddress, "Skyvora Feedback", "Please write your message here:");
}

void InAppReviewer::SendMail() {
    if (support) {
        Engine::Links::Open(FeedbackMail(support->supportAddress));
    } else {
        Engine::Log::Warning("InAppReviewer has no support address: no feedback mail");
    }
    // Reached without a support address too, so the prompt counts as answered even when no mail
    // was opened.
    CloseAll(true);
}

} // namespace Source
