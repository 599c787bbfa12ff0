#pragma once

#include <cstdint>

namespace Source::Analytics {

/// The analytics reports the game sends; the process-wide analytics manager implements them and is reached
/// through Tools::ServiceInstance<IAnalyticsManager>. Nothing is reported back.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    /// "ProgressionDay" with "ProgressionDayNumber" = the day that has just begun.
    virtual void TriggerProgressionDayEvent(std::int32_t progressionDay) = 0;
    /// "PrivacyPolicyAccepted", without arguments.
    virtual void TriggerPrivacyPolicyAcceptedEvent() = 0;
    /// The player named the airline (true) at the first naming.
    virtual void TriggerAirlineNameEnteredEvent(bool entered) = 0;
    /// The tutorial suggestion was answered: played (true) or skipped (false).
    virtual void TriggerTutorialPlayedOnPromptEvent(bool played) = 0;
};

} // namespace Source::Analytics
