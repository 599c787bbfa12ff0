#pragma once

#include "Ovreline/Tools/Events/Event.h"

#include <vector>

namespace Tests {

/// Records a copy of every event of class T published while it lives.
template <class T>
class EventRecorder {
public:
    EventRecorder() { T::Register(*this, &EventRecorder::Record); }
    ~EventRecorder() { T::Unregister(*this, &EventRecorder::Record); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<T>& Events() const { return events; }
    std::size_t Count() const { return events.size(); }

private:
    void Record(const T& event) { events.push_back(event); }

    std::vector<T> events;
};

} // namespace Tests
