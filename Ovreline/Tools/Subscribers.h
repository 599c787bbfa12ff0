#pragma once

#include "Ovreline/Tools/Subscriber.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ovreline::Tools {

/// A list of subscribers called with `Args...`, in order of subscription. A subscriber is either a function,
/// known by the id Add returned, or a target and its method, known by both: adding the same target and method
/// twice makes it run twice, and one removal takes out the later one. Main thread only.
template <class... Args>
class Subscribers {
public:
    using Function = std::function<void(Args...)>;
    /// Names one subscription; 0 names none.
    using Id = std::uint64_t;

    Id Add(Function function) { return Add(Subscriber<Args...>(std::move(function))); }
    /// `method` on `target`. An engine object that was destroyed without unsubscribing is skipped, never called.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T> Id Add(T& target, void (Owner::*method)(Args...)) {
        return Add(Subscriber<Args...>(target, method));
    }
    /// Appends; subscribers whose engine object was destroyed are dropped on the way. (A template, so that a plain
    /// function pointer takes the overload above.)
    template <std::same_as<Subscriber<Args...>> S>
    Id Add(S subscriber) {
        auto next = std::make_shared<List>();
        next->reserve(entries->size() + 1);
        for (const auto& entry : *entries) {
            if (entry.subscriber.IsAlive()) {
                next->push_back(entry);
            }
        }
        next->push_back({++lastId, std::move(subscriber)});
        entries = std::move(next);
        return lastId;
    }

    /// False when no subscription has that id.
    bool Remove(Id id) {
        return RemoveLast([id](const Entry& entry) { return entry.id == id; });
    }
    /// Takes out the last subscription of `method` on `target`; false when there is none.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    bool Remove(T& target, void (Owner::*method)(Args...)) { return Remove(Subscriber<Args...>(target, method)); }
    /// Takes out the last subscription equal to `subscriber`; false when there is none.
    bool Remove(const Subscriber<Args...>& subscriber) {
        return RemoveLast([&subscriber](const Entry& entry) { return entry.subscriber == subscriber; });
    }

    void Clear() { entries = std::make_shared<const List>(); }
    /// Destroyed subscribers included until an Add drops them.
    std::size_t Count() const { return entries->size(); }
    bool IsEmpty() const { return entries->empty(); }

    /// Calls every subscriber present when the call began (adding or removing meanwhile counts from the next
    /// call). A subscriber that throws skips the later ones; the exception reaches the caller.
    void Invoke(Args... args) const {
        const auto snapshot = entries; // held: a subscriber may change or clear the list
        for (const auto& entry : *snapshot) {
            if (entry.subscriber.IsAlive()) {
                entry.subscriber(args...);
            }
        }
    }

private:
    struct Entry {
        Id id;
        Subscriber<Args...> subscriber;
    };
    using List = std::vector<Entry>;

    // The list is replaced, never changed in place, so a running Invoke keeps the list it started with.
    template <class Matches>
    bool RemoveLast(Matches matches) {
        for (std::size_t i = entries->size(); i-- > 0;) {
            if (matches((*entries)[i])) {
                auto next = std::make_shared<List>(*entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries = std::move(next);
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const List> entries = std::make_shared<const List>();
    Id lastId = 0;
};

} // namespace Ovreline::Tools
