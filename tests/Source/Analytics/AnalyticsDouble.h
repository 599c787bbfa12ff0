/*
 * Takes the place of the analytics manager in tests by turning reports into entries of public
 * lists, which a test reads directly. Progression days and started game modes have lists of their
 * own, and the other reports share one list of strings in call order, so the order between
 * different lists is not kept. Nothing is held back or cleared here: a report made twice gives two
 * entries.
 */
#pragma once

#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Data/AircraftData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tests {

/// Records every report as it would be named on the wire, with its argument.
class AnalyticsDouble : public Source::Analytics::IAnalyticsManager {
public:
    void TriggerProgressionDayEvent(std::int32_t progressionDay) override { days.push_back(progressionDay); }
    void TriggerPrivacyPolicyAcceptedEvent() override { events.emplace_back("PrivacyPolicyAccepted"); }
    void TriggerAirlineNameEnteredEvent(bool entered) override {
        events.push_back(std::string("AirlineNameEntered ") + (entered ? "true" : "false"));
    }
    void TriggerTutorialPlayedOnPromptEvent(bool played) override {
        events.push_back(std::string("TutorialPlayedOnPrompt ") + (played ? "true" : "false"));
    }
    void TriggerAircraftUnlockedEvent(const Source::Data::AircraftData& aircraft) override {
        // Names the aircraft by its id, while a started game mode names it by vehicle name.
        events.push_back("AircraftUnlocked " + std::to_string(aircraft.Id()));
    }
    /// As "<mode> <aircraft>".
    void TriggerGameModeStarted(const std::string& modeName, const Source::Data::AircraftData& aircraft) override {
        started.push_back(modeName + " " + aircraft.vehicleName);
    }

    void TriggerTransactionFailed(const std::string& productId, const std::string& reason) override {
        // Starts in lower case, unlike its neighbours, and an exact comparison has to match that.
        events.push_back("transactionFailed " + productId + " " + reason);
    }
    void TriggerSaveLoadFailure(const std::exception& error) override {
        // Keeps only the message; the exception's type is not recorded.
        events.push_back(std::string("SaveLoadFailure ") + error.what());
    }
    // This report, the two after it and the completion report ignore their flag, so true and false
    // leave the same entry.
    void TriggerTutorialTakeOffStepsCompletedEvent(bool) override {
        events.emplace_back("TutorialTakeOffStepsCompleted");
    }
    void TriggerTutorialFlyingStepsCompletedEvent(bool) override {
        events.emplace_back("TutorialFlyingStepsCompleted");
    }
    void TriggerTutorialLandingStepsCompletedEvent(bool) override {
        events.emplace_back("TutorialLandingStepsCompleted");
    }
    void TriggerTutorialCompletedSuccessfulEvent(bool) override { events.emplace_back("TutorialCompletedSuccessful"); }
    void TriggerTutorialStartedOnDemand() override { events.emplace_back("TutorialStartedOnDemand"); }
    void TriggerCrateOpened(std::int32_t crateId) override {
        events.push_back("CrateOpened " + std::to_string(crateId));
    }
    void TriggerQuestCompleted(std::int32_t questNumber) override {
        events.push_back("QuestCompleted " + std::to_string(questNumber));
    }

    std::vector<std::int32_t> days;
    std::vector<std::string> events;
    std::vector<std::string> started;
};

} // namespace Tests
