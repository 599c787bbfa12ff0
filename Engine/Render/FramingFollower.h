#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

namespace Engine {

/// The framing of a virtual camera that follows a target: where the target sits relative to the
/// view's centre. On the virtual camera's object.
class FramingFollower : public Component {
public:
    /// World units added to the target's position.
    Vec2 trackedObjectOffset;
    /// Where on the screen the target (with its offset) sits, 0..1 from the bottom left: the view's centre by
    /// default, higher to keep a target clear of a panel along the bottom.
    Vec2 screenPosition{0.5f, 0.5f};
};

} // namespace Engine
