/*
 * Checks that an enum's table maps values to names and back, case included, and that a value
 * without a name prints as its number.
 */
#include "Engine/Core/EnumNames.h"

#include <gtest/gtest.h>

namespace EnumNamesTest {

enum class Fruit { Apple = 0, Pear = 3, Plum = -2 };

// Stands in the enum's own namespace, where argument-dependent lookup can find it. Plum has no
// entry, which gives the tests a nameless value.
constexpr auto EnumNamesOf(Fruit) {
    return std::to_array<Engine::EnumName<Fruit>>({{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}});
}

// The underlying type is a character type, so 200 must be widened to print as digits.
enum class Unnamed : unsigned char { A = 200 };

} // namespace EnumNamesTest

using EnumNamesTest::Fruit;

TEST(EnumNames, MapsValuesToExactNamesAndBack) {
    static_assert(Engine::EnumToName(Fruit::Pear) == "Pear");
    EXPECT_EQ(Engine::EnumFromName<Fruit>("Pear"), Fruit::Pear);
    EXPECT_EQ(Engine::EnumFromName<Fruit>("pear"), std::nullopt);
    EXPECT_EQ(Engine::EnumToName(Fruit::Plum), std::nullopt);
}

TEST(EnumNames, ToStringFallsBackToTheNumber) {
    EXPECT_EQ(Engine::EnumToString(Fruit::Apple), "Apple");
    EXPECT_EQ(Engine::EnumToString(Fruit::Plum), "-2");
    EXPECT_EQ(Engine::EnumToString(EnumNamesTest::Unnamed::A), "200");
}
