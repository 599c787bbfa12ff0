#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class SceneObject;

/// Where a camera could look from: its object's position and an orthographic size. The camera
/// director on the main camera shows the active, enabled virtual camera of highest priority (the
/// one activated last among equals) and blends when that changes. With a follow target and a
/// FramingFollower on its object, the virtual camera moves to the target plus the follower's offset
/// each frame.
class VirtualCamera : public Component {
public:
    /// The main camera takes these values while this camera is live.
    struct Pose {
        Vec2 position;
        float orthographicSize = 5;
    };

    VirtualCamera();

    int GetPriority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    /// Half the view height in world units (its lens). At least 0.001.
    float GetOrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    const Ref<SceneObject>& GetFollow() const { return follow; }
    void SetFollow(Ref<SceneObject> target) { follow = std::move(target); }

    /// Moves to its follow target (when it has one and a framing follower) and returns its pose.
    Pose UpdatePose();
    /// Grows with every activation: later ones win ties of priority.
    std::uint64_t GetActivationStamp() const { return activationStamp; }

    void OnActivated() override;

    /// Every virtual camera made in this run that may still be alive.
    static std::vector<Ref<VirtualCamera>>& All();

private:
    int priority = 10;
    float orthographicSize = 5;
    Ref<SceneObject> follow;
    std::uint64_t activationStamp = 0;
};

} // namespace Engine
