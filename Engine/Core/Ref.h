#pragma once

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

namespace ObjectDetail {
[[noreturn]] void ThrowDeadRef(const Life* life, const std::type_info& wanted);
}

/// A checked handle to an engine object that someone else owns. Tests false once the object is destroyed
/// (at once, before the end of the frame); while its memory lasts (until the end of that frame) Get still
/// reaches it. After the memory is gone, Get, -> and * throw an EngineError naming the object: never a
/// dangling pointer. Equality and hashing follow object identity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : life(object.life), pointer(&object) {}
    Ref(T* object) {
        if (object != nullptr) {
            life = object->life;
            pointer = object;
        }
    }
    Ref(const std::shared_ptr<T>& object) : Ref(object.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : life(other.life), pointer(other.pointer) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const std::shared_ptr<U>& object) : Ref(static_cast<T*>(object.get())) {}

    /// Alive: set, and the object not destroyed.
    explicit operator bool() const { return life != nullptr && !life->destroyed; }
    bool IsAlive() const { return static_cast<bool>(*this); }
    /// Never set (or set from nothing); a destroyed object's Ref is not empty.
    bool IsEmpty() const { return life == nullptr; }
    /// The object's memory is still there (true for a destroyed object until the end of its frame).
    bool IsReachable() const { return life != nullptr && life->object != nullptr; }

    /// The object, also when destroyed but not yet released. Throws EngineError when empty or released.
    T* Get() const {
        if (!IsReachable()) {
            ObjectDetail::ThrowDeadRef(life.get(), typeid(T));
        }
        return pointer;
    }
    /// The object, or nullptr when empty or released.
    T* TryGet() const { return IsReachable() ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// The same object as a U, or an empty Ref when it is not one (or is released).
    template <class U>
    Ref<U> Cast() const {
        T* object = TryGet();
        if constexpr (std::is_convertible_v<T*, U*>) {
            return Ref<U>(static_cast<U*>(object));
        } else {
            return Ref<U>(dynamic_cast<U*>(object));
        }
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return life == other.life;
    }
    /// Equal to null while it refers to nothing alive, as it tests false.
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
    /// The object's instance id, 0 for an empty Ref.
    int GetInstanceId() const { return life ? life->instanceId : 0; }

private:
    template <class U>
    friend class Ref;
    friend struct std::hash<Ref<T>>;

    std::shared_ptr<ObjectDetail::Life> life;
    T* pointer = nullptr; // valid while life->object is set
};

template <class T>
void Destroy(const Ref<T>& object) {
    if (T* target = object.TryGet()) {
        Destroy(static_cast<Object&>(*target));
    }
}
template <class T>
void DestroyImmediate(const Ref<T>& object) {
    if (T* target = object.TryGet()) {
        DestroyImmediate(static_cast<Object&>(*target));
    }
}

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.life.get());
    }
};
