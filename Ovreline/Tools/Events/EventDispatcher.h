#pragma once

#include "Ovreline/Tools/Events/Callback.h"
#include "Ovreline/Tools/Events/EventContainer.h"

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Ovreline::Tools::Events {

/// The process-wide table of event subscriptions, one container per event class. Dispatch is synchronous, in
/// order of subscription, and catches nothing: a throwing subscriber skips the later ones and the exception
/// reaches the publisher. Subscribing or unsubscribing during a dispatch (ClearAll too) counts from the next
/// dispatch. Main thread only.
class EventDispatcher {
public:
    /// Made on first use, never replaced.
    static EventDispatcher& Instance();

    template <class T>
    void Call(const T& event) {
        auto found = registrants.find(typeid(T));
        if (found == registrants.end()) {
            return;
        }
        // Held here: a handler may clear the table, which must not end this dispatch's container.
        const auto container = found->second;
        static_cast<const EventContainer<T>&>(*container).Call(event);
    }
    template <class T>
    void Register(Callback<T> handler) {
        auto& slot = registrants[typeid(T)];
        if (slot == nullptr) {
            slot = std::make_shared<EventContainer<T>>();
        }
        static_cast<EventContainer<T>&>(*slot).Add(std::move(handler));
    }
    template <class T>
    void Unregister(const Callback<T>& handler) {
        auto found = registrants.find(typeid(T));
        if (found != registrants.end()) {
            static_cast<EventContainer<T>&>(*found->second).Remove(handler);
        }
    }
    /// Drops every subscription of every event class.
    void ClearAll() { registrants.clear(); }
    /// Subscriptions of class T (destroyed subscribers included until they are dropped).
    template <class T>
    std::size_t Count() const {
        auto found = registrants.find(typeid(T));
        return found == registrants.end() ? 0 : found->second->Count();
    }

private:
    EventDispatcher() = default;

    std::unordered_map<std::type_index, std::shared_ptr<IEventContainer>> registrants;
};

} // namespace Ovreline::Tools::Events
