#include "Source/Tools/UnitConversions.h"

#include <cmath>
#include <gtest/gtest.h>

using Source::Tools::UnitConversions;

TEST(UnitConversions, ShownUnitsMatchTheirDefinitions) {
    // One of each shown unit from its definition in metric units; the factors are rounded to what the
    // cockpit's digits need, so within a thousandth.
    constexpr double Foot = 0.3048;        // m
    constexpr double Knot = 1852.0 / 3600; // m/s
    constexpr double Mile = 1.609344;      // km
    constexpr double Gallon = 3.785411784; // l, US
    struct Case {
        const char* name;
        float actual;
        double expected;
    };
    const Case cases[] = {
        {"a knot", UnitConversions::ToKnots(static_cast<float>(Knot)), 1},
        {"250 knots", UnitConversions::ToKnots(static_cast<float>(250 * Knot)), 250},
        {"a gallon", UnitConversions::ToGallons(static_cast<float>(Gallon)), 1},
        {"a foot", UnitConversions::ToFoot(static_cast<float>(Foot)), 1},
        {"35000 feet", UnitConversions::ToFoot(static_cast<float>(35000 * Foot)), 35000},
        {"a foot in tenths", UnitConversions::ToDeciFoot(static_cast<float>(Foot)), 10},
        {"a foot a minute down", UnitConversions::ToFeetPerMinute(static_cast<float>(-Foot / 60)), -1},
        {"a mile", UnitConversions::ToMiles(static_cast<float>(Mile)), 1},
        {"a marathon", UnitConversions::ToMiles(42.195f), 26.2188},
        {"nothing", UnitConversions::ToMiles(0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual, c.expected, std::abs(c.expected) * 1e-3);
    }
    // The game's own distance figure keeps its scale: stored miles travelled rest on it.
    EXPECT_FLOAT_EQ(UnitConversions::ScaleDistanceToPseudoMiles(1000), 5.6315f);
    EXPECT_FLOAT_EQ(UnitConversions::ScaleDistanceToPseudoMiles(0), 0);
    EXPECT_DOUBLE_EQ(UnitConversions::BytesToMegaBytes(2'500'000), 2.5);
    EXPECT_DOUBLE_EQ(UnitConversions::BytesToMegaBytes(INT64_MAX), 9223372036854.775807);
}
