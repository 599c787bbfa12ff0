#pragma once

#include "Engine/Input/InputState.h"

#include <string_view>

namespace Engine {

/// The frame's input, for game code: what the platform read at the start of this frame (or the
/// scripted source in tests). Main thread only.
class Input {
public:
    static InputState& State();
    static bool GetButton(std::string_view name) { return State().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return State().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return State().GetButtonUp(name); }
    static float GetAxis(std::string_view name) { return State().GetAxis(name); }
    static Vec2 PointerPosition() { return State().PointerPosition(); }
    static void SetCursorVisible(bool visible) { State().SetCursorVisible(visible); }
    static void SetCursorLocked(bool locked) { State().SetCursorLocked(locked); }
    /// A fresh state with the default bindings (tests, and each platform at start).
    static void Reset();
};

} // namespace Engine
