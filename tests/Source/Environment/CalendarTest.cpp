/*
 * Checks the calendar that moves a game on by half a day per flight and reports a newly begun day
 * to analytics. A turn by day leads to the night of the same day; a turn by night leads to the
 * next day and sends its number to the installed manager. The fixture installs a recording double
 * through the shared service instance, so the tests can compare both the calendar's state and what
 * was reported.
 */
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
    // The service instance is shared by the whole program, so it is set before a test and emptied
    // after it; otherwise a later test would report into this one's recorder.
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

// A tutorial flight may still turn day into night, but a tutorial by night changes nothing and
// reports nothing, so the day number does not advance.
TEST_F(CalendarTurns, OneTurnPerFlight) {
    constexpr std::int32_t Last = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t day;
        bool dayTime = false;
        bool inTutorial = false;
        std::int32_t dayAfter;
        bool dayTimeAfter = false;
        std::vector<std::int32_t> reported;
    };
    // A case that leaves out dayTime or dayTimeAfter means night, since both default to false.
    const Case cases[] = {
        {.name = "day turns to night of the same day", .day = 1, .dayTime = true, .dayAfter = 1, .reported = {}},
        {.name = "night turns to the next day, reported",
         .day = 1,
         .dayAfter = 2,
         .dayTimeAfter = true,
         .reported = {2}},
        {.name = "a tutorial by day turns to night",
         .day = 3,
         .dayTime = true,
         .inTutorial = true,
         .dayAfter = 3,
         .reported = {}},
        {.name = "a tutorial by night stays that night", .day = 5, .inTutorial = true, .dayAfter = 5, .reported = {}},
        {.name = "a negative day counts on", .day = -3, .dayAfter = -2, .dayTimeAfter = true, .reported = {-2}},
        {.name = "the last day number stays the last",
         .day = Last,
         .dayAfter = Last,
         .dayTimeAfter = true,
         .reported = {Last}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases. It is cleared before Set, so a report sent by Set
        // itself would show up as well.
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

// Day 1 turns to night 1 without a report, and night 1 turns to day 2 with one.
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
    // Has to be taken before ToFirstDay and to hold its own values, or the later changes to the
    // flight's calendar would reach it and nothing would be left to restore.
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
    // Clears the service explicitly, as this test runs without the fixture. The turn must work
    // with nobody to report to.
    Analytics::Install(nullptr);
    Calendar calendar;
    calendar.Set(4, false);
    calendar.CycleTimeOfDay(false);
    EXPECT_EQ(calendar.Day(), 5);
    EXPECT_TRUE(calendar.IsDayTime());
}

} // namespace
