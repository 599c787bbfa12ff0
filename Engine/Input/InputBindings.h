#pragma once

#include "Engine/Input/InputCodes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A control a named button listens to: a key, a mouse button, or any touch on the screen.
struct InputSource {
    enum class Kind { Key, Mouse, AnyTouch };
    Kind kind = Kind::Key;
    Key key = Key::Unknown;
    MouseButton button = MouseButton::Left;

    static InputSource Of(Key k) { return {Kind::Key, k, {}}; }
    static InputSource Of(MouseButton b) { return {Kind::Mouse, {}, b}; }
    static InputSource AnyTouch() { return {Kind::AnyTouch, {}, {}}; }
};

/// An axis from keys: -1 while only a negative key is held, +1 for a positive one, 0 for both or none.
struct AxisKeys {
    std::vector<Key> negative;
    std::vector<Key> positive;
};

/// Names of buttons and axes and the controls behind them.
class InputBindings {
public:
    /// "Fire1": left mouse button or a touch. "Cancel": Escape or the back key. "Horizontal": Left or A
    /// negative, Right or D positive. "Vertical": Down or S negative, Up or W positive.
    static InputBindings Defaults();

    /// Binds `name` to `sources`, replacing what it had.
    void BindButton(std::string name, std::vector<InputSource> sources);
    void BindAxis(std::string name, AxisKeys keys);

    /// Null when no button or axis has that name.
    const std::vector<InputSource>* FindButton(std::string_view name) const;
    const AxisKeys* FindAxis(std::string_view name) const;
    const std::map<std::string, std::vector<InputSource>, std::less<>>& Buttons() const { return buttons; }

private:
    std::map<std::string, std::vector<InputSource>, std::less<>> buttons;
    std::map<std::string, AxisKeys, std::less<>> axes;
};

} // namespace Engine
