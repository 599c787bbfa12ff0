/*
 * Checks a clock that can follow the device, stand frozen for a test or run on with the frames,
 * together with its offset from UTC and its local date text. That state is static and outlives a
 * test, so every test holds a ClockReset. The tests that change the TZ variable also remember its
 * old value and put it back at their end. Expected instants are built in UTC, independent of the
 * zone under test.
 */
#include "Engine/Device/Clock.h"

#include "Engine/Loop/HeadlessDriver.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using Engine::Clock;
using namespace std::chrono_literals;

namespace {

// Resets in the destructor, so it also happens when a failed ASSERT leaves the test early.
struct ClockReset {
    ~ClockReset() { Clock::ResetForTests(); }
};

// std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. timegm reads
// the parts as UTC; mktime would shift them by whatever TZ a test has set.
Clock::TimePoint Utc(int year, int month, int day, int hour) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    return std::chrono::system_clock::from_time_t(::timegm(&parts));
}

} // namespace

TEST(Clock, TestsFreezeAndAdvanceTheTimeThenGetTheDeviceClockBack) {
    ClockReset reset;
    auto noon = Utc(2024, 3, 1, 12);
    Clock::SetNowForTests(noon);
    EXPECT_EQ(Clock::Now(), noon);
    EXPECT_EQ(Clock::Now(), noon);
    Clock::AdvanceForTests(25h);
    EXPECT_EQ(Clock::Now(), noon + 25h);

    Clock::ResetForTests();
    auto device = std::chrono::system_clock::now();
    // The two clocks are read at different moments, hence a tolerance instead of equality.
    EXPECT_LT(std::chrono::abs(Clock::Now() - device), 5s);
    Clock::AdvanceForTests(1h); // freezes at the device time first
    EXPECT_LT(std::chrono::abs(Clock::Now() - (device + 1h)), 5s);
}

