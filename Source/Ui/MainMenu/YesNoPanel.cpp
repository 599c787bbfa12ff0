/*
 * Forwards clicks on two buttons to two callback lists, from BeginPlay until OnDestroyed, and sets
 * the question text on request.
 */
#include "Source/Ui/MainMenu/YesNoPanel.h"

#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::MainMenu {

void YesNoPanel::BeginPlay() {
    ActorComponent::BeginPlay();
    yesListener = ListenToClicks(yesButton, [self = Engine::Ref<YesNoPanel>(*this)] {
        if (self) {
            self->OnYesClicked();
        }
    });
    noListener = ListenToClicks(noButton, [self = Engine::Ref<YesNoPanel>(*this)] {
        if (self) {
            self->OnNoClicked();
        }
    });
}

void YesNoPanel::OnDestroyed() {
    ActorComponent::OnDestroyed();
    // Each button gets back the id that ListenToClicks returned for it in BeginPlay, so the two
    // must not be swapped.
    UnlistenClicks(yesButton, yesListener);
    UnlistenClicks(noButton, noListener);
}

void YesNoPanel::OnYesClicked() {
    yesClicked.Invoke("YesNoPanel.YesClicked");
}

void YesNoPanel::OnNoClicked() {
    noClicked.Invoke("YesNoPanel.NoClicked");
}

void YesNoPanel::UpdateQuestion(const std::string& text) {
    if (textQuestion) {
        textQuestion->SetText(text);
    }
}

} // namespace Source::Ui::MainMenu
