#pragma once

#include "Engine/Core/Object.h"

#include <memory>

namespace Engine {

/// Engine-internal steps of destruction, shared by the destroy queue, scene unloading and scene objects.
class ObjectDestruction {
public:
    /// Marks the object (and what it owns) destroyed, once.
    static void Mark(Object& object) {
        if (!object.IsDestroyed()) {
            object.MarkDestroyed();
        }
    }
    /// Runs the destruction callbacks and the detaching, once per object. False when already carried out.
    static bool CarryOut(Object& object) {
        if (object.carriedOut) {
            return false;
        }
        object.carriedOut = true;
        object.CarryOutDestruction();
        return true;
    }
    /// Claims the carry-out without running it (an owner runs the callbacks of what it owns itself).
    static bool Claim(Object& object) {
        if (object.carriedOut) {
            return false;
        }
        object.carriedOut = true;
        return true;
    }
    static bool IsCarriedOut(const Object& object) { return object.carriedOut; }
    static std::shared_ptr<Object> Strong(Object& object) { return object.weak_from_this().lock(); }
    static void SetType(Object& object, const std::type_info& type) { object.life->type = &type; }
};

} // namespace Engine
