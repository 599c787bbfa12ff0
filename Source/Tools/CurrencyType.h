#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>
#include <cstdint>

namespace Source::Tools {

/// The game's currencies. The names are the tag names of the save's "currencies" compound.
enum class CurrencyType : std::int32_t { Cash = 0, Tokens = 1, Seasonal = 2, CollectionPower = 3 };

constexpr auto EnumNamesOf(CurrencyType) {
    return std::to_array<Engine::EnumName<CurrencyType>>({{CurrencyType::Cash, "Cash"},
                                                          {CurrencyType::Tokens, "Tokens"},
                                                          {CurrencyType::Seasonal, "Seasonal"},
                                                          {CurrencyType::CollectionPower, "CollectionPower"}});
}

/// Every currency, in declaration order: the order in which the economy restores and stores them.
inline constexpr std::array<CurrencyType, 4> AllCurrencies{CurrencyType::Cash, CurrencyType::Tokens,
                                                           CurrencyType::Seasonal, CurrencyType::CollectionPower};

} // namespace Source::Tools
