#pragma once

#include <cstdint>
#include <exception>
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
    /// The store could not take a purchase request.
    virtual void TriggerTransactionFailed(const std::string& productId, const std::string& reason) = 0;
    /// A save or load failed; a failure of the save system reports its reason, any other UnexpectedError.
    virtual void TriggerSaveLoadFailure(const std::exception& error) = 0;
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
    /// The in-flight tutorial's stages.
    virtual void TriggerTutorialTakeOffStepsCompletedEvent(bool completed) = 0;
    virtual void TriggerTutorialFlyingStepsCompletedEvent(bool completed) = 0;
    /// Sent once until the next completed tutorial.
    virtual void TriggerTutorialLandingStepsCompletedEvent(bool completed) = 0;
    virtual void TriggerTutorialCompletedSuccessfulEvent(bool completed) = 0;
    /// Counts the starts in the save's settings ("TutorialOnDemand") and sends the new count.
    virtual void TriggerTutorialStartedOnDemand() = 0;
    /// "AircraftUnlocked" with "aircraftId" = the aircraft's id, after an unlock from parts.
    virtual void TriggerAircraftUnlockedEvent(const Data::AircraftData& aircraft) = 0;
    /// "CrateOpened" with "crateId" = the crate configuration's id.
    virtual void TriggerCrateOpened(std::int32_t crateId) = 0;
    /// "QuestCompleted" with "questId" = the quest's index in its quest line.
    virtual void TriggerQuestCompleted(std::int32_t questNumber) = 0;
};

} // namespace Source::Analytics
