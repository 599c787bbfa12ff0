#include "Source/Tools/UnitConversions.h"

#include <gtest/gtest.h>

using Source::Tools::UnitConversions;

TEST(UnitConversions, FixedFactors) {
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        {"knots", UnitConversions::ToKnots(10), 19.44f},
        {"gallons", UnitConversions::ToGallons(37.85f), 10},
        {"feet", UnitConversions::ToFoot(100), 328.1f},
        {"deci-feet", UnitConversions::ToDeciFoot(100), 3281},
        {"feet per minute", UnitConversions::ToFeetPerMinute(-2), -393.8f},
        {"miles", UnitConversions::ToMiles(10), 16.09f},
        {"pseudo-miles", UnitConversions::ScaleDistanceToPseudoMiles(1000), 5.6315f},
        {"pseudo-miles of nothing", UnitConversions::ScaleDistanceToPseudoMiles(0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.actual, c.expected);
    }
    EXPECT_DOUBLE_EQ(UnitConversions::BytesToMegaBytes(2'500'000), 2.5);
    EXPECT_DOUBLE_EQ(UnitConversions::BytesToMegaBytes(INT64_MAX), 9223372036854.775807);
}
