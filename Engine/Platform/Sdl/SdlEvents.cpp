/*
 * Turns SDL events into the game's input events, appending them to the caller's list in the order
 * they come. Key scancodes are mapped by ranges and a table, and pointer positions are scaled from
 * window points to drawing pixels with y turned to point up. No state is kept between calls, so
 * repeated pauses, resumes or quits are passed on as they arrive. Events without a meaning here
 * add nothing.
 */
#include "Engine/Platform/Sdl/SdlEvents.h"

#include <utility>

namespace Engine {

namespace {

// Scales, then flips y: with a 640x360 window drawn at 1280x720, the point (100, 50) becomes (200,
// 720 - 100) = (200, 620). A window side of zero uses scale 1 instead of dividing by zero. When
// both sizes are equal, only the flip remains.
Vec2 FromWindow(int x, int y, Vec2 windowSize, Vec2 drawSize) {
    Vec2 scale{windowSize.x > 0 ? drawSize.x / windowSize.x : 1, windowSize.y > 0 ? drawSize.y / windowSize.y : 1};
    return {static_cast<float>(x) * scale.x, drawSize.y - static_cast<float>(y) * scale.y};
}

// Returns false for other buttons, such as the side ones, and leaves `out` as it was.
bool ButtonFromSdl(Uint8 sdlButton, MouseButton& out) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        out = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        out = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        out = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

} // namespace

Key KeyFromScancode(SDL_Scancode scancode) {
    // The three ranges map by offset, so Key must list its letters, digits 1 to 9 and F1 to F12 in
    // SDL's order without gaps: scancode C is 2 after A and gives Key::A + 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, not before 1, so the range ends at 9 and 0 is found in the table.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    // Keys without a common order are searched one by one. Two codes may share a key, as Return
    // and the keypad's Enter do.
    static constexpr std::pair<SDL_Scancode, Key> named[] = {
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_DELETE, Key::Delete},
        {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},
        {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LCTRL, Key::LeftControl},
        {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_LALT, Key::LeftAlt},
        {SDL_SCANCODE_RALT, Key::RightAlt},
        {SDL_SCANCODE_MINUS, Key::Minus},
        {SDL_SCANCODE_EQUALS, Key::Equals},
        {SDL_SCANCODE_COMMA, Key::Comma},
        {SDL_SCANCODE_PERIOD, Key::Period},
        {SDL_SCANCODE_SLASH, Key::Slash},
        {SDL_SCANCODE_GRAVE, Key::Backquote},
        {SDL_SCANCODE_AC_BACK, Key::Back},
    };
    for (const auto& [code, key] : named) {
        if (code == scancode) {
            return key;
        }
    }
    return Key::Unknown;
}

void TranslateEvent(const SDL_Event& event, Vec2 windowSize, Vec2 drawSize, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_QUIT:
        out.push_back(InputEvent::Of(InputEvent::Type::Quit));
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // Closing the last window usually makes SDL send SDL_QUIT as well, so one close can add
        // two Quit events.
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(InputEvent::Of(InputEvent::Type::Quit));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Only the keyboard went elsewhere: the player may still be watching, so this is no pause.
            out.push_back(InputEvent::Of(InputEvent::Type::FocusLost));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            out.push_back(InputEvent::Of(InputEvent::Type::Paused));
            break;
        // A window minimised and then maximised may skip the restored event.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            out.push_back(InputEvent::Of(InputEvent::Type::Resumed));
            break;
        default:
            break;
        }
        // The breaks above leave only the inner switch. Without this one, a window event would run
        // on into the next case and add a Paused event.
        break;
    // Each comes as a "will" and a "did"; the platform passes on only the change.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        out.push_back(InputEvent::Of(InputEvent::Type::Paused));
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(InputEvent::Of(InputEvent::Type::Resumed));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = KeyFromScancode(event.key.keysym.scancode);
        // The system repeats key-down while a key is held; dropping the repeats leaves one press
        // for each release. Keys without a name are dropped both ways.
        if (key == Key::Unknown || event.key.repeat != 0) {
            break;
        }
        out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyPress(key) : InputEvent::KeyRelease(key));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button{};
        // Touches arrive as touches; their mouse echo would press "Fire1" twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || !ButtonFromSdl(event.button.button, button)) {
            break;
        }
        Vec2 at = FromWindow(event.button.x, event.button.y, windowSize, drawSize);
        out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MousePress(button, at)
                                                        : InputEvent::MouseRelease(button, at));
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            out.push_back(InputEvent::PointerMoved(FromWindow(event.motion.x, event.motion.y, windowSize, drawSize)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        Vec2 at{event.tfinger.x * drawSize.x, (1 - event.tfinger.y) * drawSize.y};
        // The id tells fingers apart while several are down, so it goes with the press, each move
        // and the release. The position above needs no window size: a finger at (0.25, 0.25) on a
        // 1280x720 drawing is at (320, 540).
        auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
        out.push_back(event.type == SDL_FINGERDOWN ? InputEvent::TouchPress(id, at)
                      : event.type == SDL_FINGERUP ? InputEvent::TouchRelease(id, at)
                                                   : InputEvent::TouchMoved(id, at));
        break;
    }
    // Typed text comes apart from key presses because layout, shift and input methods decide the
    // characters; one event may carry several.
    case SDL_TEXTINPUT:
        out.push_back(InputEvent::Typed(event.text.text));
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        // With the system's reversed scrolling SDL reports the amounts with opposite sign and
        // marks them as flipped. Multiplying by -1 undoes that: a flipped 1.5 becomes -1.5.
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The wheel event carries the pointer's place in window points, so it is converted as
        // clicks are.
        Vec2 at = FromWindow(event.wheel.mouseX, event.wheel.mouseY, windowSize, drawSize);
        out.push_back(InputEvent::WheelTurned(at, Vec2{event.wheel.preciseX, event.wheel.preciseY} * flip));
        break;
    }
    default:
        break;
    }
}

} // namespace Engine
