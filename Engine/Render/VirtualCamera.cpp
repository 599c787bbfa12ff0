/*
 * Registers each virtual camera in a shared list, stamps its activations and works out its pose.
 * UpdatePose may move the object before it reads the position it returns.
 */
#include "Engine/Render/VirtualCamera.h"

#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

#include <cmath>

namespace Engine {

VirtualCamera::VirtualCamera() {
    All().emplace_back(this);
}

std::vector<Ref<VirtualCamera>>& VirtualCamera::All() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}

void VirtualCamera::SetOrthographicSize(float halfHeight) {
    // NaN and infinity also end up at the minimum.
    orthographicSize = std::isfinite(halfHeight) && halfHeight > 0.001f ? halfHeight : 0.001f;
}

void VirtualCamera::OnActivated() {
    static std::uint64_t activations = 0;
    // The first stamp is 1, so 0 means never activated.
    activationStamp = ++activations;
}

VirtualCamera::Pose VirtualCamera::UpdatePose() {
    SceneObject& object = GetSceneObject();
    if (follow) {
        if (auto framing = object.GetComponent<FramingFollower>(); framing && framing->IsEnabled()) {
            const Vec2 size = Screen::Size();
            const float halfHeight = orthographicSize;
            const float halfWidth = size.y > 0 ? halfHeight * size.x / size.y : halfHeight;
            // At half width 8, a screen x of 0.25 shifts the camera 4 to the right, which puts the
            // target a quarter in from the left.
            const Vec2 shift{(0.5f - framing->screenPosition.x) * 2 * halfWidth,
                             (0.5f - framing->screenPosition.y) * 2 * halfHeight};
            object.SetPosition(follow->GetPosition() + framing->trackedObjectOffset + shift);
        }
    }
    return {object.GetPosition(), orthographicSize};
}

} // namespace Engine
