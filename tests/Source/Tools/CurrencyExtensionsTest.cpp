/*
 * Checks the name and starting amount of four currencies, then what a value outside them gives:
 * its number as the name, and an exception for the amount.
 */
#include "Source/Tools/CurrencyExtensions.h"

#include "Ovreline/Core/Exceptions/GameException.h"

#include <gtest/gtest.h>

using Source::Tools::CurrencyExtensions;
using Source::Tools::CurrencyType;

TEST(CurrencyExtensions, NamesAndNewGameAmounts) {
    struct Case {
        CurrencyType type;
        const char* name;
        std::int32_t amount;
    };
    for (const Case& c :
         {Case{CurrencyType::Cash, "Cash", 600}, Case{CurrencyType::Tokens, "Tokens", 50},
          Case{CurrencyType::Seasonal, "Seasonal", 0}, Case{CurrencyType::CollectionPower, "CollectionPower", 0}}) {
        EXPECT_EQ(CurrencyExtensions::ToName(c.type), c.name);
        EXPECT_EQ(CurrencyExtensions::GetDefaultValue(c.type), c.amount) << c.name;
    }
    const auto unknown = static_cast<CurrencyType>(7);
    EXPECT_EQ(CurrencyExtensions::ToName(unknown), "7");
    // The exception is caught by hand because its text matters too: it must carry the number 7.
    // The failure line is reached only if nothing was thrown.
    try {
        CurrencyExtensions::GetDefaultValue(unknown);
        ADD_FAILURE() << "no throw";
    } catch (const Ovreline::Core::Exceptions::GameException& error) {
        EXPECT_STREQ(error.what(), "No default value set for Currency 7");
    }
}
