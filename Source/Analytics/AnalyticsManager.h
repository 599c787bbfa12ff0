/*
 * Declares a scene component that doubles as the game's IAnalyticsManager. Its Trigger methods
 * combine event names and argument keys, largely the public strings below, with the caller's
 * values and pass them on for sending. The strings are ordinary members read at each call, so
 * assigning a new one changes the events sent afterwards.
 */
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Source/Analytics/IAnalyticsManager.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Source::Analytics {

/// Turns each game moment into one custom event of the attribution service (Engine::AttributionService), with its
/// arguments in a fixed order. One per process, on its own scene object "Default Analytics Manager" that survives
/// scene loads, made on first use of Instance. Main thread only.
class AnalyticsManager : public Engine::Component, public IAnalyticsManager {
public:
    /// The live manager, made (and installed as the IAnalyticsManager) when there is none.
    static Engine::Ref<AnalyticsManager> Instance();

    // The names the service receives.
    std::string airLineNameEnteredEventName = "AirLineNameEntered";
    // Keys ending in Status carry a boolean; the on-demand tutorial's key carries a running count
    // instead.
    std::string airLineNameEnteredParameterName = "AirLineNameStatus";
    std::string tutorialPlayedOnPromptEventName = "TutorialPlayedOnPrompt";
    std::string tutorialPlayedOnPromptParameterName = "TutorialPlayedOnPromptStatus";
    std::string tutorialTakeOffStepsCompletedEventName = "TutorialTakeOffStepsCompleted";
    std::string tutorialTakeOffStepsCompletedParameterName = "TutorialTakeOffSStepsCompletedStatus";
    std::string tutorialFlyingStepsCompletedEventName = "TutorialFlyingStepsCompleted";
    std::string tutorialFlyingStepsCompletedParameterName = "TutorialFlyingStepsCompletedStatus";
    std::string tutorialLandingStepsCompletedEventName = "TutorialLandingStepsCompleted";
    std::string tutorialLandingStepsCompletedParameterName = "TutorialLandingStepsCompletedStatus";
    // The service receives this text and not the member's name, so renaming the member leaves the
    // event unchanged.
    std::string tutorialCompletedSuccessfullyEventName = "TutorialCompletedSuccessful";
    std::string tutorialCompletedSuccessfullyParameterName = "TutorialCompletedSuccessfulStatus";
    std::string tutorialStartedOnDemandEventName = "TutorialStartedOnDemand";
    std::string tutorialStartedOnDemandParameterName = "TutorialStartedOnDemandCount";
    // Despite the member's name, the event arrives as ProgressionDay.
    std::string dayOfFlightEventName = "ProgressionDay";
    std::string dayOfFlightParameterName = "ProgressionDayNumber";
    std::string aircraftUnlockedEventName = "AircraftUnlocked";
    std::string aircraftUnlockedParameterName = "aircraftId";
    std::string crateOpenedEventName = "CrateOpened";
    std::string crateOpenedParameterName = "crateId";
    std::string questCompletedEventName = "QuestCompleted";
    std::string questCompletedParameterName = "questId";
    // This event and the save failure below carry several arguments whose keys are written out in
    // their Trigger methods, so neither has a parameter member here.
    std::string transactionFailed = "transactionFailed";
    std::string saveLoadFailure = "SaveLoadFailure";
    std::string gameModeStartedEventName = "GameModeStarted";
    // Covers the mode's name only; the keys for the aircraft, its level and isIap are written in
    // TriggerGameModeStarted.
    std::string gameModeStartedParameterName = "gameModeName";

    void TriggerTransactionFailed(const std::string& productId, const std::string& reason) override;
    // Pass the caught exception itself: a copy made as std::exception would lose the derived type
    // and the save failure's reason.
    void TriggerSaveLoadFailure(const std::exception& error) override;
    void TriggerProgressionDayEvent(std::int32_t progressionDay) override;
    void TriggerGameModeStarted(const std::string& modeName, const Data::AircraftData& aircraft) override;
    void TriggerPrivacyPolicyAcceptedEvent() override;
    void TriggerAirlineNameEnteredEvent(bool entered) override;
    void TriggerTutorialPlayedOnPromptEvent(bool played) override;
    void TriggerTutorialTakeOffStepsCompletedEvent(bool completed) override;
    void TriggerTutorialFlyingStepsCompletedEvent(bool completed) override;
    void TriggerTutorialLandingStepsCompletedEvent(bool completed) override;
    void TriggerTutorialCompletedSuccessfulEvent(bool completed) override;
    // Changes stored settings as well as sending, so each call adds one to the count; call it once
    // per start.
    void TriggerTutorialStartedOnDemand() override;
    void TriggerAircraftUnlockedEvent(const Data::AircraftData& aircraft) override;
    void TriggerCrateOpened(std::int32_t crateId) override;
    void TriggerQuestCompleted(std::int32_t questNumber) override;

private:
    // Static because it uses no member: callers hand in the name along with the arguments.
    static void Send(const std::string& name, const nlohmann::ordered_json& arguments);

    // True from the first landing report until the tutorial-completed event. It is held in memory
    // only, so a new process starts with false and can report a landing again.
    bool isTutorialLandingEventSent = false;
};

} // namespace Source::Analytics
