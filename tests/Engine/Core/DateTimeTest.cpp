/*
 * Pins down a date as a count of ticks from the start of year 1 plus a kind (unspecified,
 * universal or local), through calendar parts, arithmetic, zone conversion and a packed 64-bit
 * form. The calendar and arithmetic tests need no setup. Those that depend on the current time or
 * zone replace the device clock's time or offset, or set a zone rule for the C library. Equality
 * between dates looks at the ticks alone, so the tests check the kind separately wherever it
 * matters.
 */
#include "Engine/Core/DateTime.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Device/Clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using namespace std::chrono_literals;

namespace {

// In the packed form the top bits carry the kind and the lower 62 the ticks: bit 63 marks local
// time, bit 62 alone universal time, neither an unspecified one. The shift is made on an unsigned
// value because 2^63 does not fit a signed one.
constexpr std::int64_t LocalBit = std::int64_t(std::uint64_t{1} << 63);
constexpr std::int64_t UtcBit = std::int64_t{1} << 62;

class DateTimeClock : public ::testing::Test {
protected:
    // Runs after a failed test too, so a fake time or offset never reaches the next one.
    void TearDown() override { Engine::Clock::ResetForTests(); }
};

// Runs the C library with a POSIX zone rule for one test (no zone files needed).
class ScopedZone {
public:
    explicit ScopedZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) {
            // Copied into a string of our own, because the setenv below may invalidate the text
            // that getenv points to.
            previous = old;
        }
        setenv("TZ", rule, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect its
        // conversions.
        tzset();
    }
    ~ScopedZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            // An absent TZ does not mean the same as an empty one, so absence is restored as
            // absence.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

} // namespace

TEST(DateTime, CalendarPartsAndTicks) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        std::int64_t ticks;
        int dayOfYear;
    };
    // 29 February is day 31 + 29 = 60, and the last day of the year is 365 or, in a leap year,
    // 366. The constructor works in whole milliseconds of 10,000 ticks, so the last date it can
    // build lies 9,999 ticks short of the maximum.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 1},
        {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, 1},
        {2024, 2, 29, 13, 14, 15, 16, 638'448'092'550'160'000, 60},
        {2023, 12, 31, 0, 0, 0, 0, 638'395'776'000'000'000, 365},
        {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, 366},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9'999, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(date.Ticks(), c.ticks);
        // Built from the table's ticks and not from the date above, so that taking a date apart is
        // tested independently of putting it together.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.Millisecond(), c.millisecond);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(back.Date(), DateTime(c.year, c.month, c.day));
        EXPECT_EQ(back.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
    }
}

TEST(DateTime, DatesThatDoNotExistThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), Engine::EngineError);
    EXPECT_THROW(DateTime(0, 1, 1), Engine::EngineError);
    EXPECT_THROW(DateTime(10000, 1, 1), Engine::EngineError);
    EXPECT_THROW(DateTime(2024, 13, 1), Engine::EngineError);
    // Hour 24 and minute 60 are refused and not carried over into the next day or hour.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), Engine::EngineError);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), Engine::EngineError);
    EXPECT_THROW(DateTime(-1), Engine::EngineError);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), Engine::EngineError);
}

TEST(DateTime, ArithmeticWithSpansAndComparisonsIgnoringKind) {
    // Two hours from 23:00 cross midnight, so the day must change as well, and the sum keeps the
    // kind of the date it started from.
    DateTime start(2024, 3, 9, 23, 0, 0, DateTimeKind::Local);
    DateTime later = start + TimeSpan::FromHours(2);
    EXPECT_EQ(later, DateTime(2024, 3, 10, 1, 0, 0));
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_EQ(later - start, TimeSpan(2, 0, 0));
    EXPECT_EQ(start - later, -TimeSpan(2, 0, 0));
    EXPECT_EQ(later - TimeSpan::FromDays(1), DateTime(2024, 3, 9, 1, 0, 0));
    EXPECT_LT(start, later);
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));

    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), Engine::EngineError);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), Engine::EngineError);
    // Spans at the very ends of their range must also give the range error and not a date that
    // wrapped around.
    EXPECT_THROW(start - TimeSpan::MinValue(), Engine::EngineError);
    EXPECT_THROW(start + TimeSpan::MaxValue(), Engine::EngineError);
}

TEST_F(DateTimeClock, NowComesFromTheDeviceClockInItsZone) {
    // The clock is set in universal time: 15:05:42 with an offset of two hours reads 17:05:42
    // locally.
    Engine::Clock::SetNowForTests(std::chrono::sys_days(std::chrono::year(2024) / 3 / 9) + 15h + 5min + 42s);
    Engine::Clock::SetUtcOffsetForTests(2h);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 9, 15, 5, 42));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 9, 17, 5, 42));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 9));
    EXPECT_EQ(DateTime::FromTimePoint(Engine::Clock::TimePoint()).Ticks(), DateTime::UnixEpochTicks);
}

