#pragma once

#include <cstdint>
#include <string>

namespace Source::Data {
class AircraftData;
}

namespace Source::Analytics {

/// The analytics reports the game sends; the process-wide analytics manager implements them and is reached
/// through Tools::ServiceInstance<IAnalyticsManager>. Nothing is reported back.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    /// "ProgressionDay" with "ProgressionDayNumber" = the day that has just begun.
    virtual void TriggerProgressionDayEvent(std::int32_t progressionDay) = 0;
    /// The game-mode-started event: the mode's class name ("TransporterGameMode") and the aircraft flown (its
    /// vehicle name, current level and whether it is sold for money).
    virtual void TriggerGameModeStarted(const std::string& modeName, const Data::AircraftData& aircraft) = 0;
    /// "PrivacyPolicyAccepted", without arguments.
    virtual void TriggerPrivacyPolicyAcceptedEvent() = 0;
    /// The player named the airline (true) at the first naming.
    virtual void TriggerAirlineNameEnteredEvent(bool entered) = 0;
    /// The tutorial suggestion was answered: played (true) or skipped (false).
    virtual void TriggerTutorialPlayedOnPromptEvent(bool played) = 0;
    /// "AircraftUnlocked" with "aircraftId" = the aircraft's id, after an unlock from parts.
    virtual void TriggerAircraftUnlockedEvent(const Data::AircraftData& aircraft) = 0;
};

} // namespace Source::Analytics
