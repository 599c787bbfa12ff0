#pragma once

#include <cstdint>
#include <functional>

namespace Source::Ui {

/// A modal the command queues can play: ask whether it has something to show, show it, wait for Closed.
class IPopup {
public:
    virtual ~IPopup() = default;
    /// Returns an id for UnsubscribeClosed.
    virtual std::uint64_t SubscribeClosed(std::function<void()> callback) = 0;
    virtual void UnsubscribeClosed(std::uint64_t id) = 0;
    virtual bool CanShow() = 0;
    /// Fills and shows; called after the modal itself is shown.
    virtual void ShowPopup() = 0;
};

} // namespace Source::Ui
