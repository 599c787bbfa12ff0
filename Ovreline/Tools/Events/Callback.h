#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Ovreline::Tools::Events {

/// A subscriber of events of class T: a method of a target object, or a free function, taking the event.
/// Two callbacks are equal when they name the same target and the same method, so a callback built again for
/// them unsubscribes the first. A target that is an engine object and was destroyed is never called; any other
/// target must unsubscribe before it goes.
template <class T>
class Callback {
public:
    /// `method` may be declared in a base of the target's class.
    template <class C, class Owner>
    requires std::is_base_of_v<Owner, C> Callback(C& target, void (Owner::*method)(const T&))
        : binding(std::make_shared<MethodBinding<Owner>>(static_cast<Owner&>(target), method, GuardOf(target))) {}
    Callback(void (*function)(const T&)) : binding(std::make_shared<FunctionBinding>(function)) {}

    /// False once an engine-object target was destroyed.
    bool IsAlive() const { return binding->IsAlive(); }
    void operator()(const T& event) const { binding->Invoke(event); }
    bool operator==(const Callback& other) const { return binding->Equals(*other.binding); }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual bool IsAlive() const = 0;
        virtual void Invoke(const T& event) const = 0;
        virtual bool Equals(const Binding& other) const = 0;
    };

    // Empty for a target that is no engine object.
    template <class C>
    static Engine::Ref<Engine::Object> GuardOf(C& target) {
        if constexpr (std::is_base_of_v<Engine::Object, C>) {
            return Engine::Ref<Engine::Object>(static_cast<Engine::Object&>(target));
        } else {
            return {};
        }
    }

    template <class Owner>
    struct MethodBinding final : Binding {
        MethodBinding(Owner& to, void (Owner::*call)(const T&), Engine::Ref<Engine::Object> objectGuard)
            : target(&to), method(call), guard(std::move(objectGuard)) {}
        bool IsAlive() const override { return guard.IsEmpty() || static_cast<bool>(guard); }
        void Invoke(const T& event) const override { (target->*method)(event); }
        bool Equals(const Binding& other) const override {
            const auto* same = dynamic_cast<const MethodBinding*>(&other);
            if (same == nullptr || same->method != method) {
                return false;
            }
            // An engine object's identity outlives its memory, so a new object at the same address is another.
            return guard.IsEmpty() ? same->guard.IsEmpty() && same->target == target : same->guard == guard;
        }

        Owner* target;
        void (Owner::*method)(const T&);
        Engine::Ref<Engine::Object> guard;
    };

    struct FunctionBinding final : Binding {
        explicit FunctionBinding(void (*call)(const T&)) : function(call) {}
        bool IsAlive() const override { return true; }
        void Invoke(const T& event) const override { function(event); }
        bool Equals(const Binding& other) const override {
            const auto* same = dynamic_cast<const FunctionBinding*>(&other);
            return same != nullptr && same->function == function;
        }

        void (*function)(const T&);
    };

    std::shared_ptr<const Binding> binding;
};

} // namespace Ovreline::Tools::Events
