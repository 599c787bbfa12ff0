#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Ovreline::Tools {

template <class... Args>
class Subscribers;

/// One subscriber taking `Args...`: a method of a target object, or a free function. Two are equal when they name
/// the same target and method (or the same function), so one built again for them finds the first. A target that
/// is an engine object and was destroyed is never called; any other target must unsubscribe before it goes.
template <class... Args>
class Subscriber {
public:
    /// `method` may be declared in a base of the target's class.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T> Subscriber(T& target, void (Owner::*method)(Args...))
        : Subscriber([owner = &static_cast<Owner&>(target),
                      method](Args... args) { (owner->*method)(std::forward<Args>(args)...); },
                     Identity::template Of<Owner>(target), MethodKey::Of(method)) {}
    Subscriber(void (*function)(Args...)) : Subscriber(function, {}, MethodKey::Of(function)) {}

    /// False once an engine-object target was destroyed.
    bool IsAlive() const { return binding->target.IsAlive(); }
    void operator()(Args... args) const { binding->call(std::forward<Args>(args)...); }
    bool operator==(const Subscriber& other) const {
        return binding->method == other.binding->method && binding->target == other.binding->target;
    }

private:
    friend class Subscribers<Args...>;
    using Function = std::function<void(Args...)>;

    // A method pointer's (or function pointer's) bytes with its type: equal keys name the same method of the same
    // class. An empty key equals none.
    struct MethodKey {
        const std::type_info* type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};

        template <class M>
        static MethodKey Of(M method) {
            static_assert(sizeof(M) <= sizeof(bytes), "a method pointer larger than two words");
            MethodKey key;
            key.type = &typeid(M);
            std::memcpy(key.bytes.data(), &method, sizeof(M));
            return key;
        }
        bool operator==(const MethodKey& other) const {
            return type != nullptr && other.type != nullptr && *type == *other.type && bytes == other.bytes;
        }
    };
    // An engine object is known by its life, which outlives its memory: a new object at the same address is
    // another target. No target at all (a free function) has a null address.
    struct Identity {
        const void* address = nullptr;
        Engine::Ref<Engine::Object> object;

        // Known at the `Owner` part, whichever class names the target.
        template <class Owner, class T>
        static Identity Of(T& target) {
            const void* address = &static_cast<Owner&>(target);
            if constexpr (std::is_base_of_v<Engine::Object, T>) {
                return {address, Engine::Ref<Engine::Object>(static_cast<Engine::Object&>(target))};
            } else {
                return {address, {}};
            }
        }
        bool IsAlive() const { return object.IsEmpty() || static_cast<bool>(object); }
        bool operator==(const Identity& other) const {
            return object.IsEmpty() ? other.object.IsEmpty() && address == other.address : object == other.object;
        }
    };
    struct Binding {
        Function call;
        Identity target;
        MethodKey method;
    };

    // A function object has no identity: it equals no subscriber, and its list knows it by id only.
    explicit Subscriber(Function function) : Subscriber(std::move(function), {}, {}) {}
    Subscriber(Function call, Identity target, MethodKey method)
        : binding(std::make_shared<const Binding>(Binding{std::move(call), std::move(target), method})) {}

    std::shared_ptr<const Binding> binding; // shared, so copies of a list copy pointers only
};

} // namespace Ovreline::Tools
