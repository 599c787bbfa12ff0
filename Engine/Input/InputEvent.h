#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Input/InputCodes.h"

#include <cstdint>
#include <string>

namespace Engine {

/// One thing the player did, as a back-end or a script reports it. Positions are screen pixels,
/// origin bottom-left, y up.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        PointerMove,
        TouchDown,
        TouchMove,
        TouchUp,
        Text,      ///< typed text (UTF-8), after the keyboard layout
        Wheel,     ///< the mouse wheel turned over `position`: `wheel` notches, x to the right, y away from the player
        FocusLost, ///< the window lost the keyboard: everything held is released
        Quit,      ///< the window was closed
        Paused,    ///< the window was minimised or hidden, or the app went to the background
        Resumed,   ///< the window is shown again, or the app came back to the foreground
    };

    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    MouseButton button = MouseButton::Left;
    Vec2 position{};
    std::int64_t touchId = 0;
    std::string text{};
    Vec2 wheel{};
    /// A key press: a Control key was held as it went down (InputState notes it as the event comes).
    bool control = false;

    static InputEvent KeyPress(Key k) { return {.type = Type::KeyDown, .key = k}; }
    static InputEvent KeyRelease(Key k) { return {.type = Type::KeyUp, .key = k}; }
    static InputEvent MousePress(MouseButton b, Vec2 at) {
        return {.type = Type::MouseDown, .button = b, .position = at};
    }
    static InputEvent MouseRelease(MouseButton b, Vec2 at) {
        return {.type = Type::MouseUp, .button = b, .position = at};
    }
    static InputEvent PointerMoved(Vec2 at) { return {.type = Type::PointerMove, .position = at}; }
    static InputEvent TouchPress(std::int64_t id, Vec2 at) {
        return {.type = Type::TouchDown, .position = at, .touchId = id};
    }
    static InputEvent TouchMoved(std::int64_t id, Vec2 at) {
        return {.type = Type::TouchMove, .position = at, .touchId = id};
    }
    static InputEvent TouchRelease(std::int64_t id, Vec2 at) {
        return {.type = Type::TouchUp, .position = at, .touchId = id};
    }
    static InputEvent Typed(std::string utf8) { return {.type = Type::Text, .text = std::move(utf8)}; }
    static InputEvent WheelTurned(Vec2 at, Vec2 notches) {
        return {.type = Type::Wheel, .position = at, .wheel = notches};
    }
    static InputEvent Of(Type t) { return {.type = t}; }
};

} // namespace Engine
