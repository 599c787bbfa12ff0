/*
 * Holds a moment as a count of ticks from 1 January of year 1 plus a kind, and converts between
 * calendar fields, local and universal time and a packed 64-bit form. Calendar input goes through
 * DayNumber and calendar reads through Civil, while zone conversions rely on OffsetTicksAtUtc.
 * Constructors and arithmetic throw EngineError outside the range; zone conversions clamp to it
 * instead.
 */
#include "Engine/Core/DateTime.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Device/Clock.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine {

namespace {

namespace chrono = std::chrono;

constexpr std::int64_t TickCeiling = std::int64_t{1} << 62; // the packed form's kind bits start here
constexpr std::uint64_t LocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t UtcBit = std::uint64_t{1} << 62;

// Tick 0 is the start of this day, so day numbers count from 0.
constexpr chrono::sys_days FirstDay = chrono::sys_days(chrono::year(1) / chrono::January / 1);

std::int64_t DayNumber(int year, int month, int day) {
    chrono::year_month_day date(chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                chrono::day(static_cast<unsigned>(day)));
    // ok() refuses days such as 30 February, and 29 February outside a leap year.
    if (year < 1 || year > 9999 || !date.ok()) {
        throw EngineError(
            fmt::format("DateTime: {:04}-{:02}-{:02} is not a date of the years 1 to 9999", year, month, day));
    }
    return (chrono::sys_days(date) - FirstDay).count();
}

chrono::year_month_day Civil(std::int64_t ticks) {
    return chrono::year_month_day(FirstDay + chrono::days(ticks / TimeSpan::TicksPerDay));
}

// An offset can push a moment near either end out of range: tick 0 in a zone behind universal time
// would go negative, and becomes 0.
std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

// The system clock counts nanoseconds in 64 bits (about 292 years either side of 1970), so the
// time zone is asked about the nearest moment it can express.
std::int64_t OffsetTicksAtUtc(std::int64_t utcTicks) {
    // INT64_MAX / 100 is the largest tick count whose nanoseconds fit 64 bits; the limit stays a
    // day short of it.
    constexpr std::int64_t Reach = INT64_MAX / 100 - TimeSpan::TicksPerDay;
    std::int64_t sinceEpoch = std::clamp<std::int64_t>(utcTicks - DateTime::UnixEpochTicks, -Reach, Reach);
    auto at = Clock::TimePoint(chrono::duration_cast<Clock::TimePoint::duration>(TimeSpan::TickDuration(sinceEpoch)));
    return Clock::UtcOffset(at).count() * TimeSpan::TicksPerSecond;
}

std::int64_t UtcTicksOfLocal(std::int64_t localTicks) {
    // The offset at the local reading taken as universal is right except within hours of a change
    // of offset; asking again at the universal time found settles it.
    std::int64_t guess = OffsetTicksAtUtc(localTicks);
    // Say the offset goes from +1 to +2 hours at 01:00 universal. Local 01:30 that day first
    // guesses +2, which leads to 23:30 the day before, where +1 holds; the result is 00:30.
    std::int64_t settled = OffsetTicksAtUtc(localTicks - guess);
    return localTicks - settled;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw EngineError(fmt::format("DateTime: {} ticks lie outside the years 1 to 9999", ticks));
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind(kind) {
    // Each field is checked by itself, so nothing carries over: 60 seconds throws rather than
    // becoming a minute.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw EngineError(
            fmt::format("DateTime: {:02}:{:02}:{:02}.{:03} is not a time of day", hour, minute, second, millisecond));
    }
    ticks =
        DayNumber(year, month, day) * TimeSpan::TicksPerDay + TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return FromTimePoint(Clock::Now());
}

DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromTimePoint(chrono::system_clock::time_point at) {
    // floor rounds towards the past before 1970 too: 1 ns earlier gives tick -1, where a
    // truncating cast would give 0.
    auto sinceEpoch = chrono::floor<TimeSpan::TickDuration>(at.time_since_epoch()).count();
    return DateTime(ClampTicks(sinceEpoch + UnixEpochTicks), DateTimeKind::Utc);
}

int DateTime::Year() const {
    return static_cast<int>(Civil(ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks).day()));
}

int DateTime::DayOfYear() const {
    // Both day numbers count from 0, so the + 1 makes 1 January day 1 and 1 February day 32.
    return static_cast<int>(ticks / TimeSpan::TicksPerDay - DayNumber(Year(), 1, 1) + 1);
}

DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind);
}

// An Unspecified time is taken as universal here, but as local in ToUniversalTime.
DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(ClampTicks(ticks + OffsetTicksAtUtc(ticks)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(ClampTicks(UtcTicksOfLocal(ticks)), DateTimeKind::Utc);
}

// A local time is stored as its universal ticks, so FromBinary recovers the moment and gives its
// reading in the zone then in force. Unspecified sets neither kind bit.
std::int64_t DateTime::ToBinary() const {
    switch (kind) {
    case DateTimeKind::Utc:
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | UtcBit);
    case DateTimeKind::Local: {
        std::int64_t utc = UtcTicksOfLocal(ticks);
        // Early on the first day, a zone ahead of universal time gives a negative count; adding
        // 2^62 keeps its sign out of the kind bits.
        if (utc < 0) {
            utc += TickCeiling;
        }
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LocalBit);
    }
    case DateTimeKind::Unspecified:
        break;
    }
    return ticks;
}

DateTime DateTime::FromBinary(std::int64_t packed) {
    auto bits = static_cast<std::uint64_t>(packed);
    auto raw = static_cast<std::int64_t>(bits & (UtcBit - 1));
    auto bad = [packed] {
        return EngineError(fmt::format("DateTime: the packed date {:#018x} names no date of the years 1 to 9999",
                                       static_cast<std::uint64_t>(packed)));
    };
    if ((bits & LocalBit) == 0) {
        if (raw > MaxTicks) {
            throw bad();
        }
        return DateTime(raw, (bits & UtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // A local time's universal ticks lie at most a day outside the range (time-zone offsets are
    // below 15 hours); a negative count was stored as 2^62 plus the count.
    std::int64_t utc = raw;
    if (raw >= TickCeiling - TimeSpan::TicksPerDay) {
        utc = raw - TickCeiling;
    } else if (raw > MaxTicks + TimeSpan::TicksPerDay) {
        throw bad();
    }
    // The universal count may lie up to a day outside the range, so the local reading is clamped
    // rather than refused.
    return DateTime(ClampTicks(utc + OffsetTicksAtUtc(utc)), DateTimeKind::Local);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t sum = 0;
    // The builtin reports an overflow that plain signed addition would leave undefined.
    if (__builtin_add_overflow(ticks, span.Ticks(), &sum) || sum < 0 || sum > MaxTicks) {
        throw EngineError("DateTime: adding the time span leaves the years 1 to 9999");
    }
    return DateTime(sum, kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // INT64_MIN has no positive counterpart in 64 bits, so it cannot be negated for operator+.
    if (span.Ticks() == INT64_MIN) {
        throw EngineError("DateTime: subtracting the time span leaves the years 1 to 9999");
    }
    return *this + TimeSpan(-span.Ticks());
}

} // namespace Engine
