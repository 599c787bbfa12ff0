#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Ui/ModalWindow.h"
#include "Source/Ui/ModalWindowSetup.h"

#include <memory>
#include <vector>

namespace Source::Ui {

/// The stack of open modals of one screen root: the top is in front; a non-overlay hides the one below until it
/// closes. Subscribers of the shown and closed events may open and close modals themselves: nothing here holds
/// on to the stack across a publish.
class ModalWindowManager {
public:
    explicit ModalWindowManager(Engine::Ref<Ovreline::Core::Actor> owner) : owner(std::move(owner)) {}

    const Engine::Ref<Ovreline::Core::Actor>& Owner() const { return owner; }
    /// The top entry; null when nothing is open.
    std::shared_ptr<ModalWindowSetup> CurrentModal() const;
    bool ModalIsOpen() const { return !modalWindowStack.empty(); }
    int Count() const { return static_cast<int>(modalWindowStack.size()); }

    /// Opens the window on top (a window already open gets a second entry). ModalShownEvent comes before the
    /// entry is pushed.
    void ShowModal(const Engine::Ref<ModalWindow>& window, PrepareModal prepare);
    /// Closes the top entry, publishes ModalClosedEvent, then shows the new top again. Nothing on an empty stack.
    void CloseModal();
    /// Closes the topmost entry of `window`: the same as CloseModal when it is on top; further down only that entry
    /// is hidden and removed (with ModalClosedEvent, nothing re-shown). False when the window is not on the stack.
    bool CloseModal(const ModalWindow& window);
    /// Hides and removes every entry, top first, publishing nothing.
    void CloseAllModals();

private:
    Engine::Ref<Ovreline::Core::Actor> owner;
    std::vector<std::shared_ptr<ModalWindowSetup>> modalWindowStack;
};

} // namespace Source::Ui
