/*
 * Turns a frame's input events into state that can be queried. BeginFrame clears what lasts one
 * frame, Apply takes the events one by one in their order, and EndFrame then combines the controls
 * into the named buttons, so the calls must come in that order. Held flags, touches and the
 * pointer carry over from frame to frame.
 */
#include "Engine/Input/InputState.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine {

InputState::InputState() : bindings(InputBindings::Defaults()) {}

// Held flags stay untouched, so a key kept down needs no new event each frame.
void InputState::BeginFrame() {
    for (auto& control : keys) {
        control.pressed = control.released = false;
    }
    for (auto& control : mouse) {
        control.pressed = control.released = false;
    }
    anyTouch.pressed = anyTouch.released = false;
    typed.clear();
    pointerEvents.clear();
    keyEvents.clear();
    wheel = {};
}

// A repeated key-down while the key is held changes nothing, so keyboard auto-repeat gives no new
// press. Pressed stays set if the release follows in the same frame, so a quick tap is not lost.
void InputState::Press(ControlState& control) {
    if (!control.held) {
        control.held = true;
        control.pressed = true;
    }
}

void InputState::Release(ControlState& control) {
    if (control.held) {
        control.held = false;
        control.released = true;
    }
}

void InputState::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    // Clamped to the last slot, so a code beyond the array cannot index past its end.
    auto key = [&]() -> ControlState& { return keys[std::min(static_cast<size_t>(event.key), keys.size() - 1)]; };
    auto button = [&]() -> ControlState& {
        return mouse[std::min(static_cast<size_t>(event.button), mouse.size() - 1)];
    };
    auto touch = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == event.touchId; });
    // Records the event for readers that need the order within the frame, before the second switch
    // changes any state. Quit, Paused and Resumed go into neither list.
    switch (event.type) {
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::PointerMove:
    case Type::TouchDown:
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::FocusLost:
    case Type::Wheel:
        pointerEvents.push_back(event);
        break;
    case Type::KeyDown:
        keyEvents.push_back(event);
        // Read before Press below, so a Control key going down does not count itself.
        keyEvents.back().control = GetKey(Key::LeftControl) || GetKey(Key::RightControl);
        break;
    case Type::KeyUp:
    case Type::Text:
        keyEvents.push_back(event);
        break;
    default:
        break;
    }
    switch (event.type) {
    case Type::KeyDown:
        Press(key());
        break;
    case Type::KeyUp:
        Release(key());
        break;
    case Type::MouseDown:
        pointer = event.position;
        Press(button());
        break;
    case Type::MouseUp:
        pointer = event.position;
        Release(button());
        break;
    case Type::PointerMove:
        pointer = event.position;
        break;
    case Type::TouchDown:
        // A second down for an id that is already known is ignored. Only the first finger places
        // the pointer; others are tracked without moving it.
        if (touch == touches.end()) {
            touches.push_back({event.touchId, event.position});
            if (touches.size() == 1) {
                pointer = event.position;
            }
            Press(anyTouch);
        }
        break;
    case Type::TouchMove:
        if (touch != touches.end()) {
            touch->position = event.position;
            // The front entry is the oldest touch still down. When it lifts, the next one takes
            // its place and steers the pointer from its next event.
            if (touch == touches.begin()) {
                pointer = event.position;
            }
        }
        break;
    case Type::TouchUp:
        if (touch != touches.end()) {
            if (touch == touches.begin()) {
                pointer = event.position;
            }
            touches.erase(touch);
            // All fingers act as one control: with two down, lifting one keeps it held, and
            // lifting the last releases it.
            if (touches.empty()) {
                Release(anyTouch);
            }
        }
        break;
    case Type::Text:
        typed += event.text;
        break;
    case Type::Wheel:
        pointer = event.position;
        // Several wheel events in one frame add up.
        wheel = wheel + event.wheel;
        break;
    case Type::FocusLost:
        // Keys let go while another window had the keyboard would otherwise stay held.
        for (auto& control : keys) {
            Release(control);
        }
        for (auto& control : mouse) {
            Release(control);
        }
        // A later move or release of one of these touches finds no entry and is ignored.
        touches.clear();
        Release(anyTouch);
        break;
    case Type::Quit:
        quit = true;
        break;
    case Type::Paused:
    case Type::Resumed:
        break; // the platform tells the frame loop; nothing is held or released by it
    }
}

// Derives each button's edges from its combined state, not from single sources: with Escape held,
// pressing Back gives "Cancel" no second down.
void InputState::EndFrame() {
    for (const auto& [name, sources] : bindings.Buttons()) {
        bool held = false, pressed = false, released = false;
        for (const InputSource& source : sources) {
            const ControlState& control = Control(source);
            held = held || control.held;
            pressed = pressed || control.pressed;
            released = released || control.released;
        }
        NamedState& state = named[name];
        bool before = state.held;
        // A tap within one frame has held false but pressed and released true, so down and up are
        // both set. A release and new press within one frame, when held before, sets neither.
        state.down = !before && (held || pressed);
        state.up = !held && (before || released);
        state.held = held;
    }
}

const InputState::ControlState& InputState::Control(Key key) const {
    return keys[std::min(static_cast<size_t>(key), keys.size() - 1)];
}

const InputState::ControlState& InputState::Control(MouseButton button) const {
    return mouse[std::min(static_cast<size_t>(button), mouse.size() - 1)];
}

const InputState::ControlState& InputState::Control(const InputSource& source) const {
    switch (source.kind) {
    case InputSource::Kind::Key:
        return Control(source.key);
    case InputSource::Kind::Mouse:
        return Control(source.button);
    case InputSource::Kind::AnyTouch:
        break;
    }
    return anyTouch;
}

// Returns a reference, so the fallback is a static with nothing set.
const InputState::NamedState& InputState::Named(std::string_view name) const {
    static const NamedState none;
    auto it = named.find(name);
    if (it != named.end()) {
        return it->second;
    }
    if (bindings.FindButton(name) == nullptr) {
        WarnUnknown("button", name);
    }
    return none; // bound since the last frame ended: nothing read yet
}

float InputState::GetAxis(std::string_view name) const {
    const AxisKeys* axis = bindings.FindAxis(name);
    if (axis == nullptr) {
        WarnUnknown("axis", name);
        return 0;
    }
    // One held key is enough and more add nothing: Left with A gives -1, Left with D gives 0.
    auto any = [&](const std::vector<Key>& list) {
        return std::any_of(list.begin(), list.end(), [&](Key k) { return GetKey(k); });
    };
    return (any(axis->positive) ? 1.0f : 0.0f) - (any(axis->negative) ? 1.0f : 0.0f);
}

void InputState::WarnUnknown(std::string_view kind, std::string_view name) const {
    // The insert succeeds once per name, so a query repeated every frame logs a single warning.
    if (warned.insert(std::string(name)).second) {
        Log::Warning(fmt::format("no input {} is named \"{}\"; bind it in InputBindings", kind, name));
    }
}

} // namespace Engine
