#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Ui/ModalWindow.h"

namespace Source::Ui {

/// One entry of a modal stack: the window, the preparation it was opened with, and whether it shows now.
class ModalWindowSetup {
public:
    explicit ModalWindowSetup(ModalWindowManager& manager) : windowMan(&manager) {}

    const Engine::Ref<ModalWindow>& Window() const { return window; }
    ModalWindowManager& WindowMan() const { return *windowMan; }
    bool ModalIsActive() const { return modalIsActive; }

    /// Keeps both and sets the window up on its first use; the entry starts inactive.
    void Prepare(Engine::Ref<ModalWindow> inWindow, PrepareModal prepareModal);
    /// An inactive entry: prepare, show the window, publish ModalShownEvent. An active one: prepare again only.
    void Show();
    void Hide();

private:
    Engine::Ref<ModalWindow> window;
    PrepareModal prepareCallback;
    ModalWindowManager* windowMan;
    bool modalIsActive = false;
};

} // namespace Source::Ui
