#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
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

    Id Add(Function function) { return Append(std::move(function), {}, {}); }

    /// `method` on `target`. An engine object that was destroyed without unsubscribing is skipped, never called.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T> Id Add(T& target, void (Owner::*method)(Args...)) {
        return Append(Bind(target, method), Identity::Of(target), MethodKey::Of(method));
    }

    /// `method` on `target` as a function that skips an engine object once it was destroyed.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    static Function Bind(T& target, void (Owner::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            return [object = Engine::Ref<T>(target), method](Args... args) {
                if (object) {
                    (object.Get()->*method)(std::forward<Args>(args)...);
                }
            };
        } else {
            return [&target, method](Args... args) { (target.*method)(std::forward<Args>(args)...); };
        }
    }

    /// False when no subscription has that id.
    bool Remove(Id id) {
        for (auto at = entries.rbegin(); at != entries.rend(); ++at) {
            if ((*at)->id == id) {
                entries.erase(std::next(at).base());
                return true;
            }
        }
        return false;
    }
    /// Takes out the last subscription of `method` on `target`; false when there is none.
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, T>
    bool Remove(T& target, void (Owner::*method)(Args...)) {
        const Identity identity = Identity::Of(target);
        const MethodKey key = MethodKey::Of(method);
        for (auto at = entries.rbegin(); at != entries.rend(); ++at) {
            if ((*at)->target == identity && (*at)->method == key) {
                entries.erase(std::next(at).base());
                return true;
            }
        }
        return false;
    }

    void Clear() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }

    /// Calls every subscriber present when the call began (adding or removing meanwhile counts from the next
    /// call). A subscriber that throws skips the later ones; the exception reaches the caller.
    void Invoke(Args... args) const {
        if (entries.empty()) {
            return;
        }
        const auto snapshot = entries;
        for (const auto& entry : snapshot) {
            entry->call(args...);
        }
    }

private:
    // A method pointer's bytes with its type: equal keys name the same method of the same class.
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
    // another target.
    struct Identity {
        const void* address = nullptr;
        Engine::Ref<Engine::Object> object;

        template <class T>
        static Identity Of(T& target) {
            if constexpr (std::is_base_of_v<Engine::Object, T>) {
                return {&target, Engine::Ref<Engine::Object>(static_cast<Engine::Object&>(target))};
            } else {
                return {&target, {}};
            }
        }
        bool operator==(const Identity& other) const {
            return object.IsEmpty() ? other.object.IsEmpty() && address == other.address : object == other.object;
        }
    };
    struct Entry {
        Id id;
        Function call;
        Identity target;
        MethodKey method;
    };

    Id Append(Function call, Identity target, MethodKey method) {
        entries.push_back(std::make_shared<const Entry>(Entry{++lastId, std::move(call), target, method}));
        return lastId;
    }

    std::vector<std::shared_ptr<const Entry>> entries; // shared, so a snapshot copies pointers only
    Id lastId = 0;
};

} // namespace Ovreline::Tools
