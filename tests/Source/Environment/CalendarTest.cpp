#include "Source/Environment/Calendar.h"

#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "tests/Source/Analytics/AnalyticsDouble.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Source::Environment::Calendar;
using Source::Environment::TimeOfDay;
using Analytics = Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>;

using RecordingAnalytics = Tests::AnalyticsDouble;

class CalendarTurns : public ::testing::Test {
protected:
    void SetUp() override { Analytics::Install(analytics); }
    void TearDown() override { Analytics::Install(nullptr); }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(CalendarTurns, NewCalendarIsDayOneByDay) {
    Calendar calendar;
    EXPECT_EQ(calendar.Day(), 1);
    EXPECT_TRUE(calendar.IsDayTime());
    EXPECT_FALSE(calendar.IsNightTime());
    EXPECT_EQ(calendar.TimeOfDay(), TimeOfDay::Day);
}

TEST_F(CalendarTurns, OneTurnPerFlight) {
    constexpr std::int32_t Last = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t day;
        bool dayTime;
        bool inTutorial;
        std::int32_t dayAfter;
        bool dayTimeAfter;
        std::vector<std::int32_t> reported;
    };
    const Case cases[] = {
        {"day turns to night of the same day", 1, true, false, 1, false, {}},
        {"night turns to the next day, reported", 1, false, false, 2, true, {2}},
        {"a tutorial by day turns to night", 3, true, true, 3, false, {}},
        {"a tutorial by night stays that night", 5, false, true, 5, false, {}},
        {"a negative day counts on", -3, false, false, -2, true, {-2}},
        {"the last day number stays the last", Last, false, false, Last, true, {Last}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->days.clear();
        Calendar calendar;
        calendar.Set(c.day, c.dayTime);
        calendar.CycleTimeOfDay(c.inTutorial);
        EXPECT_EQ(calendar.Day(), c.dayAfter);
        EXPECT_EQ(calendar.IsDayTime(), c.dayTimeAfter);
        EXPECT_EQ(calendar.TimeOfDay(), c.dayTimeAfter ? TimeOfDay::Day : TimeOfDay::Night);
        EXPECT_EQ(analytics->days, c.reported);
    }
}

TEST_F(CalendarTurns, TwoFlightsFromANewGameReachDayTwoWithOneReport) {
    Calendar calendar;
    calendar.CycleTimeOfDay(false);
    calendar.CycleTimeOfDay(false);
    EXPECT_EQ(calendar.Day(), 2);
    EXPECT_TRUE(calendar.IsDayTime());
    EXPECT_EQ(analytics->days, std::vector<std::int32_t>{2});
}

TEST_F(CalendarTurns, ACopyPutsBackWhatAFlightOnDayOneFound) {
    Calendar flight;
    flight.Set(5, false);
    const Calendar original(flight);
    flight.ToFirstDay();
    EXPECT_EQ(flight.Day(), 1);
    EXPECT_TRUE(flight.IsDayTime());
    flight.CycleTimeOfDay(false);
    flight.Set(original);
    EXPECT_EQ(flight.Day(), 5);
    EXPECT_TRUE(flight.IsNightTime());
}

TEST(Calendar, TurnsWithoutAnAnalyticsManager) {
    Analytics::Install(nullptr);
    Calendar calendar;
    calendar.Set(4, false);
    calendar.CycleTimeOfDay(false);
    EXPECT_EQ(calendar.Day(), 5);
    EXPECT_TRUE(calendar.IsDayTime());
}

} // namespace
