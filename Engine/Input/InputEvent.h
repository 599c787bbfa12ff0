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
        FocusLost, ///< the window lost the keyboard: everything held is released
        Quit,      ///< the window was closed
        Paused,    ///< the window was minimised or hidden, or the app went to the background
        Resumed,   ///< the window is shown again, or the app came back to the foreground
    };

    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    MouseButton button = MouseButton::Left;
    Vec2 position;
    std::int64_t touchId = 0;
    std::string text;

    static InputEvent KeyPress(Key k) { return {Type::KeyDown, k, {}, {}, 0, {}}; }
    static InputEvent KeyRelease(Key k) { return {Type::KeyUp, k, {}, {}, 0, {}}; }
    static InputEvent MousePress(MouseButton b, Vec2 at) { return {Type::MouseDown, {}, b, at, 0, {}}; }
    static InputEvent MouseRelease(MouseButton b, Vec2 at) { return {Type::MouseUp, {}, b, at, 0, {}}; }
    static InputEvent PointerMoved(Vec2 at) { return {Type::PointerMove, {}, {}, at, 0, {}}; }
    static InputEvent TouchPress(std::int64_t id, Vec2 at) { return {Type::TouchDown, {}, {}, at, id, {}}; }
    static InputEvent TouchMoved(std::int64_t id, Vec2 at) { return {Type::TouchMove, {}, {}, at, id, {}}; }
    static InputEvent TouchRelease(std::int64_t id, Vec2 at) { return {Type::TouchUp, {}, {}, at, id, {}}; }
    static InputEvent Typed(std::string utf8) { return {Type::Text, {}, {}, {}, 0, std::move(utf8)}; }
    static InputEvent Of(Type t) { return {t, {}, {}, {}, 0, {}}; }
};

} // namespace Engine
