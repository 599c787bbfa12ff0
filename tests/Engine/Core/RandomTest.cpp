/*
 * Checks which values Random can return and that a seed fixes the whole sequence. The generator is
 * reached through static calls and its state is shared, so each test seeds it before drawing and
 * does not depend on what ran earlier.
 */
#include "Engine/Core/Random.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using Engine::Random;

TEST(Random, IntRangeStaysBelowTheExclusiveEndAndReachesEveryValue) {
    Random::Seed(7);
    struct Case {
        int min, max;
        std::set<int> expected; // every value that must come up in 2000 draws, and nothing else
    };
    // An empty range such as [5, 5) and a reversed one such as [7, 3) both give back min.
    const Case cases[] = {
        {-3, 3, {-3, -2, -1, 0, 1, 2}},
        {0, 1, {0}},
        {5, 5, {5}},
        {7, 3, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(Random::Range(c.min, c.max));
        }
        EXPECT_EQ(seen, c.expected);
    }
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which a signed int cannot hold, so max - min must
        // not be computed as an int.
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(Random, FloatRangeKeepsInsideBothBoundsInEitherOrder) {
    Random::Seed(11);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        float up = Random::Range(1.0f, 3.0f);
        float down = Random::Range(3.0f, 1.0f);
        // The width is twice FLT_MAX and overflows to infinity, so min + (max - min) * t would not
        // stay finite.
        float wide = Random::Range(-FLT_MAX, FLT_MAX);
        float value = Random::Value();
        EXPECT_TRUE(up >= 1.0f && up <= 3.0f) << up;
        EXPECT_TRUE(down >= 1.0f && down <= 3.0f) << down;
        EXPECT_TRUE(std::isfinite(wide)) << wide;
        EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << value;
    }
}

TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            // Integer and float draws alternate, so the comparison covers both kinds from one
            // seed.
            values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Value());
        }
        return values;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}
