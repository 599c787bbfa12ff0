#pragma once

#include <functional>
#include <vector>

namespace Tests {

/// Subscribes to events of class T while alive and keeps a copy of each one received, in order.
template <class T>
class EventRecorder {
public:
    /// `onEvent` runs inside the dispatch, after the event is kept: to look at the publisher's state right then.
    explicit EventRecorder(std::function<void(const T&)> onEvent = {}) : check(std::move(onEvent)) {
        T::Register(*this, &EventRecorder::Receive);
    }
    ~EventRecorder() { T::Unregister(*this, &EventRecorder::Receive); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<T>& Events() const { return events; }
    void Clear() { events.clear(); }

private:
    void Receive(const T& event) {
        events.push_back(event);
        if (check) {
            check(event);
        }
    }

    std::function<void(const T&)> check;
    std::vector<T> events;
};

} // namespace Tests
