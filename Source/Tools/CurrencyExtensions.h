#pragma once

#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <string>

namespace Source::Tools {

/// Stored names and new-game amounts of the currencies.
class CurrencyExtensions {
public:
    CurrencyExtensions() = delete;

    /// "Cash", "Tokens", "Seasonal", "CollectionPower"; the decimal number for a value outside the enumeration.
    static std::string ToName(CurrencyType type);
    /// What a new game holds: Cash 600, Tokens 50, Seasonal 0, CollectionPower 0. Throws GameException
    /// "No default value set for Currency {0}" for any other value.
    static std::int32_t GetDefaultValue(CurrencyType type);
};

} // namespace Source::Tools
