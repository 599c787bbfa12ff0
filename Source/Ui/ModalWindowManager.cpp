/*
 * Keeps the open modals as a stack and decides which of them is visible. Entries do the showing
 * and hiding; this class orders those steps around the pushes, pops and events.
 */
#include "Source/Ui/ModalWindowManager.h"

#include "Source/Ui/ModalEvents.h"

#include <algorithm>

namespace Source::Ui {

std::shared_ptr<ModalWindowSetup> ModalWindowManager::CurrentModal() const {
    return modalWindowStack.empty() ? nullptr : modalWindowStack.back();
}

void ModalWindowManager::ShowModal(const Engine::Ref<ModalWindow>& window, PrepareModal prepare) {
    if (!window->ActAsOverlay()) {
        if (auto top = CurrentModal()) {
            top->Hide();
        }
    }
    if (window->IsExclusive()) {
        CloseAllModals();
    }
    auto entry = std::make_shared<ModalWindowSetup>(*this);
    entry->Prepare(window, std::move(prepare));
    entry->Show();
    modalWindowStack.push_back(std::move(entry));
}

void ModalWindowManager::CloseModal() {
    if (modalWindowStack.empty()) {
        return;
    }
    auto closing = std::move(modalWindowStack.back());
    modalWindowStack.pop_back();
    // The entry is already off the stack, so a subscriber of the closed event sees the stack
    // without it.
    closing->Hide();
    ModalClosedEvent().Call();
    // Read afresh after the event: if a subscriber has opened a modal, that one is on top and
    // already active, so Show only prepares it again.
    if (auto top = CurrentModal()) {
        top->Show();
    }
}

bool ModalWindowManager::CloseModal(const ModalWindow& window) {
    auto found = std::find_if(modalWindowStack.rbegin(), modalWindowStack.rend(),
                              [&](const auto& entry) { return entry->Window().TryGet() == &window; });
    if (found == modalWindowStack.rend()) {
        return false;
    }
    if (found == modalWindowStack.rbegin()) {
        CloseModal();
        return true;
    }
    auto closing = *found;
    // Turns the reverse iterator into the forward one that erase needs: with A, B, C on the stack
    // and B found, this points at B.
    modalWindowStack.erase(std::next(found).base());
    closing->Hide();
    ModalClosedEvent().Call();
    return true;
}

void ModalWindowManager::CloseAllModals() {
    while (!modalWindowStack.empty()) {
        auto closing = std::move(modalWindowStack.back());
        modalWindowStack.pop_back();
        closing->Hide();
    }
}

} // namespace Source::Ui
