/*
 * Checks two ways of writing a time span: parts with unit letters under a slot limit, and a clock
 * form whose hours absorb the days.
 */
#include "Source/Tools/TimeSpanExtensions.h"

#include <gtest/gtest.h>

using Engine::TimeSpan;
using Source::Tools::TimeSpanExtensions;

TEST(TimeSpanExtensions, ToLimitedStringLimitsOnlyMinutesAndSeconds) {
    struct Case {
        TimeSpan span;
        int maxSlot;
        bool fillZeros;
        const char* expected;
    };
    const TimeSpan full(1, 2, 3, 4);
    // Days and hours print whatever the limit, even 0. Minutes and seconds need a free slot: with
    // 3, the full span uses them up on days, hours and minutes, so 4s is dropped. Zero parts take
    // no slot, which is why 59s fits into one. Less than a second, or a negative span, gives an
    // empty text.
    const Case cases[] = {
        {full, 1, false, "1d 2h "},
        {full, 0, false, "1d 2h "},
        {full, 3, false, "1d 2h 3m "},
        {full, 4, false, "1d 2h 3m 4s "},
        {full, 4, true, "01d 02h 03m 04s "},
        {TimeSpan(0, 5, 0), 2, false, "5m "},
        {TimeSpan(0, 5, 0), 2, true, "05m "},
        {TimeSpan(5, 0, 12), 3, false, "5h 12s "},
        {TimeSpan(0, 0, 59), 1, false, "59s "},
        {TimeSpan(12, 0, 0, 0), 3, true, "12d "},
        {TimeSpan::FromMilliseconds(900), 4, false, ""},
        {TimeSpan::Zero(), 4, false, ""},
        {-TimeSpan(1, 0, 0), 4, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TimeSpanExtensions::ToLimitedString(c.span, c.maxSlot, c.fillZeros), c.expected);
    }
}

TEST(TimeSpanExtensions, ToHhMmSsFoldsDaysIntoHours) {
    // One day and two hours make 24 + 2 = 26 hours.
    EXPECT_EQ(TimeSpanExtensions::ToHhMmSs(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(TimeSpanExtensions::ToHhMmSs(TimeSpan(0, 5, 7)), "00:05:07");
    EXPECT_EQ(TimeSpanExtensions::ToHhMmSs(TimeSpan(5, 0, 0, 0)), "120:00:00");
    EXPECT_EQ(TimeSpanExtensions::ToHhMmSs(TimeSpan::Zero()), "00:00:00");
}
