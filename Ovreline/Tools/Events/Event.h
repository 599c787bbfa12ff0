#pragma once

#include "Ovreline/Tools/Events/Callback.h"
#include "Ovreline/Tools/Events/EventDispatcher.h"

#include <type_traits>

namespace Ovreline::Tools::Events {

/// Marks an event class.
class IEvent {};

/// The base of every event class, with the class itself as T (`class TakeOffEvent : public Event<TakeOffEvent>`);
/// the class's fields are its payload. A publisher makes one and calls Call, which runs every subscriber of T
/// before it returns. Subscribers of T also receive events of classes derived from T.
template <class T>
class Event : public IEvent {
public:
    void Call() {
        static_assert(std::is_base_of_v<Event<T>, T>, "an event class derives from Event of itself");
        EventDispatcher::Instance().Call<T>(static_cast<const T&>(*this));
    }

    static void Register(Callback<T> handler) { EventDispatcher::Instance().Register<T>(std::move(handler)); }
    static void Unregister(const Callback<T>& handler) { EventDispatcher::Instance().Unregister<T>(handler); }
    template <class C, class Owner>
    static void Register(C& target, void (Owner::*method)(const T&)) {
        Register(Callback<T>(target, method));
    }
    template <class C, class Owner>
    static void Unregister(C& target, void (Owner::*method)(const T&)) {
        Unregister(Callback<T>(target, method));
    }

protected:
    Event() = default;
};

} // namespace Ovreline::Tools::Events
