#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

namespace Engine {

/// The framing of a virtual camera that follows a target: where the target sits relative to the
/// view's centre. On the virtual camera's object.
class FramingFollower : public Component {
public:
    /// World units added to the target's position to give the view's centre.
    Vec2 trackedObjectOffset;
};

} // namespace Engine
