/*
 * Checks the analytics manager by the lines it appends to a file in a temporary data folder, and
 * the attribution service's test device check by the flag it sets and the messages it logs. Both
 * tests begin with a run object that starts a headless engine and prepares the settings. The first
 * test works as a growing transcript: each case adds its lines to an expected list that is
 * compared with the whole file, so an extra, missing or misplaced line fails at the case that
 * caused it. The second replaces the platform name and advertising id for each case.
 */
#include "Source/Analytics/AnalyticsManager.h"

#include "Engine/Device/AttributionService.h"
#include "Engine/Device/DevicePlatform.h"
#include "Source/Analytics/AttributionService.h"
#include "Source/Analytics/TestingDeviceEvaluator.h"
#include "Source/Data/AircraftData.h"
#include "Source/Saves/Data/AircraftSaveStatus.h"
#include "Source/Saves/SaveGameException.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using Source::Analytics::AnalyticsManager;
using Source::Tools::SettingsStore;

namespace {

// Reads the file afresh on each call. A file that cannot be opened gives an empty list, so a
// missing log shows up as a failed comparison and not as an exception.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Members are built from top to bottom and destroyed in reverse: the folder has to exist before
// the settings file inside it, and it goes last, after the engine has ended.
struct AnalyticsRun {
    // Runs once all members exist, and before a test asks for the manager, which keeps a counter
    // in these settings.
    AnalyticsRun() { SettingsStore::PrepareSettings(settings, device); }

    Tests::TempDataFolder folder;
    Engine::StoredSettings device{folder / "settings.json"};
    std::shared_ptr<Engine::NbtCompound> settings = std::make_shared<Engine::NbtCompound>("playerPrefs");
    Tests::HeadlessEngine engine;
};

// The platform name is shared by the whole process. A destructor puts it back even when the test
// is left early, so that tests run later, such as one expecting Linux in an event, are not
// affected.
struct PlatformReset {
    ~PlatformReset() { Engine::DevicePlatform::SetName("Linux"); }
};

} // namespace

// What the service receives is fixed text: each moment as one line of the data folder's analytics.jsonl.
TEST(AnalyticsManager, EachMomentIsOneEventWithItsKeysInOrder) {
    AnalyticsRun run;
    auto analytics = AnalyticsManager::Instance();
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->GetSceneObject().GetName(), "Default Analytics Manager");
    // Asking for the instance also registers it as the service behind the interface. The cast is
    // needed to compare like with like, since the interface part of the object may have another
    // address than the object itself.
    EXPECT_EQ(Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>::Get().get(),
              static_cast<Source::Analytics::IAnalyticsManager*>(analytics.TryGet()));
    EXPECT_EQ(AnalyticsManager::Instance(), analytics) << "one a run";

    auto aircraft = Engine::Object::Create<Source::Data::AircraftData>();
    aircraft->vehicleName = "Orvo S2";
    aircraft->id = 7;
    auto state = std::make_shared<Source::Saves::Data::AircraftSaveStatus>();
    // The level sent with a started game mode is read from this saved state, which is why that
    // event shows aircraftLevel 2.
    state->currentLevel = 2;
    aircraft->SetSavedState(state);
    struct Case {
        std::function<void()> send;
        std::vector<std::string> lines; ///< what it appends (none for a latched event)
    };
    // This type brings its own reason, which the event reports both as a field and, after a
    // newline, in the message. The newline is escaped in the log, so the event still takes one
    // line. The plain runtime_error below has no reason and is reported as UnexpectedError.
    const Source::Saves::SaveGameException full("no room", Source::Saves::SaveGameException::Reason::DiskFull);
    const std::runtime_error other("bad thing");
    // The cases share one manager and must stay in this order, as earlier reports affect later
    // ones: the landing report is held back on an immediate repeat, yet is logged again with false
    // after the completed tutorial.
    const Case cases[] = {
        {[&] { analytics->TriggerAirlineNameEnteredEvent(true); },
         {R"({"event":"AirLineNameEntered","args":{"AirLineNameStatus":true}})"}},
        {[&] { analytics->TriggerTutorialPlayedOnPromptEvent(false); },
         {R"({"event":"TutorialPlayedOnPrompt","args":{"TutorialPlayedOnPromptStatus":false}})"}},
        {[&] { analytics->TriggerTutorialTakeOffStepsCompletedEvent(true); },
         {R"({"event":"TutorialTakeOffStepsCompleted","args":{"TutorialTakeOffSStepsCompletedStatus":true}})"}},
        {[&] { analytics->TriggerTutorialFlyingStepsCompletedEvent(true); },
         {R"({"event":"TutorialFlyingStepsCompleted","args":{"TutorialFlyingStepsCompletedStatus":true}})"}},
        {[&] {
             // Sent twice but logged once: the repeat adds no line.
             analytics->TriggerTutorialLandingStepsCompletedEvent(true);
             analytics->TriggerTutorialLandingStepsCompletedEvent(true);
         },
         {R"({"event":"TutorialLandingStepsCompleted","args":{"TutorialLandingStepsCompletedStatus":true}})"}},
        {[&] { analytics->TriggerTutorialCompletedSuccessfulEvent(true); },
         {R"({"event":"TutorialCompletedSuccessful","args":{"TutorialCompletedSuccessfulStatus":true}})"}},
        {[&] { analytics->TriggerTutorialLandingStepsCompletedEvent(false); },
         {R"({"event":"TutorialLandingStepsCompleted","args":{"TutorialLandingStepsCompletedStatus":false}})"}},
        {[&] {
             // This event is not latched. Each call is logged with a count one higher than the
             // last, 1 and then 2.
             analytics->TriggerTutorialStartedOnDemand();
             analytics->TriggerTutorialStartedOnDemand();
         },
         {R"({"event":"TutorialStartedOnDemand","args":{"TutorialStartedOnDemandCount":1}})",
          R"({"event":"TutorialStartedOnDemand","args":{"TutorialStartedOnDemandCount":2}})"}},
        {[&] { analytics->TriggerProgressionDayEvent(4); },
         {R"({"event":"ProgressionDay","args":{"ProgressionDayNumber":4}})"}},
        {[&] { analytics->TriggerAircraftUnlockedEvent(*aircraft); },
         {R"({"event":"AircraftUnlocked","args":{"aircraftId":7}})"}},
        {[&] { analytics->TriggerCrateOpened(3); }, {R"({"event":"CrateOpened","args":{"crateId":3}})"}},
        {[&] { analytics->TriggerQuestCompleted(2); }, {R"({"event":"QuestCompleted","args":{"questId":2}})"}},
        {[&] { analytics->TriggerGameModeStarted("TransporterGameMode", *aircraft); },
         {R"({"event":"GameModeStarted","args":{"gameModeName":"TransporterGameMode","aircraft":"Orvo S2",)"
          R"("aircraftLevel":2,"isIap":"No"}})"}},
        {[&] { analytics->TriggerTransactionFailed("starter_pack", "PaymentDeclined"); },
         {R"({"event":"transactionFailed","args":{"productID":"starter_pack","platform":"Linux",)"
          R"("failureReason":"PaymentDeclined"}})"}},
        {[&] { analytics->TriggerSaveLoadFailure(full); },
         {R"({"event":"SaveLoadFailure","args":{"exceptionType":"Source::Saves::SaveGameException",)"
          R"("exceptionMessage":"no room\nReason: DiskFull","reason":"DiskFull"}})"}},
        {[&] { analytics->TriggerSaveLoadFailure(other); },
         {R"({"event":"SaveLoadFailure","args":{"exceptionType":"std::runtime_error",)"
          R"("exceptionMessage":"bad thing","reason":"UnexpectedError"}})"}},
        {[&] { analytics->TriggerPrivacyPolicyAcceptedEvent(); }, {R"({"event":"PrivacyPolicyAccepted"})"}},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.send();
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // Comparing straight after the call also requires the line to be in the file by the time
        // the call returns, so buffering events for later would fail here.
        EXPECT_EQ(Lines(run.folder / "analytics.jsonl"), expected);
    }
    EXPECT_EQ(run.settings->GetInt("TutorialOnDemand"), 2) << "the count lives in the save's settings";
}

