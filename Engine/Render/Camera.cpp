#include "Engine/Render/Camera.h"

#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

#include <cmath>

namespace Engine {

namespace {

std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    Cameras().emplace_back(this);
}

void Camera::SetOrthographicSize(float halfHeight) {
    orthographicSize = std::isfinite(halfHeight) && halfHeight > 0.001f ? halfHeight : 0.001f;
}

Ref<Camera> Camera::Main() {
    auto& cameras = Cameras();
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera.IsReachable(); });
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->IsActiveAndEnabled() && camera->GetSceneObject().CompareTag(MainCameraTag)) {
            return camera;
        }
    }
    return {};
}

CameraView Camera::GetView() const {
    return GetView(Screen::Size());
}

CameraView Camera::GetView(Vec2 screenSize) const {
    return {GetSceneObject().GetPosition(), orthographicSize, screenSize};
}

} // namespace Engine
