/*
 * Holds the one screen state of the process, split into what is asked for and what is shown. Game
 * code writes the request, the accepted rotations and the sleep timeout, which are merely stored
 * here; the shown orientation moves only through Reset and SetShownOrientation, and the latter
 * alone tells the listeners.
 */
#include "Engine/Render/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

struct ScreenState {
    Vec2 size{1280, 720};
    ScreenOrientation shown = ScreenOrientation::LandscapeLeft;
    ScreenOrientation requested = ScreenOrientation::LandscapeLeft;
    std::array<bool, 4> accepted{true, false, true, true}; // by orientation value - 1
    SleepTimeout sleep = SleepTimeout::SystemSetting;
    CallbackList<ScreenOrientation> changed;
};

ScreenState& Current() {
    static ScreenState state;
    return state;
}

// AutoRotation (5) fails this test, which also guards the four-entry array: its index is the value
// minus 1, so LandscapeRight (4) uses slot 3.
bool IsTurn(ScreenOrientation orientation) {
    const int value = static_cast<int>(orientation);
    return value >= 1 && value <= 4;
}

} // namespace

Vec2 Screen::Size() {
    return Current().size;
}

void Screen::SetSize(Vec2 pixels) {
    // NaN and infinity become 1 too, so code dividing by the size never meets zero: (0.5, NaN) is
    // stored as (1, 1).
    auto valid = [](float v) { return std::isfinite(v) ? std::max(v, 1.0f) : 1.0f; };
    Current().size = {valid(pixels.x), valid(pixels.y)};
}

ScreenOrientation Screen::Orientation() {
    return Current().shown;
}

void Screen::SetOrientation(ScreenOrientation requested) {
    if (IsTurn(requested) || requested == ScreenOrientation::AutoRotation) {
        Current().requested = requested;
    }
}

ScreenOrientation Screen::RequestedOrientation() {
    return Current().requested;
}

bool Screen::IsAutoRotationAccepted(ScreenOrientation orientation) {
    return IsTurn(orientation) && Current().accepted[static_cast<std::size_t>(orientation) - 1];
}

void Screen::SetAutoRotationAccepted(ScreenOrientation orientation, bool accepted) {
    if (IsTurn(orientation)) {
        Current().accepted[static_cast<std::size_t>(orientation) - 1] = accepted;
    }
}

CallbackList<ScreenOrientation>& Screen::OrientationChanged() {
    return Current().changed;
}

SleepTimeout Screen::GetSleepTimeout() {
    return Current().sleep;
}

void Screen::SetSleepTimeout(SleepTimeout timeout) {
    Current().sleep = timeout;
}

// Neither the size nor the registered callbacks are touched, and nobody is told. A `shown` that is
// no real turn falls back to landscape left.
void Screen::Reset(ScreenOrientation shown) {
    ScreenState& state = Current();
    state.shown = IsTurn(shown) ? shown : ScreenOrientation::LandscapeLeft;
    state.requested = state.shown;
    state.accepted = {true, false, true, true};
    state.sleep = SleepTimeout::SystemSetting;
}

void Screen::SetShownOrientation(ScreenOrientation shown) {
    if (!IsTurn(shown) || shown == Current().shown) {
        return;
    }
    // Stored before the call, so a listener that asks for Orientation gets the new value.
    Current().shown = shown;
    Current().changed.Invoke("the screen's orientation changed", shown);
}

} // namespace Engine
