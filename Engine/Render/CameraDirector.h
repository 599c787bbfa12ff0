#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Camera;

/// On the main camera: each frame (before drawing, also headless) it picks the live virtual camera
/// (active, enabled, highest priority; the last activated among equals) and moves the camera to its
/// pose. When the live camera changes it blends from where the camera was, over `defaultBlend`
/// seconds of unscaled time. The first live camera is cut to. With none live the camera stays put.
class CameraDirector : public Component {
public:
    enum class BlendStyle { Cut, EaseInOut };
    struct Blend {
        BlendStyle style = BlendStyle::EaseInOut;
        float seconds = 0.3f;
    };

    Blend defaultBlend;

    /// The virtual camera shown (blended towards), or empty.
    Ref<VirtualCamera> GetLiveCamera() const { return live; }
    bool IsBlending() const { return blending; }
    /// The weight of the live camera in the blend, 0..1 (1 when not blending).
    float GetBlendWeight() const { return weight; }
    /// The ease-in-out curve: 0 at 0, 1 at 1, flat at both ends.
    static float EaseInOut(float t);

    /// One frame of `deltaSeconds`: pick, blend, move the camera on this object. The scene renderer calls it.
    void Step(float deltaSeconds);

private:
    Ref<VirtualCamera> Choose() const;

    Ref<VirtualCamera> live;
    VirtualCamera::Pose from;
    VirtualCamera::Pose output;
    bool hasOutput = false;
    bool blending = false;
    float elapsed = 0;
    float weight = 1;
};

} // namespace Engine
