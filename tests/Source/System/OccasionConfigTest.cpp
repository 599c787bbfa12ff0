/*
 * Runs a table of moments through IsActiveAt to fix where an occasion's window opens and closes,
 * including starts that the year or month does not have.
 */
#include "Source/System/OccasionConfig.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Source::System::OccasionConfig;

TEST(OccasionConfig, AWindowOfItsYearWithBothMidnightsOutside) {
    const OccasionConfig winter{12, 20, 20, "Snowflake"};
    // Three days from 29 February 2028 take in 1 March; 2027 has no such day to start from, so the
    // window never opens.
    const OccasionConfig leapDay{2, 29, 3, ""};
    struct Case {
        const char* name;
        OccasionConfig occasion;
        DateTime now;
        bool active;
    };
    // Ten days from 1 March end at the midnight of 11 March, which is outside, while one second
    // earlier is inside.
    const Case cases[] = {
        {"25 December", winter, DateTime(2026, 12, 25, 12, 0, 0), true},
        // Its start is taken in the current year: 5 January looks at 20 December of the same year.
        {"5 January", winter, DateTime(2027, 1, 5, 12, 0, 0), false},
        {"the midnight it starts", winter, DateTime(2026, 12, 20), false},
        {"just after it", winter, DateTime(2026, 12, 20, 0, 0, 1), true},
        {"the midnight it ends", OccasionConfig{3, 1, 10, ""}, DateTime(2026, 3, 11), false},
        {"just before it", OccasionConfig{3, 1, 10, ""}, DateTime(2026, 3, 10, 23, 59, 59), true},
        {"29 February in a leap year", leapDay, DateTime(2028, 3, 1), true},
        {"29 February in another year", leapDay, DateTime(2027, 3, 1), false},
        {"a month without the day", OccasionConfig{4, 31, 5, ""}, DateTime(2026, 5, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.occasion.IsActiveAt(c.now), c.active);
    }
}

} // namespace
