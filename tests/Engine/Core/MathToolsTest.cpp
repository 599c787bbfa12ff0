/*
 * Checks the scalar helpers in MathTools with small literal inputs whose results can be worked out
 * by hand. Each test is independent, and tolerances are used only where float arithmetic is not
 * expected to be exact.
 */
#include "Engine/Core/MathTools.h"

#include <gtest/gtest.h>

using namespace Engine::MathTools;

TEST(MathTools, InverseLerpOfEqualEndsIsZeroAndClamps) {
    EXPECT_EQ(InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(InverseLerp(0, 10, 15), 1.0f);
    // With reversed ends the fraction still runs from the first to the second: (2.5 - 10) / (0 -
    // 10) = 0.75.
    EXPECT_EQ(InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Lerp(2, 4, 1.5f), 4.0f);
}

TEST(MathTools, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(MoveTowards(9, 10, 3), 10.0f);
}

TEST(MathTools, RoundsHalvesToEvenAndWrapsAngles) {
    const std::pair<float, int> rounding[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.6f, 3}};
    for (auto [value, rounded] : rounding) {
        EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
    }
    const std::tuple<float, float, float> turns[] = {{0, 190, -170}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}};
    for (auto [from, to, delta] : turns) {
        EXPECT_FLOAT_EQ(DeltaAngle(from, to), delta) << from << " to " << to;
    }
}

TEST(MathTools, Modulo1WrapsIntoTheUnitRangeBothWays) {
    struct Case {
        float value, wrapped;
    };
    for (const Case& row :
         {Case{0.25f, 0.25f}, Case{1.5f, 0.5f}, Case{-0.2f, 0.8f}, Case{-1.75f, 0.25f}, Case{1, 0}, Case{-1e-9f, 0}}) {
        EXPECT_NEAR(Modulo1(row.value), row.wrapped, 1e-6f) << row.value;
        // The strict bound matters for -1e-9f: adding 1 to it rounds to exactly 1.0f, so a plain
        // wrap would leave the range.
        EXPECT_LT(Modulo1(row.value), 1.0f);
    }
}
