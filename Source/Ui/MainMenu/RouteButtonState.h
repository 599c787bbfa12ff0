/*
 * Lists the faces a route button can show and their names; Locked is 0, so a value-initialised
 * state reads as Locked.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Ui::MainMenu {

/// The faces of a route button.
enum class RouteButtonState { Locked = 0, Unlocked = 1, Completed = 2 };

// Written out by hand, so a new face needs its entry here too.
constexpr auto EnumNamesOf(RouteButtonState) {
    return std::to_array<Engine::EnumName<RouteButtonState>>({{RouteButtonState::Locked, "Locked"},
                                                              {RouteButtonState::Unlocked, "Unlocked"},
                                                              {RouteButtonState::Completed, "Completed"}});
}

} // namespace Source::Ui::MainMenu
