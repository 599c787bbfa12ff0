/*
 * Shows a popup and suspends the routine until the popup's close handler sets a flag that the wait
 * polls.
 */
#include "Source/CommandSystem/ShowPopupCommand.h"

#include <cstdint>

namespace Source::CommandSystem {

bool ShowPopupCommand::CanExecute() {
    if (find && popup.Get() == nullptr) {
        popup = find();
    }
    auto* shown = popup.Get();
    return shown != nullptr && shown->CanShow();
}

Engine::Routine ShowPopupCommand::ExecuteAsync() {
    return ShowAndWait(popup, isPopupClosed);
}

Engine::Routine ShowPopupCommand::ShowAndWait(PopupRef popup, std::shared_ptr<bool> isClosed) {
    auto* shown = popup.Get();
    if (shown == nullptr) {
        co_return;
    }
    shown->ShowPopup();
    // The handler needs its own id to unsubscribe, but that id exists only once SubscribeClosed
    // returns, so both sides share this cell.
    auto subscription = std::make_shared<std::uint64_t>(0);
    *subscription = shown->SubscribeClosed([popup, subscription, flag = std::weak_ptr<bool>(isClosed)] {
        if (auto* closing = popup.Get()) {
            closing->UnsubscribeClosed(*subscription);
        }
        // Held weakly, so a handler left behind by a stopped wait does not keep the flag alive.
        if (auto held = flag.lock()) {
            *held = true;
        }
    });
    Engine::WaitUntil closed{[isClosed] { return *isClosed; }};
    co_await closed;
    *isClosed = false;
}

} // namespace Source::CommandSystem
