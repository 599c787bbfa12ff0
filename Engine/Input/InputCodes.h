#pragma once

#include <cstdint>

namespace Engine {

/// Keys by their place on the keyboard (a US layout names them), so WASD stays where it is on
/// any layout.
// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Backquote,
    Back, ///< a device's back key (phones); the desktop uses Escape
    Count
};
// clang-format on

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

} // namespace Engine
