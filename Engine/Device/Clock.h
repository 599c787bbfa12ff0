#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The device's wall clock and time zone. A run can start it at a set time (`--clock`), from where it runs on with
/// the frame loop, and move it on (console actions). Tests can freeze and move it, and fix the zone's offset; a
/// frozen time wins over the run's. Main thread only.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The device's time now, or the time a test set.
    static TimePoint Now();

    /// Local time minus universal time at `at`, from the C library's time zone (TZ, /etc/localtime);
    /// daylight saving included. 0 when the C library cannot convert `at`.
    static std::chrono::seconds UtcOffset(TimePoint at);

    /// From now on `Now` reads `start`, then runs on with the frame loop's real time (1/60 s a frame headless and
    /// offscreen), so that a scripted run sees the same times in every run.
    static void StartRunAt(TimePoint start);
    /// Moves the run's clock on by `by`; the device's time runs on from there.
    static void AdvanceRun(std::chrono::system_clock::duration by);
    /// 09:00 local time of the day after `at`'s local day.
    static TimePoint NextMorning(TimePoint at);
    /// "YYYY-MM-DDTHH:MM" read as local time; none for any other text or a date that does not exist.
    static std::optional<TimePoint> ParseLocal(std::string_view text);
    /// `at` as local "YYYY-MM-DD HH:MM".
    static std::string LocalText(TimePoint at);

    /// Freezes `Now` at `now` until `ResetForTests`.
    static void SetNowForTests(TimePoint now);
    /// Moves the frozen time on by `by`; a clock not frozen yet is frozen at the real time first.
    static void AdvanceForTests(std::chrono::system_clock::duration by);
    /// Every `UtcOffset` answer is `offset` until reset with none (or `ResetForTests`).
    static void SetUtcOffsetForTests(std::optional<std::chrono::seconds> offset);
    /// Back to the device's clock and time zone, the run's start and moves forgotten.
    static void ResetForTests();
};

} // namespace Engine
