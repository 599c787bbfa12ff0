#pragma once

#include "Engine/Core/Vec2.h"
#include "Ovreline/Tools/Subscriber.h"
#include "Ovreline/Tools/Subscribers.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace Ovreline::Gameplay::Input {

class PlayerController;

/// When a bound button callback runs.
enum class ButtonActivatorType : std::uint8_t {
    Press = 0,       ///< the frame the button goes down
    Holding = 1,     ///< every frame while it is down
    Release = 2,     ///< the frame it goes up
    DoublePress = 3, ///< a second press within 0.3 s of the first
    Tap = 4,         ///< a release within 0.15 s of the press
};

/// The callbacks bound to one button, run in binding order.
using ButtonPress = Tools::Subscribers<>;
/// The callbacks bound to one axis, each given the axis value.
template <class T>
using AxisInput = Tools::Subscribers<T>;
/// The callbacks given the pointer position (screen pixels, origin bottom-left) every frame.
using PointerPositionUpdate = Tools::Subscribers<Engine::Vec2>;

/// What a player controller's pawn binds its inputs through. The controller calls Setup when it takes a pawn and
/// ClearInputs when it leaves one; bindings accumulate in between (one bound twice runs twice).
class IInputHandler {
public:
    virtual ~IInputHandler() = default;

    /// Starts serving `pc`'s pawn (the handler ticks in `pc`'s world from the next frame tick).
    virtual void Setup(PlayerController& pc) = 0;
    /// Drops every binding and stops ticking.
    virtual void ClearInputs() = 0;

    /// Runs `callback` when the button named `action` acts as `type` says. A type outside the enumeration throws
    /// ArgumentOutOfRangeException and binds nothing.
    virtual void BindAction(std::string_view action, ButtonActivatorType type, ButtonPress::Function callback) = 0;
    /// Calls `callback` with the named axis's value every frame.
    virtual void BindAxis(std::string_view action, AxisInput<float>::Function callback) = 0;
    /// A two-axis binding; the default handler throws NotImplementedException (bind two axes instead).
    virtual void BindAxis(std::string_view action, AxisInput<Engine::Vec2>::Function callback) = 0;
    virtual void BindPointerPositionUpdate(PointerPositionUpdate::Function callback) = 0;

    /// The same for a method of `target`; an engine object that was destroyed is no longer called.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    void BindAction(std::string_view action, ButtonActivatorType type, T& target, void (Owner::*method)()) {
        BindAction(action, type, Guarded(Tools::Subscriber<>(target, method)));
    }
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    void BindAxis(std::string_view action, T& target, void (Owner::*method)(float)) {
        BindAxis(action, AxisInput<float>::Function(Guarded(Tools::Subscriber<float>(target, method))));
    }
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    void BindPointerPositionUpdate(T& target, void (Owner::*method)(Engine::Vec2)) {
        BindPointerPositionUpdate(Guarded(Tools::Subscriber<Engine::Vec2>(target, method)));
    }

private:
    template <class... Args>
    static std::function<void(Args...)> Guarded(Tools::Subscriber<Args...> subscriber) {
        return [subscriber](Args... args) {
            if (subscriber.IsAlive()) {
                subscriber(args...);
            }
        };
    }
};

} // namespace Ovreline::Gameplay::Input
