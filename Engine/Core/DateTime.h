#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/TimeSpan.h"

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

constexpr auto EnumNamesOf(DateTimeKind) {
    return std::to_array<EnumName<DateTimeKind>>(
        {{DateTimeKind::Unspecified, "Unspecified"}, {DateTimeKind::Utc, "Utc"}, {DateTimeKind::Local, "Local"}});
}

/// A calendar date and time of day in 100-ns ticks since 0001-01-01 00:00, years 1 to 9999, with a
/// kind saying whether it is universal, local or unspecified time. Comparisons and differences look
/// at the ticks only, whatever the kinds. Local time comes from the device clock's time zone
/// (Engine::Clock). Arithmetic that leaves the range throws EngineError.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; ///< 9999-12-31 23:59:59.9999999
    /// Ticks of 1970-01-01 00:00, the system clock's epoch.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The zero date: 0001-01-01 00:00, unspecified kind.
    constexpr DateTime() = default;
    /// Throws EngineError for ticks outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws EngineError for a date or time that does not exist (month 13, 30 February, hour 24).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    /// The device's local time now.
    static DateTime Now();
    /// Universal time now.
    static DateTime UtcNow();
    /// Local midnight today.
    static DateTime Today();

    /// A universal time from the system clock; clamped to the range.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point at);
    /// The same ticks with another kind (no conversion).
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks, kind); }

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    /// 1 to 366.
    int DayOfYear() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    /// Local kind stays; universal and unspecified times are taken as universal and converted.
    /// Clamped to the range where the time zone would push it out.
    DateTime ToLocalTime() const;
    /// Universal kind stays; local and unspecified times are taken as local and converted.
    DateTime ToUniversalTime() const;

    /// The packed 64-bit form that saves keep: bits 62-63 the kind (0 unspecified, 1 universal,
    /// 2 local), bits 0-61 the ticks. A local time is stored as its universal ticks (a negative count
    /// as 2^62 plus the count), so it reads back in the device's time zone of the moment of reading.
    std::int64_t ToBinary() const;
    /// Reverse of `ToBinary`; a local value comes back converted to the current time zone. Both
    /// kind-bit patterns with bit 63 set read as local. Throws EngineError for ticks that
    /// name no date (saves are outside input: callers report it).
    static DateTime FromBinary(std::int64_t packed);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace Engine
