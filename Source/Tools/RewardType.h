/*
 * Defines the kinds of reward with fixed numbers and pairs each with its text name.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Tools {

/// What a reward grants.
enum class RewardType { None = 0, Cash = 1, Tokens = 2, Crate = 3, Aircraft = 4, AircraftParts = 5 };

// The argument's value is never read; its type alone selects this overload. A new reward kind
// needs its own pair here to have a name.
constexpr auto EnumNamesOf(RewardType) {
    return std::to_array<Engine::EnumName<RewardType>>({{RewardType::None, "None"},
                                                        {RewardType::Cash, "Cash"},
                                                        {RewardType::Tokens, "Tokens"},
                                                        {RewardType::Crate, "Crate"},
                                                        {RewardType::Aircraft, "Aircraft"},
                                                        {RewardType::AircraftParts, "AircraftParts"}});
}

} // namespace Source::Tools
