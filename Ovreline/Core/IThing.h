#pragma once

#include "Engine/Core/Ref.h"

namespace Ovreline::Core {

class World;

/// What actors, actor components and world subsystems tell about themselves.
class IThing {
public:
    virtual ~IThing() = default;

    /// The world it belongs to; empty before registration, false once that world is gone.
    virtual Engine::Ref<World> GetWorld() const = 0;
    /// The engine's instance id of the object.
    virtual int GetRuntimeId() const = 0;
};

} // namespace Ovreline::Core
