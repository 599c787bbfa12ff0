#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Scene/Component.h"

#include <vector>

namespace Engine {

/// An orthographic camera looking along -z at the world from its object's position. The main
/// camera (the one whose object is tagged "MainCamera") is what the screen shows.
class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera();

    /// Half the view height in world units. Values of 0.001 or less (or not finite) are taken as 0.001.
    float GetOrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    /// What fills the screen behind everything drawn.
    Color backgroundColor = Color::FromRgb(0xDDF3FF);

    /// The first active, enabled camera on an object tagged "MainCamera"; empty when none.
    static Ref<Camera> Main();
    /// What this camera sees on a screen of `screenSize` pixels (Screen::Size() unless given).
    CameraView GetView() const;
    CameraView GetView(Vec2 screenSize) const;
    /// Screen pixels (origin bottom-left, y up) to world units, and back, through this camera.
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return GetView().ScreenToWorld(screen); }
    Vec2 WorldToScreenPoint(Vec2 world) const { return GetView().WorldToScreen(world); }

private:
    float orthographicSize = 5;
};

} // namespace Engine
