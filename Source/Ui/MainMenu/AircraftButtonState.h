/*
 * Lists the faces a hangar tile can show and pairs each with its text name.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Ui::MainMenu {

/// The faces of a hangar tile.
enum class AircraftButtonState {
    Unlocked = 0,
    CanUnlock = 1,
    MustBuy = 2,
    Locked = 3,
    NeedsRepair = 4,
    SeasonPassAvailable = 5,
    SeasonPassUnavailable = 6,
};

// The argument's value is unused; its type alone selects this overload. The array takes its size
// from the list, so a new face left out here would still compile but have no name.
constexpr auto EnumNamesOf(AircraftButtonState) {
    using S = AircraftButtonState;
    return std::to_array<Engine::EnumName<S>>({{S::Unlocked, "Unlocked"},
                                               {S::CanUnlock, "CanUnlock"},
                                               {S::MustBuy, "MustBuy"},
                                               {S::Locked, "Locked"},
                                               {S::NeedsRepair, "NeedsRepair"},
                                               {S::SeasonPassAvailable, "SeasonPassAvailable"},
                                               {S::SeasonPassUnavailable, "SeasonPassUnavailable"}});
}

} // namespace Source::Ui::MainMenu
