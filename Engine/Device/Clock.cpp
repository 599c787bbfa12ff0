#include "Engine/Device/Clock.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/EngineError.h"
#include "Engine/Core/Time.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>

namespace Engine {

namespace {

std::optional<Clock::TimePoint> frozenNow;
std::optional<std::chrono::seconds> fixedOffset;
// The run's clock: where it started and at which real time of the frame loop, and how far it was moved since.
std::optional<Clock::TimePoint> runStart;
double runStartRealSeconds = 0;
std::chrono::system_clock::duration runMoved{};

Clock::TimePoint FromDateTime(const DateTime& universal) {
    return Clock::TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        TimeSpan::TickDuration(universal.Ticks() - DateTime::UnixEpochTicks)));
}

// tzset reads the zone file again on every call, which costs a frame's worth of file lookups when asked each frame:
// a changed TZ counts at once, a changed zone file within a second. Returns how many times the zone was read so
// far, which changes whenever the zone may have.
std::uint64_t RefreshZone() {
    static std::optional<std::string> seenTz;
    static std::optional<std::chrono::steady_clock::time_point> refreshedAt;
    static std::uint64_t reads = 0;
    const char* tz = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    const bool tzChanged = (tz != nullptr) != seenTz.has_value() || (tz != nullptr && *seenTz != tz);
    if (!tzChanged && refreshedAt && now - *refreshedAt < std::chrono::seconds(1)) {
        return reads;
    }
    ::tzset();
    seenTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    refreshedAt = now;
    return ++reads;
}

// The last offset worked out, for the zone as read then and the one second it holds for: a frame asks about the
// same second many times, and the C library's conversion takes a lock and a search each time.
struct KnownOffset {
    std::uint64_t zoneReads = 0;
    std::time_t second = 0;
    std::chrono::seconds offset{};
};
std::optional<KnownOffset> knownOffset;

bool Digits(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

Clock::TimePoint Clock::Now() {
    if (frozenNow) {
        return *frozenNow;
    }
    TimePoint base = std::chrono::system_clock::now();
    if (runStart) {
        base = *runStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(Time::RealTime() - runStartRealSeconds));
    }
    return base + runMoved;
}

void Clock::StartRunAt(TimePoint start) {
    runStart = start;
    runStartRealSeconds = Time::RealTime();
    runMoved = {};
}

void Clock::AdvanceRun(std::chrono::system_clock::duration by) {
    if (frozenNow) {
        *frozenNow += by;
    } else {
        runMoved += by;
    }
}

Clock::TimePoint Clock::NextMorning(TimePoint at) {
    const DateTime local = DateTime::FromTimePoint(at).ToLocalTime();
    return FromDateTime((local.Date() + TimeSpan::FromDays(1) + TimeSpan::FromHours(9)).ToUniversalTime());
}

std::optional<Clock::TimePoint> Clock::ParseLocal(std::string_view text) {
    // YYYY-MM-DDTHH:MM
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') {
        return std::nullopt;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    if (!Digits(text.substr(0, 4), year) || !Digits(text.substr(5, 2), month) || !Digits(text.substr(8, 2), day) ||
        !Digits(text.substr(11, 2), hour) || !Digits(text.substr(14, 2), minute) || minute > 59) {
        return std::nullopt;
    }
    try {
        return FromDateTime(DateTime(year, month, day, hour, minute, 0, DateTimeKind::Local).ToUniversalTime());
    } catch (const EngineError&) {
        return std::nullopt;
    }
}

std::string Clock::LocalText(TimePoint at) {
    const DateTime local = DateTime::FromTimePoint(at).ToLocalTime();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.Year(), local.Month(), local.Day(), local.Hour(),
                       local.Minute());
}

std::chrono::seconds Clock::UtcOffset(TimePoint at) {
    if (fixedOffset) {
        return *fixedOffset;
    }
    // localtime_r need not read TZ again; the refresh makes a changed zone count.
    const std::uint64_t zoneReads = RefreshZone();
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    if (knownOffset && knownOffset->zoneReads == zoneReads && knownOffset->second == seconds) {
        return knownOffset->offset;
    }
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds{0};
    }
    knownOffset = KnownOffset{zoneReads, seconds, std::chrono::seconds{local.tm_gmtoff}};
    return knownOffset->offset;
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
    runStart.reset();
    runMoved = {};
}

} // namespace Engine
