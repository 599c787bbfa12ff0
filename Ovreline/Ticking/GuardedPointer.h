#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Ovreline::Ticking {

/// A pointer the tick manager calls through later. When the target is an engine object, a Ref rides along and
/// the pointer reads null from the object's destruction on; any other target must be cleared by its owner.
template <class I>
class GuardedPointer {
public:
    GuardedPointer() = default;
    explicit GuardedPointer(I& target) : pointer(&target) {
        if (auto* object = dynamic_cast<Engine::Object*>(&target)) {
            guard = Engine::Ref<Engine::Object>(*object);
        }
    }

    /// The target; nullptr when unset or destroyed.
    I* Get() const { return pointer != nullptr && (guard.IsEmpty() || guard) ? pointer : nullptr; }
    bool IsSet() const { return pointer != nullptr; }

private:
    I* pointer = nullptr;
    Engine::Ref<Engine::Object> guard;
};

} // namespace Ovreline::Ticking
