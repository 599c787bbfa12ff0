#pragma once

#include "Engine/Core/TimeSpan.h"

#include <string>

namespace Source::Tools {

/// Countdown texts of the menus.
class TimeSpanExtensions {
public:
    TimeSpanExtensions() = delete;

    /// "1d 2h 3m 4s ": the non-zero parts in that order, each followed by a blank, two digits each
    /// with `fillZeros`. Minutes and seconds appear only while fewer than `maxSlot` parts are
    /// written; days and hours always when not zero. A span of zero or less gives "".
    static std::string ToLimitedString(Engine::TimeSpan timeSpan, int maxSlot, bool fillZeros);
    /// "26:03:04": total hours (days folded in), minutes and seconds, two digits at least.
    static std::string ToHhMmSs(Engine::TimeSpan timeSpan);
    /// "0h 4m 59s": the hours of the day (days left out), minutes and seconds; a negative span reads as zero.
    static std::string ToHoursMinutesSeconds(Engine::TimeSpan timeSpan);
};

} // namespace Source::Tools
