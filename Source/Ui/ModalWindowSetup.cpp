/*
 * Carries one window through its time on the stack, using modalIsActive to tell a real showing
 * from a mere refresh of its data.
 */
#include "Source/Ui/ModalWindowSetup.h"

#include "Source/Ui/ModalEvents.h"

namespace Source::Ui {

void ModalWindowSetup::Prepare(Engine::Ref<ModalWindow> inWindow, PrepareModal prepareModal) {
    window = std::move(inWindow);
    prepareCallback = std::move(prepareModal);
    if (window && !window->IsSetup()) {
        window->Setup();
    }
    modalIsActive = false;
}

void ModalWindowSetup::Show() {
    // A window destroyed while it waited on the stack has nothing left to show.
    if (!window) {
        return;
    }
    if (modalIsActive) {
        if (prepareCallback) {
            prepareCallback(*window);
        }
        return;
    }
    // Set before the callback, so a nested Show from inside it does not show the window twice. The
    // callback precedes window->Show, so the content is ready when the window appears.
    modalIsActive = true;
    if (prepareCallback) {
        prepareCallback(*window);
    }
    window->Show();
    ModalShownEvent(window).Call();
}

void ModalWindowSetup::Hide() {
    if (window) {
        window->Hide();
    }
    modalIsActive = false;
}

} // namespace Source::Ui
