#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Vec2.h"

namespace Engine {

/// How the screen is turned; the values are the platform's (portrait 1, landscape left 3).
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    /// Follow the device among the accepted automatic rotations.
    AutoRotation = 5,
};

/// Whether the display may dim and sleep while the game runs.
enum class SleepTimeout {
    NeverSleep,    ///< stays lit (a flight without touches)
    SystemSetting, ///< as the system's own setting says
};

/// The screen as the game sees it: its size in pixels as the platform reads it at the start of each frame (the
/// nominal 1280x720, or 720x1280 in portrait, when headless), its orientation and its sleep timeout. Game code asks
/// for an orientation or a sleep timeout; the platform applies both at the start of the next frame and tells
/// OrientationChanged once per turn. Main thread only.
class Screen {
public:
    static Vec2 Size();
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    /// The platform's; sizes below one pixel are taken as one.
    static void SetSize(Vec2 pixels);

    /// How the screen is turned now (never AutoRotation).
    static ScreenOrientation Orientation();
    /// Turns the screen, or with AutoRotation lets it follow the device among the accepted rotations.
    static void SetOrientation(ScreenOrientation requested);
    static ScreenOrientation RequestedOrientation();
    /// Which orientations AutoRotation may turn to (all but portrait upside down, at first).
    static bool IsAutoRotationAccepted(ScreenOrientation orientation);
    static void SetAutoRotationAccepted(ScreenOrientation orientation, bool accepted);
    /// Called with the new orientation after the platform turned the screen; the size has changed by then.
    static CallbackList<ScreenOrientation>& OrientationChanged();

    static SleepTimeout GetSleepTimeout();
    static void SetSleepTimeout(SleepTimeout timeout);

    /// The platform's: the screen starts turned `shown`, as asked, with the default rotations and sleep timeout.
    static void Reset(ScreenOrientation shown);
    /// The platform's: the screen is now turned `shown`; tells OrientationChanged when that is a change.
    static void SetShownOrientation(ScreenOrientation shown);
};

/// True for the two portrait orientations.
constexpr bool IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

} // namespace Engine
