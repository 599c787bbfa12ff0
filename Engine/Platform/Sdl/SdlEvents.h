#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Input/InputCodes.h"
#include "Engine/Input/InputEvent.h"

#include <SDL.h>
#include <vector>

namespace Engine {

/// Our key for an SDL scancode; Key::Unknown for keys the game has no name for.
Key KeyFromScancode(SDL_Scancode scancode);

/// Appends what `event` means to the game. `windowSize` is in window points, `drawSize` in
/// drawing pixels (they differ on high-density screens); positions come out in drawing pixels,
/// origin bottom-left, y up.
void TranslateEvent(const SDL_Event& event, Vec2 windowSize, Vec2 drawSize, std::vector<InputEvent>& out);

} // namespace Engine
