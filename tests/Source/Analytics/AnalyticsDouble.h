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
        events.push_back("AircraftUnlocked " + std::to_string(aircraft.Id()));
    }
    /// As "<mode> <aircraft>".
    void TriggerGameModeStarted(const std::string& modeName, const Source::Data::AircraftData& aircraft) override {
        started.push_back(modeName + " " + aircraft.vehicleName);
    }

    std::vector<std::int32_t> days;
    std::vector<std::string> events;
    std::vector<std::string> started;
};

} // namespace Tests
