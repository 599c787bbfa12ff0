#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"

namespace Source::Ui {

class ModalWindow;

/// A modal window has just become visible: published before its entry is on the stack.
class ModalShownEvent : public Ovreline::Tools::Events::Event<ModalShownEvent> {
public:
    explicit ModalShownEvent(Engine::Ref<ModalWindow> window) : shownModal(std::move(window)) {}
    const Engine::Ref<ModalWindow>& ShownModal() const { return shownModal; }

private:
    Engine::Ref<ModalWindow> shownModal;
};

/// A modal window was closed (not when a screen switch closes them all).
class ModalClosedEvent : public Ovreline::Tools::Events::Event<ModalClosedEvent> {};

} // namespace Source::Ui
