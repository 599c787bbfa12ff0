#include "Engine/Render/VirtualCamera.h"

#include "Engine/Render/FramingFollower.h"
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
    orthographicSize = std::isfinite(halfHeight) && halfHeight > 0.001f ? halfHeight : 0.001f;
}

void VirtualCamera::OnActivated() {
    static std::uint64_t activations = 0;
    activationStamp = ++activations;
}

VirtualCamera::Pose VirtualCamera::UpdatePose() {
    SceneObject& object = GetSceneObject();
    if (follow) {
        if (auto framing = object.GetComponent<FramingFollower>(); framing && framing->IsEnabled()) {
            object.SetPosition(follow->GetPosition() + framing->trackedObjectOffset);
        }
    }
    return {object.GetPosition(), orthographicSize};
}

} // namespace Engine
