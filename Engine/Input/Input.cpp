/*
 * Holds the single InputState behind Input's static calls; Reset overwrites it in place, so
 * references to it stay valid.
 */
#include "Engine/Input/Input.h"

namespace Engine {

InputState& Input::State() {
    static InputState state;
    return state;
}

void Input::Reset() {
    State() = InputState{};
}

} // namespace Engine
