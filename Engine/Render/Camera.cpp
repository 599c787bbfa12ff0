/*
 * Keeps a list of the cameras constructed, and turns a camera's position, half height and viewport
 * into the view used for drawing. Main picks the first active camera with the main tag and also
 * prunes the list; Others returns the remaining active ones. Viewports are stored as fractions of
 * the screen and become pixels only when a screen size is given.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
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
    // Zero, negative, infinite and NaN heights all become 0.001, so the stored size stays finite
    // and above zero.
    orthographicSize = std::isfinite(halfHeight) && halfHeight > 0.001f ? halfHeight : 0.001f;
}

void Camera::SetViewportRect(const Rect& normalised) {
    const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    Vec2 low{unit(normalised.min.x), unit(normalised.min.y)};
    Vec2 high{unit(normalised.max.x), unit(normalised.max.y)};
    // The far corner is raised to the near one, so the size cannot be negative: x from 0.8 to 0.3
    // becomes 0.8 to 0.8, an empty viewport.
    viewportRect = {low, {std::max(low.x, high.x), std::max(low.y, high.y)}};
}

Rect Camera::ViewportPixels(Vec2 screenSize) const {
    return {{viewportRect.min.x * screenSize.x, viewportRect.min.y * screenSize.y},
            {viewportRect.max.x * screenSize.x, viewportRect.max.y * screenSize.y}};
}

std::vector<Ref<Camera>> Camera::Others() {
    // Called before the loop because it also drops unreachable cameras from the list walked below.
    const Ref<Camera> main = Main();
    std::vector<Ref<Camera>> others;
    for (const Ref<Camera>& camera : Cameras()) {
        if (camera && camera != main && camera->IsActiveAndEnabled()) {
            others.push_back(camera);
        }
    }
    return others;
}

const std::shared_ptr<CachedLayer>& Camera::InsetLayer() {
    // Made on the first request with an empty area; later calls hand out the same layer.
    if (!insetLayer) {
        insetLayer = std::make_shared<CachedLayer>(Rect{});
    }
    return insetLayer;
}

Ref<Camera> Camera::Main() {
    auto& cameras = Cameras();
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera.IsReachable(); });
    // With several tagged cameras active, the earliest in the list wins.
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
    if (viewportRect.min == Vec2{0, 0} && viewportRect.max == Vec2{1, 1}) {
        return {GetSceneObject().GetPosition(), orthographicSize, screenSize};
    }
    // The right half of an 800 x 600 screen gives a view of 400 x 600.
    const Vec2 size = ViewportPixels(screenSize).Size();
    // An empty viewport still gives a usable view: it sees nothing drawn, as it draws nothing.
    return {GetSceneObject().GetPosition(), orthographicSize, {std::max(size.x, 1.0f), std::max(size.y, 1.0f)}};
}

} // namespace Engine