TEST(Clock, UtcOffsetFollowsTheTimeZoneAndItsDaylightSaving) {
    ClockReset reset;
    // Holds a copy, because setenv may invalidate the pointer from getenv. Empty means the
    // variable was not set and must be removed again.
    std::optional<std::string> previous;
    if (const char* tz = std::getenv("TZ")) {
        previous = tz;
    }
    struct Case {
        const char* zone;
        Clock::TimePoint at;
        std::chrono::seconds offset;
    };
    // POSIX zone text counts west as positive, so "-5:30" means five and a half hours ahead of
    // UTC. The last two rows share a zone whose daylight saving runs from the second Sunday in
    // March to the first Sunday in November, giving -5h in January and -4h in July.
    const Case cases[] = {
        {"UTC0", Utc(2024, 7, 1, 0), 0s},
        {"<+0530>-5:30", Utc(2024, 7, 1, 0), 5h + 30min},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 1, 15, 12), -5h},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 7, 15, 12), -4h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ::setenv("TZ", c.zone, 1);
        // No tzset comes between the change and this call, so UtcOffset itself has to notice the
        // new zone.
        EXPECT_EQ(Clock::UtcOffset(c.at), c.offset);
    }
    Clock::SetUtcOffsetForTests(2h);
    EXPECT_EQ(Clock::UtcOffset(Utc(2024, 1, 15, 12)), 2h);
    previous ? ::setenv("TZ", previous->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

// The offset is asked many times a frame; what it remembers must not outlive a change of zone or of daylight saving.
TEST(Clock, AnOffsetAskedAgainFollowsAChangedZoneAndTheStartOfDaylightSaving) {
    ClockReset reset;
    std::optional<std::string> previous;
    if (const char* tz = std::getenv("TZ")) {
        previous = tz;
    }
    const auto summer = Utc(2024, 7, 15, 12);
    // The second round returns to a zone already asked about, after two others.
    for (int round = 0; round < 2; ++round) {
        ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        EXPECT_EQ(Clock::UtcOffset(summer), -4h);
        EXPECT_EQ(Clock::UtcOffset(summer), -4h);
        ::setenv("TZ", "<+0530>-5:30", 1);
        EXPECT_EQ(Clock::UtcOffset(summer), 5h + 30min) << "the same second in another zone";
        ::setenv("TZ", "UTC0", 1);
        EXPECT_EQ(Clock::UtcOffset(summer), 0s);
    }
    // Clocks go forward at 07:00 UTC on 10 March 2024; the second before and the one at it, asked in turn.
    ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    const auto change = Utc(2024, 3, 10, 7);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Clock::UtcOffset(change - 1s), -5h);
        // Still inside the last second of winter time; rounding to the nearest second would
        // wrongly give -4h.
        EXPECT_EQ(Clock::UtcOffset(change - 1ms), -5h);
        EXPECT_EQ(Clock::UtcOffset(change), -4h);
        EXPECT_EQ(Clock::UtcOffset(change + 999ms), -4h);
    }
    Clock::SetUtcOffsetForTests(2h);
    EXPECT_EQ(Clock::UtcOffset(change), 2h);
    // An empty value lifts the fixed offset, and the zone counts again.
    Clock::SetUtcOffsetForTests(std::nullopt);
    EXPECT_EQ(Clock::UtcOffset(change), -4h);
    previous ? ::setenv("TZ", previous->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

// A scripted run's clock: set at start, on with the frames (not the machine's time), moved by the console.
TEST(Clock, ARunStartsAtItsSetTimeAndRunsOnWithTheFrames) {
    ClockReset reset;
    Clock::SetUtcOffsetForTests(0s);
    Engine::HeadlessDriver driver;
    const auto start = Clock::ParseLocal("2026-01-12T09:00");
    ASSERT_TRUE(start);
    EXPECT_EQ(*start, Utc(2026, 1, 12, 9));
    Clock::StartRunAt(*start);
    EXPECT_EQ(Clock::LocalText(Clock::Now()), "2026-01-12 09:00");
    // 5400 frames of 1/60 s make 90 s; the sum is rounded below because 1/60 s is no whole number
    // of clock ticks.
    driver.StepFrames(60 * 90);
    EXPECT_EQ(std::chrono::round<std::chrono::seconds>(Clock::Now() - *start), 90s) << "1/60 s a frame";
    Clock::AdvanceRun(1h);
    // 09:00 plus 90 s and an hour is 10:01:30, and the text drops the seconds.
    EXPECT_EQ(Clock::LocalText(Clock::Now()), "2026-01-12 10:01");
    EXPECT_EQ(Clock::LocalText(Clock::NextMorning(Clock::Now())), "2026-01-13 09:00");

    // The local day counts: at 01:00 in UTC+2 it is still the evening before in UTC.
    Clock::SetUtcOffsetForTests(2h);
    EXPECT_EQ(Clock::LocalText(Clock::NextMorning(Utc(2026, 1, 12, 23))), "2026-01-14 09:00");
    // The same instant in UTC: 09:00 local less the two hours.
    EXPECT_EQ(Clock::NextMorning(Utc(2026, 1, 12, 23)), Utc(2026, 1, 14, 7));
}

TEST(Clock, OnlyAWholeValidLocalMinuteIsReadAsAStartTime) {
    ClockReset reset;
    Clock::SetUtcOffsetForTests(0s);
    // The last text has the right length, so only a check of each digit refuses its sign.
    for (const char* bad : {"", "2026-01-12", "2026-01-12 09:00", "2026-02-30T09:00", "2026-01-12T24:00",
                            "2026-01-12T09:60", "2026-1-12T09:00", "2026-01-12T09:00Z", "+026-01-12T09:00"}) {
        EXPECT_FALSE(Clock::ParseLocal(bad)) << bad;
    }
    EXPECT_EQ(Clock::ParseLocal("2024-02-29T23:59"), Utc(2024, 2, 29, 23) + 59min);
}