TEST_F(DateTimeClock, LocalConversionFollowsTheZoneRulesOfTheMoment) {
    ScopedZone zone("CET-1CEST,M3.5.0,M10.5.0/3"); // +1, +2 from the last Sunday of March to that of October
    struct Case {
        DateTime utc;
        DateTime local;
    };
    // The last two rows stand on either side of the March change: 00:59 universal is 01:59 at +1,
    // and a minute later 01:00 is already 03:00 at +2. The local hour from 02:00 does not exist
    // that day.
    const Case cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 15, 13, 0, 0)},
        {DateTime(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 1, 12, 0, 0)},
        {DateTime(2024, 3, 31, 0, 59, 0, DateTimeKind::Utc), DateTime(2024, 3, 31, 1, 59, 0)},
        {DateTime(2024, 3, 31, 1, 0, 0, DateTimeKind::Utc), DateTime(2024, 3, 31, 3, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc.Ticks());
        DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // The way back is unambiguous because no row falls in the hour that October repeats, where
        // one local time names two moments.
        EXPECT_EQ(local.ToUniversalTime(), c.utc);
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
        // An unspecified time counts as universal going local and as local going universal.
        EXPECT_EQ(DateTime::SpecifyKind(c.utc, DateTimeKind::Unspecified).ToLocalTime(), c.local);
        EXPECT_EQ(DateTime::SpecifyKind(c.local, DateTimeKind::Unspecified).ToUniversalTime(), c.utc);
    }
    // A time that is already local is returned unchanged, with no second offset applied.
    EXPECT_EQ(DateTime(3, DateTimeKind::Local).ToLocalTime().Ticks(), 3);
    // Near the ends of the range the zone cannot push a time out of it.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
}

TEST_F(DateTimeClock, PackedFormRoundTripsEveryKind) {
    Engine::Clock::SetUtcOffsetForTests(1h);
    const std::int64_t hour = TimeSpan::TicksPerHour;
    DateTime noon(2024, 3, 9, 12, 0, 0);
    struct Case {
        DateTime date;
        std::int64_t packed;
    };
    // Local dates are packed as universal time, so noon at +1 is stored as 11:00. Tick 0 would
    // become minus one hour, which the 62 tick bits hold as 2^62 minus an hour.
    const Case cases[] = {
        {DateTime(), 0},
        {noon, noon.Ticks()},
        {DateTime::SpecifyKind(noon, DateTimeKind::Utc), noon.Ticks() | UtcBit},
        {DateTime::SpecifyKind(noon, DateTimeKind::Local), (noon.Ticks() - hour) | LocalBit},
        // The local zero date east of Greenwich lies before the range in universal time.
        {DateTime(0, DateTimeKind::Local), ((std::int64_t{1} << 62) - hour) | LocalBit},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), DateTime::MaxTicks | UtcBit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(c.date.ToBinary(), c.packed);
        DateTime back = DateTime::FromBinary(c.packed);
        EXPECT_EQ(back.Ticks(), c.date.Ticks());
        EXPECT_EQ(back.Kind(), c.date.Kind());
    }
}

TEST_F(DateTimeClock, PackedLocalTimeReadsBackInTheCurrentZone) {
    Engine::Clock::SetUtcOffsetForTests(1h);
    // Noon at +1 is stored as 11:00 universal, which reads as 06:00 once the offset is -5. The
    // moment is kept, not the time on the clock.
    std::int64_t packed = DateTime(2024, 3, 9, 12, 0, 0, DateTimeKind::Local).ToBinary();
    Engine::Clock::SetUtcOffsetForTests(-5h);
    EXPECT_EQ(DateTime::FromBinary(packed), DateTime(2024, 3, 9, 6, 0, 0));
    // Both patterns with the top bit set read as local time.
    EXPECT_EQ(DateTime::FromBinary(packed | UtcBit).Kind(), DateTimeKind::Local);
}

TEST(DateTime, PackedValuesThatNameNoDateAreRefused) {
    // The local values lie two days outside the range, before its start or after its end, because
    // a zone offset could bring back one that is only hours out. Clearing the top bit of -1 leaves
    // the universal mark with every tick bit set, which is far beyond the last date.
    for (std::int64_t bad : {DateTime::MaxTicks + 1, (DateTime::MaxTicks + 1) | UtcBit,
                             (DateTime::MaxTicks + 2 * TimeSpan::TicksPerDay) | LocalBit, std::int64_t{-1} & ~LocalBit,
                             ((std::int64_t{1} << 62) - 2 * TimeSpan::TicksPerDay) | LocalBit}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DateTime::FromBinary(bad), Engine::EngineError);
    }
}
