#include "Engine/Device/Clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using Engine::Clock;
using namespace std::chrono_literals;

namespace {

struct ClockReset {
    ~ClockReset() { Clock::ResetForTests(); }
};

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
    EXPECT_LT(std::chrono::abs(Clock::Now() - device), 5s);
    Clock::AdvanceForTests(1h); // freezes at the device time first
    EXPECT_LT(std::chrono::abs(Clock::Now() - (device + 1h)), 5s);
}

TEST(Clock, UtcOffsetFollowsTheTimeZoneAndItsDaylightSaving) {
    ClockReset reset;
    std::optional<std::string> previous;
    if (const char* tz = std::getenv("TZ")) {
        previous = tz;
    }
    struct Case {
        const char* zone;
        Clock::TimePoint at;
        std::chrono::seconds offset;
    };
    const Case cases[] = {
        {"UTC0", Utc(2024, 7, 1, 0), 0s},
        {"<+0530>-5:30", Utc(2024, 7, 1, 0), 5h + 30min},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 1, 15, 12), -5h},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2024, 7, 15, 12), -4h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ::setenv("TZ", c.zone, 1);
        EXPECT_EQ(Clock::UtcOffset(c.at), c.offset);
    }
    Clock::SetUtcOffsetForTests(2h);
    EXPECT_EQ(Clock::UtcOffset(Utc(2024, 1, 15, 12)), 2h);
    previous ? ::setenv("TZ", previous->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}
