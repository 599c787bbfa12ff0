#include "Engine/Device/Clock.h"

#include <ctime>

namespace Engine {

namespace {

std::optional<Clock::TimePoint> frozenNow;
std::optional<std::chrono::seconds> fixedOffset;

} // namespace

Clock::TimePoint Clock::Now() {
    return frozenNow ? *frozenNow : std::chrono::system_clock::now();
}

std::chrono::seconds Clock::UtcOffset(TimePoint at) {
    if (fixedOffset) {
        return *fixedOffset;
    }
    // localtime_r need not read TZ again; tzset makes a changed zone count from the next call on.
    ::tzset();
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
}

void Clock::SetNowForTests(TimePoint now) {
    frozenNow = now;
}

void Clock::AdvanceForTests(std::chrono::system_clock::duration by) {
    frozenNow = Now() + by;
}

void Clock::SetUtcOffsetForTests(std::optional<std::chrono::seconds> offset) {
    fixedOffset = offset;
}

void Clock::ResetForTests() {
    frozenNow.reset();
    fixedOffset.reset();
}

} // namespace Engine