// The device's advertising id names the player: the log says only whether it is a test device.
TEST(AttributionService, TheTestDeviceCheckNeverLogsTheAdvertisingId) {
    AnalyticsRun run;
    PlatformReset platform;
    // Captures from before the service exists, so the search at the end covers the messages of the
    // whole test.
    Tests::LogCapture logs;
    auto object = run.engine.Create("Attribution");
    auto service = object->AddComponent<Source::Analytics::AttributionService>();
    // Without an evaluator the check has to log an error and return, not use the empty reference.
    service->TestDeviceCheck();
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Test Device information not assigned"));

    service->testingDeviceEvaluator = Engine::Object::Create<Source::Analytics::TestingDeviceEvaluator>();
    service->testingDeviceEvaluator->androidTestDevicesIds = {"38400000-8cf0-11bd-b23e-10b96e40000d"};
    struct Case {
        const char* name;
        const char* platform;
        std::optional<std::string> id;
        bool throws;
        bool testDevice;
    };
    // The desktop case has the listed id and still expects false, so the list alone does not make
    // a test device. In the last case reading the id throws, which the check must absorb and
    // answer with false.
    const Case cases[] = {
        {"the desktop", "Linux", "38400000-8cf0-11bd-b23e-10b96e40000d", false, false},
        {"a listed phone", "Android", "38400000-8cf0-11bd-b23e-10b96e40000d", false, true},
        {"another phone", "Android", "cdda802e-fb9c-47ad-9866-0794d394c912", false, false},
        {"the id cannot be read", "Android", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::DevicePlatform::SetName(c.platform);
        Engine::AttributionService::SetAdvertisingIdForTests(c.id, c.throws);
        // Presets the opposite of the expected answer, so a check that leaves the flag untouched
        // fails.
        Engine::AttributionService::SetTestDevice(!c.testDevice);
        service->TestDeviceCheck();
        EXPECT_EQ(Engine::AttributionService::IsTestDevice(), c.testDevice);
    }
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Information, "This is a testing device"));
    // Searches at every level for just the first group of each id, which also catches an id that
    // was logged in shortened form.
    for (const Engine::LogRecord& record : logs.Records()) {
        EXPECT_EQ(record.message.find("38400000"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("cdda802e"), std::string::npos) << record.message;
    }
}
