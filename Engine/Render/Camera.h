#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class CachedLayer;

/// An orthographic camera looking along -z at the world from its object's position. The main
/// camera (the one whose object is tagged "MainCamera") is what the screen shows; any other active one draws
/// into its viewport over it, under the UI.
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
    /// The part of the screen drawn into, normalised (0..1 from the bottom-left corner); all of it by default.
    /// Taken within the screen; an empty one draws nothing.
    const Rect& GetViewportRect() const { return viewportRect; }
    void SetViewportRect(const Rect& normalised);
    /// The viewport in pixels of a screen of `screenSize`.
    Rect ViewportPixels(Vec2 screenSize) const;
    /// Every active, enabled camera other than the main one, in the order made: drawn after it.
    static std::vector<Ref<Camera>> Others();
    /// What this camera sees in its viewport on a screen of `screenSize` pixels (Screen::Size() unless given); its
    /// screen points are the viewport's, from its bottom-left corner.
    CameraView GetView() const;
    CameraView GetView(Vec2 screenSize) const;
    /// Sorting layers this camera leaves out when it draws into its viewport: what is pinned to the main camera's
    /// screen (rain, snow) it would show at its own scale and pay for twice. By name: an unknown one leaves out
    /// nothing.
    std::vector<std::string> skippedSortingLayers;
    /// The picture an inset camera's view is drawn into, kept from frame to frame.
    const std::shared_ptr<CachedLayer>& InsetLayer();
    /// Screen pixels (origin bottom-left, y up) to world units, and back, through this camera.
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return GetView().ScreenToWorld(screen); }
    Vec2 WorldToScreenPoint(Vec2 world) const { return GetView().WorldToScreen(world); }

private:
    float orthographicSize = 5;
    Rect viewportRect{{0, 0}, {1, 1}};
    std::shared_ptr<CachedLayer> insetLayer;
};

} // namespace Engine
