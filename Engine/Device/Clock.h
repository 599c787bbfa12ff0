#pragma once

#include <chrono>
#include <optional>

namespace Engine {

/// The device's wall clock and time zone. Tests can freeze and move it, and fix the zone's offset.
/// Main thread only.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The device's time now, or the time a test set.
    static TimePoint Now();

    /// Local time minus universal time at `at`, from the C library's time zone (TZ, /etc/localtime);
    /// daylight saving included. 0 when the C library cannot convert `at`.
    static std::chrono::seconds UtcOffset(TimePoint at);

    /// Freezes `Now` at `now` until `ResetForTests`.
    static void SetNowForTests(TimePoint now);
    /// Moves the frozen time on by `by`; a clock not frozen yet is frozen at the real time first.
    static void AdvanceForTests(std::chrono::system_clock::duration by);
    /// Every `UtcOffset` answer is `offset` until reset with none (or `ResetForTests`).
    static void SetUtcOffsetForTests(std::optional<std::chrono::seconds> offset);
    /// Back to the device's clock and time zone.
    static void ResetForTests();
};

} // namespace Engine
