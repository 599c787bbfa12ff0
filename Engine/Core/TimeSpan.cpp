/*
 * Builds time spans and does their arithmetic in whole 64-bit ticks, throwing EngineError where a
 * result would not fit. Integer components and the operators go through the checked Add, Subtract
 * and Multiply helpers, since plain signed overflow is undefined in C++. Fractional counts go
 * through FromUnits, which rounds first and checks the range before converting.
 */
#include "Engine/Core/TimeSpan.h"

#include "Engine/Core/EngineError.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

[[noreturn]] void Overflow() {
    throw EngineError("TimeSpan: the result lies outside the range of a time span");
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        Overflow();
    }
    return sum;
}

std::int64_t Subtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        Overflow();
    }
    return difference;
}

std::int64_t Multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        Overflow();
    }
    return product;
}

// 1.5 seconds is 1.5 * 10,000,000 = 15,000,000 ticks. std::round takes halves away from zero, so
// positive and negative counts round symmetrically.
TimeSpan FromUnits(double count, std::int64_t ticksPerUnit) {
    double ticks = std::round(count * static_cast<double>(ticksPerUnit));
    // 2^63 is exact as a double; anything at or above it (or NaN) does not fit.
    if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0)) {
        // The range test is written negated because every comparison with NaN is false, which
        // brings NaN here too. Converting such a value to an integer would be undefined.
        throw EngineError("TimeSpan: the value is not a number or lies outside the range of a time span");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// Components need not stay within their usual ranges: 90 minutes equals 1 hour 30 minutes,
// 54,000,000,000 ticks, and negative components subtract.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(Add(
          Add(Add(Add(Multiply(days, TicksPerDay), Multiply(hours, TicksPerHour)), Multiply(minutes, TicksPerMinute)),
              Multiply(seconds, TicksPerSecond)),
          Multiply(milliseconds, TicksPerMillisecond))) {}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(Add(ticks, other.ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return TimeSpan(Subtract(ticks, other.ticks));
}

// Goes through the checked subtraction because MinValue has no positive counterpart: negating it
// throws, and so does its Duration.
TimeSpan TimeSpan::operator-() const {
    return Zero() - *this;
}

TimeSpan TimeSpan::Duration() const {
    return ticks < 0 ? -*this : *this;
}

} // namespace Engine
