#pragma once

#include <cstdint>

namespace Source::Analytics {

/// The analytics reports the flight side sends; the process-wide analytics manager implements them and is
/// reached through Tools::ServiceInstance<IAnalyticsManager>. Nothing is reported back.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    /// "ProgressionDay" with "ProgressionDayNumber" = the day that has just begun.
    virtual void TriggerProgressionDayEvent(std::int32_t progressionDay) = 0;
};

} // namespace Source::Analytics
