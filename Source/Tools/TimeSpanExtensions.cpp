/*
 * Formats time spans as text in three styles: a short list of non-zero parts, a clock form, and a
 * fixed hours, minutes and seconds form that treats negative spans as zero.
 */
#include "Source/Tools/TimeSpanExtensions.h"

#include "Engine/Core/Format.h"

namespace Source::Tools {

std::string TimeSpanExtensions::ToLimitedString(Engine::TimeSpan timeSpan, int maxSlot, bool fillZeros) {
    std::string text;
    // Only written parts count: 1 h 0 m 5 s with maxSlot 2 gives "1h 5s ", trailing space
    // included. A zero span gives an empty text.
    int count = 0;
    auto part = [&](int value, const char* plain, const char* filled) {
        text += Engine::Format(fillZeros ? filled : plain, value);
        ++count;
    };
    if (timeSpan.Days() >= 1) {
        part(timeSpan.Days(), "{0}d ", "{0:00}d ");
    }
    if (timeSpan.Hours() >= 1) {
        part(timeSpan.Hours(), "{0}h ", "{0:00}h ");
    }
    if (count < maxSlot && timeSpan.Minutes() >= 1) {
        part(timeSpan.Minutes(), "{0}m ", "{0:00}m ");
    }
    if (count < maxSlot && timeSpan.Seconds() >= 1) {
        part(timeSpan.Seconds(), "{0}s ", "{0:00}s ");
    }
    return text;
}

std::string TimeSpanExtensions::ToHhMmSs(Engine::TimeSpan timeSpan) {
    // Whole days are folded into the hours, so 1 day 2 h starts with 26.
    int hours = timeSpan.Days() > 0 ? timeSpan.Days() * 24 + timeSpan.Hours() : timeSpan.Hours();
    return Engine::Format("{0:00}:{1:00}:{2:00}", hours, timeSpan.Minutes(), timeSpan.Seconds());
}

std::string TimeSpanExtensions::ToHoursMinutesSeconds(Engine::TimeSpan timeSpan) {
    if (timeSpan < Engine::TimeSpan::Zero()) {
        timeSpan = Engine::TimeSpan::Zero();
    }
    return Engine::Format("{0}h {1}m {2}s", timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
}

} // namespace Source::Tools
