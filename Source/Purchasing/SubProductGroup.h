/*
 * Defines the sub-groups of products and the table that pairs each value with its text name, so a
 * new enumerator needs its own row in the table as well.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Purchasing {

/// The finer kind of a product inside its shop section.
enum class SubProductGroup { None = 0, InstantRepairUpgrade = 1, DoubleCashUpgrade = 2, SeasonGoldPass = 3 };

// The parameter is unnamed because only its type matters: it selects this overload for the enum.
constexpr auto EnumNamesOf(SubProductGroup) {
    using G = SubProductGroup;
    return std::to_array<Engine::EnumName<G>>({{G::None, "None"},
                                               {G::InstantRepairUpgrade, "InstantRepairUpgrade"},
                                               {G::DoubleCashUpgrade, "DoubleCashUpgrade"},
                                               {G::SeasonGoldPass, "SeasonGoldPass"}});
}

} // namespace Source::Purchasing
