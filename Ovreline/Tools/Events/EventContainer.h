#pragma once

#include "Ovreline/Tools/Events/Callback.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ovreline::Tools::Events {

/// What the dispatcher keeps per event class.
class IEventContainer {
public:
    virtual ~IEventContainer() = default;
    virtual std::size_t Count() const = 0;
};

/// The subscribers of one event class, in order of subscription; the same callback may be listed twice.
/// The list is replaced, never changed in place, so a dispatch keeps the list it started with whatever its
/// handlers subscribe or unsubscribe.
template <class T>
class EventContainer final : public IEventContainer {
public:
    using List = std::vector<Callback<T>>;

    /// Appends; subscribers whose object was destroyed are dropped on the way.
    void Add(Callback<T> handler) {
        auto next = std::make_shared<List>();
        next->reserve(events->size() + 1);
        for (const auto& callback : *events) {
            if (callback.IsAlive()) {
                next->push_back(callback);
            }
        }
        next->push_back(std::move(handler));
        events = std::move(next);
    }
    /// Removes the last subscription equal to `handler`; nothing when none is.
    void Remove(const Callback<T>& handler) {
        for (std::size_t i = events->size(); i-- > 0;) {
            if ((*events)[i] == handler) {
                auto next = std::make_shared<List>(*events);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                events = std::move(next);
                return;
            }
        }
    }
    std::size_t Count() const override { return events->size(); }
    /// The current list, to dispatch from.
    std::shared_ptr<const List> Snapshot() const { return events; }

private:
    std::shared_ptr<const List> events = std::make_shared<List>();
};

} // namespace Ovreline::Tools::Events
