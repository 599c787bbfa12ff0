#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Economy {

/// The game's currencies. The names are also the tag names of the save's "currencies" compound.
enum class CurrencyType { Cash = 0, Tokens = 1, Seasonal = 2, CollectionPower = 3 };

constexpr auto EnumNamesOf(CurrencyType) {
    return std::to_array<Engine::EnumName<CurrencyType>>({{CurrencyType::Cash, "Cash"},
                                                          {CurrencyType::Tokens, "Tokens"},
                                                          {CurrencyType::Seasonal, "Seasonal"},
                                                          {CurrencyType::CollectionPower, "CollectionPower"}});
}

} // namespace Source::Economy
