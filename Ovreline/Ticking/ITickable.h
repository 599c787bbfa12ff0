#pragma once

#include "Ovreline/Ticking/TickGroup.h"

namespace Ovreline::Ticking {

/// The target of a tick function: actors, actor components, world subsystems and plain objects that register a
/// tick function of their own through World::RegisterTickFunc.
class ITickable {
public:
    virtual ~ITickable() = default;

    /// `deltaTime`: the frame's scaled delta, or the fixed step in the Physics group; `tickGroup`: the one list
    /// that calls (an entry in several groups is called once per group).
    virtual void ProcessTick(float deltaTime, TickGroup tickGroup) = 0;
    virtual void SetEnableTick(bool shouldTick) = 0;
    virtual void UnregisterTickFunc() = 0;
    virtual void OnEnableTick() = 0;
    virtual void OnDisableTick() = 0;
};

} // namespace Ovreline::Ticking
