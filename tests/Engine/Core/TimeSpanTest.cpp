/*
 * Checks how TimeSpan splits a span into components, converts units to ticks and guards its range.
 * A tick is 100 ns, so 1.5 s is 15,000,000 ticks. Arithmetic, conversions and constructors that
 * would leave the range throw an EngineError.
 */
#include "Engine/Core/TimeSpan.h"

#include "Engine/Core/EngineError.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using Engine::TimeSpan;

TEST(TimeSpan, ComponentsAndTotalsOfPositiveAndNegativeSpans) {
    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // One day and 2 hours make 26 hours; the 4 s and 5 ms enter as 4.005 s.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalMinutes(), 90);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalSeconds(), 90 * 60);

    TimeSpan negative = -TimeSpan(0, 1, 30, 15);
    EXPECT_EQ(negative.Days(), 0);
    // Each component of a negative span carries the sign, so -1 h, -30 min and -15 s add up to the
    // whole.
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Seconds(), -15);
    EXPECT_EQ(negative.Duration(), TimeSpan(1, 30, 15));
    EXPECT_LT(negative, TimeSpan::Zero());
}

TEST(TimeSpan, FromUnitsRoundsToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromHours(24), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    // A millisecond has 10,000 ticks: 0.00004 ms is 0.4 ticks and drops to 0, while 0.00005 ms is
    // half a tick and goes up to 1.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromDays(-0.5), -TimeSpan(12, 0, 0));
}

TEST(TimeSpan, OutOfRangeValuesThrowInsteadOfWrapping) {
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), Engine::EngineError);
    EXPECT_THROW(TimeSpan::FromDays(1e300), Engine::EngineError);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), Engine::EngineError);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), Engine::EngineError);
    // The least value has no positive counterpart, so negating it cannot be represented.
    EXPECT_THROW(-TimeSpan::MinValue(), Engine::EngineError);
    EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0, 0), Engine::EngineError);
}
