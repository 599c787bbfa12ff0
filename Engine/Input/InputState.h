#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Input/InputBindings.h"
#include "Engine/Input/InputCodes.h"
#include "Engine/Input/InputEvent.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Touch {
    std::int64_t id = 0;
    Vec2 position; ///< screen pixels, origin bottom-left, y up
};

/// The input of the current frame. The platform calls BeginFrame, Apply for each event, then
/// EndFrame once per frame; everyone reads afterwards. "Down" and "Up" hold for the one frame in
/// which the control went down or up; a press and release inside one frame gives both.
class InputState {
public:
    InputState();

    void BeginFrame();
    void Apply(const InputEvent& event);
    void EndFrame();

    bool GetKey(Key key) const { return Control(key).held; }
    bool GetKeyDown(Key key) const { return Control(key).pressed; }
    bool GetKeyUp(Key key) const { return Control(key).released; }
    bool GetMouseButton(MouseButton b) const { return Control(b).held; }
    bool GetMouseButtonDown(MouseButton b) const { return Control(b).pressed; }
    bool GetMouseButtonUp(MouseButton b) const { return Control(b).released; }

    /// Named buttons and axes through the bindings. An unknown name reads as up (0) and is
    /// warned about once.
    bool GetButton(std::string_view name) const { return Named(name).held; }
    bool GetButtonDown(std::string_view name) const { return Named(name).down; }
    bool GetButtonUp(std::string_view name) const { return Named(name).up; }
    float GetAxis(std::string_view name) const;

    /// The mouse, or the first touch while the screen is touched; screen pixels, origin bottom-left.
    Vec2 PointerPosition() const { return pointer; }
    const std::vector<Touch>& Touches() const { return touches; }
    /// Notches the mouse wheel turned this frame (x to the right, y away from the player).
    Vec2 WheelTurned() const { return wheel; }
    /// Text typed this frame (UTF-8, as the platform reported it: outside input).
    const std::string& TypedText() const { return typed; }
    /// This frame's mouse, wheel, touch and focus-lost events in the order they came, for what must see every press
    /// and release even when several fall into one frame (the UI's pointer routing).
    const std::vector<InputEvent>& PointerEvents() const { return pointerEvents; }
    /// This frame's key presses, releases and typed text in the order they came, for what must see each one
    /// even when several fall into one frame (text editing).
    const std::vector<InputEvent>& KeyEvents() const { return keyEvents; }
    bool QuitRequested() const { return quit; }

    bool CursorVisible() const { return cursorVisible; }
    /// Takes effect on the platform at the next poll.
    void SetCursorVisible(bool visible) { cursorVisible = visible; }
    /// A locked cursor stays inside the game's window. Takes effect on the platform at the next poll.
    bool CursorLocked() const { return cursorLocked; }
    void SetCursorLocked(bool locked) { cursorLocked = locked; }

    InputBindings& Bindings() { return bindings; }
    const InputBindings& Bindings() const { return bindings; }

private:
    struct ControlState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    struct NamedState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    const ControlState& Control(Key key) const;
    const ControlState& Control(MouseButton button) const;
    const ControlState& Control(const InputSource& source) const;
    static void Press(ControlState& control);
    static void Release(ControlState& control);
    const NamedState& Named(std::string_view name) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    std::array<ControlState, static_cast<size_t>(Key::Count)> keys{};
    std::array<ControlState, static_cast<size_t>(MouseButton::Count)> mouse{};
    ControlState anyTouch;
    std::vector<Touch> touches;
    Vec2 pointer;
    Vec2 wheel;
    std::string typed;
    std::vector<InputEvent> pointerEvents;
    std::vector<InputEvent> keyEvents;
    bool quit = false;
    bool cursorVisible = true;
    bool cursorLocked = false;
    InputBindings bindings;
    std::map<std::string, NamedState, std::less<>> named;
    mutable std::set<std::string, std::less<>> warned;
};

} // namespace Engine
