#pragma once

#include "Ovreline/Tools/Events/Callback.h"
#include "Ovreline/Tools/Subscribers.h"

#include <cstddef>
#include <utility>

namespace Ovreline::Tools::Events {

/// What the dispatcher keeps per event class.
class IEventContainer {
public:
    virtual ~IEventContainer() = default;
    virtual std::size_t Count() const = 0;
};

/// The subscribers of one event class, in order of subscription; the same callback may be listed twice.
template <class T>
class EventContainer final : public IEventContainer {
public:
    /// Appends; subscribers whose object was destroyed are dropped on the way.
    void Add(Callback<T> handler) { events.Add(std::move(handler)); }
    /// Removes the last subscription equal to `handler`; nothing when none is.
    void Remove(const Callback<T>& handler) { events.Remove(handler); }
    std::size_t Count() const override { return events.Count(); }
    /// Runs the callbacks registered when the call began; subscribing or unsubscribing meanwhile counts from the
    /// next call.
    void Call(const T& event) const { events.Invoke(event); }

private:
    Subscribers<const T&> events;
};

} // namespace Ovreline::Tools::Events
