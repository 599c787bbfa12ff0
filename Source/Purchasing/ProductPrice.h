#pragma once

#include "Source/Tools/CurrencyType.h"

#include <cstdint>

namespace Source::Purchasing {

/// The in-game price of a product the store does not sell.
class ProductPrice {
public:
    std::int32_t price = 0;
    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;

    std::int32_t Price() const { return price; }
    Tools::CurrencyType CurrencyType() const { return currencyType; }
};

} // namespace Source::Purchasing
