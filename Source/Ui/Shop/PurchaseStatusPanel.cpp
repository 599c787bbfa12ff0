/*
 * Plays the click sound when the close button is pressed, through a listener added at start and
 * removed by its stored id at destruction.
 */
#include "Source/Ui/Shop/PurchaseStatusPanel.h"

#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::Shop {

void PurchaseStatusPanel::OnStarted() {
    const Engine::Ref<PurchaseStatusPanel> self(*this);
    closeListener = ListenToClicks(closeButton, [self] {
        if (self) {
            self->OnCloseButtonClicked();
        }
    });
}

void PurchaseStatusPanel::OnCloseButtonClicked() {
    PlayClickSound();
}

void PurchaseStatusPanel::OnDestroyed() {
    UnlistenClicks(closeButton, closeListener);
}

} // namespace Source::Ui::Shop
