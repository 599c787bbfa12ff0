/*
 * Maps button and axis names to the controls behind them. Binding a known name replaces its whole
 * entry, and the lookups return pointers into the maps, so a caller sees a later rebinding through
 * the same pointer.
 */
#include "Engine/Input/InputBindings.h"

namespace Engine {

InputBindings InputBindings::Defaults() {
    InputBindings bindings;
    bindings.BindButton("Fire1", {InputSource::Of(MouseButton::Left), InputSource::AnyTouch()});
    bindings.BindButton("Cancel", {InputSource::Of(Key::Escape), InputSource::Of(Key::Back)});
    // The negative keys come first: Left or A pulls towards -1, Right or D towards +1.
    bindings.BindAxis("Horizontal", {{Key::Left, Key::A}, {Key::Right, Key::D}});
    bindings.BindAxis("Vertical", {{Key::Down, Key::S}, {Key::Up, Key::W}});
    return bindings;
}

void InputBindings::BindButton(std::string name, std::vector<InputSource> sources) {
    buttons.insert_or_assign(std::move(name), std::move(sources));
}

void InputBindings::BindAxis(std::string name, AxisKeys keys) {
    axes.insert_or_assign(std::move(name), std::move(keys));
}

const std::vector<InputSource>* InputBindings::FindButton(std::string_view name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : &it->second;
}

const AxisKeys* InputBindings::FindAxis(std::string_view name) const {
    auto it = axes.find(name);
    return it == axes.end() ? nullptr : &it->second;
}

} // namespace Engine
