/*
 * Drives the camera on this object from one virtual camera chosen per step. Step asks Choose for
 * the best candidate, restarts the blend when it differs from `live`, then writes the resulting
 * position and size. The blend state carries over between steps, so each call needs just the time
 * since the last one.
 */
#include "Engine/Render/CameraDirector.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Engine {

float CameraDirector::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Ref<VirtualCamera> CameraDirector::Choose() const {
    auto& cameras = VirtualCamera::All();
    std::erase_if(cameras, [](const Ref<VirtualCamera>& camera) { return !camera.IsReachable(); });
    Ref<VirtualCamera> best;
    for (const Ref<VirtualCamera>& camera : cameras) {
        if (!camera || !camera->IsActiveAndEnabled()) {
            continue;
        }
        if (!best || camera->GetPriority() > best->GetPriority() ||
            (camera->GetPriority() == best->GetPriority() &&
             camera->GetActivationStamp() > best->GetActivationStamp())) {
            best = camera;
        }
    }
    return best;
}

void CameraDirector::Step(float deltaSeconds) {
    Ref<VirtualCamera> chosen = Choose();
    if (!chosen) {
        // `hasOutput` stays set, so a camera that goes live after this gap can still be blended
        // to.
        live = {};
        blending = false;
        weight = 1;
        return;
    }
    SceneObject& object = GetSceneObject();
    auto camera = object.GetComponent<Camera>();
    VirtualCamera::Pose target = chosen->UpdatePose();
    if (!(chosen == live)) {
        blending = hasOutput && defaultBlend.style != BlendStyle::Cut && defaultBlend.seconds > 0;
        // From where the camera is now, also in the middle of another blend.
        from = {object.GetPosition(), camera ? camera->GetOrthographicSize() : output.orthographicSize};
        elapsed = 0;
        live = chosen;
    }
    if (blending) {
        elapsed += std::max(deltaSeconds, 0.0f);
        float t = elapsed / defaultBlend.seconds;
        // With a 0.3 s blend and 0.075 s elapsed, t is 0.25 and the weight 0.15625: a size going
        // from 5 to 9 is then 5.625.
        weight = EaseInOut(t);
        output = {Vec2::Lerp(from.position, target.position, weight),
                  from.orthographicSize + (target.orthographicSize - from.orthographicSize) * weight};
        // On the last step t may pass 1; EaseInOut clamps it, so the weight is 1.
        blending = t < 1;
    } else {
        weight = 1;
        output = target;
    }
    hasOutput = true;
    object.SetPosition(output.position);
    if (camera) {
        camera->SetOrthographicSize(output.orthographicSize);
    }
}

} // namespace Engine
