/*
 * Drives the local replacements for the ad, notification, review and attribution services frame by
 * frame and checks what they call back, log and write. The usual path is to set an outcome through
 * a static setter, make a request, step the engine and then read a journal, a status or a file of
 * the temporary data folder. Answers arrive during later frames, so a check made right after a
 * request sees the state before the answer. Times in seconds are turned into frame counts at about
 * 60 frames a second, with a few frames to spare.
 */
#include "Engine/Device/StandIns.h"

#include "Engine/Device/AdService.h"
#include "Engine/Device/AttributionService.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Device/NotificationService.h"
#include "Engine/Device/ReviewService.h"
#include "Engine/Ui/UiPath.h"
#include "tests/Support/FileSystemHooksReset.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
using namespace std::chrono_literals;

namespace {

/// What the ad service called back, in order, with the thread each came on.
struct AdJournal {
    std::vector<std::string> calls;
    // Grows together with calls, one entry for each. The first ad test empties calls alone between
    // its cases, so there this list can be judged only as a whole and not by index.
    std::vector<bool> onMainThread;

    // Call this on the main thread, because the calling thread is the one later calls are compared
    // with. The handlers keep a pointer to this journal, so it must neither move nor go away while
    // the service may still call them.
    AdService::Callbacks Callbacks() {
        const std::thread::id main = std::this_thread::get_id();
        auto note = [this, main](std::string what) {
            calls.push_back(std::move(what));
            onMainThread.push_back(std::this_thread::get_id() == main);
        };
        AdService::Callbacks callbacks;
        callbacks.loaded = [note](const std::string&) { note("loaded"); };
        callbacks.loadFailed = [note](const std::string&, const std::string&) { note("load failed"); };
        callbacks.displayed = [note](const std::string&) { note("displayed"); };
        callbacks.displayFailed = [note](const std::string&, const std::string&) { note("display failed"); };
        callbacks.hidden = [note](const std::string&) { note("hidden"); };
        callbacks.receivedReward = [note](const std::string&) { note("reward"); };
        callbacks.revenuePaid = [note](const std::string&, double revenue, const std::string& network,
                                       const std::string& placement) {
            // std::to_string(0.01) gives "0.010000", and its first four characters make the "0.01"
            // that the expected lists contain.
            note("revenue " + std::to_string(revenue).substr(0, 4) + " " + network + " " + placement);
        };
        return callbacks;
    }
};

// A file that cannot be opened yields an empty text, which then fails in the comparison or the
// JSON parser that receives it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works from a destructor so that the real clock returns even when an ASSERT leaves the test
// early.
struct ClockReset {
    ~ClockReset() { Clock::ResetForTests(); }
};

} // namespace

TEST(AdService, AnAdLoadsInASecondPlaysItsCardForTwoAndEndsAsSet) {
    Tests::TempDataFolder folder;
    Tests::HeadlessEngine engine;
    AdJournal journal;
    bool initialised = false;
    AdService::Initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised) << "on the next frame, not inside the call";
    engine.StepFrames(2);
    EXPECT_TRUE(initialised);
    AdService::SetCallbacks(journal.Callbacks());

    struct Case {
        const char* name;
        AdService::Ending ending;
        std::vector<std::string> calls;
    };
    // The order is part of the expectation: the reward and the revenue come between showing and
    // hiding. A skipped ad earns neither, and an ad that fails to show is not reported as hidden.
    const Case cases[] = {
        {"completes",
         AdService::Ending::Completes,
         {"loaded", "displayed", "reward", "revenue 0.01 Local Refuel", "hidden"}},
        {"skipped", AdService::Ending::Skipped, {"loaded", "displayed", "hidden"}},
        {"fails to show", AdService::Ending::FailsToShow, {"loaded", "display failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.calls.clear();
        AdService::SetNextEnding(c.ending);
        AdService::Load("unit");
        // 58 frames are just under the second a load takes; the four further frames below bring it
        // to 62, just over.
        engine.StepFrames(58);
        EXPECT_FALSE(AdService::IsReady("unit")) << "not before a second";
        engine.StepFrames(4);
        ASSERT_TRUE(AdService::IsReady("unit"));
        AdService::Show("unit", "Refuel");
        // Showing consumes the loaded ad whatever its ending, so each case has to load again.
        EXPECT_FALSE(AdService::IsReady("unit")) << "used up";
        engine.StepFrames(2);
        auto card = UiPath::Find("AdStandIn/Card");
        if (c.ending == AdService::Ending::FailsToShow) {
            EXPECT_FALSE(card);
        } else {
            ASSERT_TRUE(card);
            EXPECT_EQ(UiPath::Text(*card), "Rewarded ad: Refuel");
            EXPECT_TRUE(AdService::IsPlaying());
        }
        // With the two frames stepped before, 127 frames have passed since Show, enough for the
        // two seconds or 120 frames of the card.
        engine.StepFrames(125);
        EXPECT_FALSE(UiPath::Find("AdStandIn/Card")) << "the card goes with the ad";
        EXPECT_EQ(journal.calls, c.calls);
    }
    // The list was not emptied between the cases, so this covers the callbacks of all three
    // endings.
    EXPECT_EQ(std::count(journal.onMainThread.begin(), journal.onMainThread.end(), false), 0);

    // Loads that fail answer so after their second; a show without a ready ad fails to display.
    journal.calls.clear();
    AdService::SetLoadsFail(true);
    AdService::Load("unit");
    engine.StepFrames(62);
    // The failed load left no ad, so Show answers through the display failure callback and does
    // not throw.
    AdService::Show("unit", "Refuel");
    engine.StepFrames(2);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"load failed", "display failed"}));
}

TEST(AdService, TheRewardCanComeFromAWorkerThread) {
    Tests::TempDataFolder folder;
    Tests::HeadlessEngine engine;
    AdJournal journal;
    AdService::SetCallbacks(journal.Callbacks());
    AdService::SetRewardOnWorkerThread(true);
    // No load time makes the ad ready within two frames, and half a second of watching is 30
    // frames, so the 40 stepped below see it to its end.
    AdService::SetLoadSeconds(0);
    AdService::SetWatchSeconds(0.5f);
    AdService::Load("unit");
    engine.StepFrames(2);
    AdService::Show("unit", "Crate");
    engine.StepFrames(40);
    // An ASSERT, because the next line reads the third entry and must not run on a shorter list.
    ASSERT_EQ(journal.calls.size(), 5u);
    EXPECT_EQ(journal.calls[2], "reward");
    // Only the reward changes thread; the revenue and hidden callbacks after it are back on the
    // main one.
    EXPECT_EQ(journal.onMainThread, (std::vector<bool>{true, true, false, true, true}));
}

TEST(NotificationService, APermissionIsPendingForThirtyFramesAndANotificationIsDeliveredOnceItsTimeHasCome) {
    Tests::TempDataFolder folder;
    // Declared before the engine and so destroyed after it: the engine still shuts down under the
    // test clock.
    ClockReset reset;
    Tests::FileSystemHooksReset hooks;
    // With no offset from UTC the local times in the log and the file equal the times given here
    // on any machine.
    Clock::SetUtcOffsetForTests(0s);
    Clock::SetNowForTests(std::chrono::system_clock::from_time_t(1768208400)); // 2026-01-12 09:00 UTC
    // Held in an optional so that the test can end the engine itself and then look at what the
    // shutdown wrote.
    std::optional<Tests::HeadlessEngine> running(std::in_place);
    Tests::HeadlessEngine& engine = *running;
    Tests::LogCapture logs;
    int writes = 0;
    // An atomic write finishes with a rename onto its target, so counting those renames counts
    // finished writes. The hook returns 0 throughout and fails nothing.
    FileSystem::SetFaultHook([&](FileCall call, const std::filesystem::path&, const std::filesystem::path& to) {
        writes += call == FileCall::Rename && to.filename() == "notifications.json" ? 1 : 0;
        return 0;
    });

    NotificationService::SetPermissionAnswer(NotificationPermission::Denied);
    auto request = NotificationService::RequestPermission();
    // One frame short of the waiting time the request is still pending; the next single frame
    // brings the answer.
    engine.StepFrames(NotificationService::PendingFrames - 1);
    EXPECT_EQ(request->Status(), NotificationPermission::RequestPending);
    engine.StepFrames(1);
    EXPECT_EQ(request->Status(), NotificationPermission::Denied);

    EXPECT_EQ(NotificationService::Status(1), NotificationStatus::Unavailable);
    Notification reminder{"Come back", "Your fleet waits", "icon_large", true, Clock::Now() + 24h};
    NotificationService::Send(reminder, "reminders", 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Information, "notification 1 'Come back' scheduled for 2026-01-13 09:00"));
    // Sent with the same id 1, this replaces both the title and the time: 72 hours after 12
    // January 09:00 is the 15 January 09:00 found in the file below, not the 13th of the first
    // reminder.
    NotificationService::Send(Notification{"Later", "", "icon_large", true, Clock::Now() + 72h}, "reminders", 1);
    EXPECT_EQ(NotificationService::Table().at(1).notification.title, "Later") << "one id, the later wins";
    EXPECT_EQ(NotificationService::Status(1), NotificationStatus::Scheduled);

    // A frame's changes are written once, at its end.
    EXPECT_EQ(writes, 0);
    // Two notifications were sent since the last frame, yet this one frame produces a single write
    // holding the final state.
    engine.StepFrames(1);
    EXPECT_EQ(writes, 1);
    const auto written = nlohmann::json::parse(ReadFile(folder / "notifications.json"));
    ASSERT_EQ(written["notifications"].size(), 1u);
    EXPECT_EQ(written["notifications"][0]["fireTime"], "2026-01-15 09:00");
    EXPECT_EQ(written["notifications"][0]["channel"], "reminders");

    // Moves the clock to the time of the replacing notification; the frame that follows marks it
    // delivered and writes the file a second time.
    Clock::AdvanceForTests(72h);
    engine.StepFrames(1);
    EXPECT_EQ(NotificationService::Status(1), NotificationStatus::Delivered);
    EXPECT_NE(ReadFile(folder / "notifications.json").find("Delivered"), std::string::npos);
    engine.StepFrames(1);
    EXPECT_EQ(writes, 2) << "a frame that changed nothing writes nothing";
    // Cancelling removes delivered notifications as well, and the status changes at once, without
    // waiting for a frame.
    NotificationService::CancelAll();
    EXPECT_EQ(NotificationService::Status(1), NotificationStatus::Unavailable);
    // The last frame's changes are written as the engine ends.
    running.reset();
    // The file stays and holds an empty list; it is not deleted when nothing is left.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(folder / "notifications.json"))["notifications"].size(), 0u);
}

TEST(ReviewService, TheInformationAnswersOnTheNextFrameWithTheSetOutcome) {
    Tests::HeadlessEngine engine;
    std::vector<std::string> answers;
    const auto ask = [&] {
        ReviewService::RequestReviewInfo([&](const std::string& error) { answers.push_back(error); });
        // In the second round the answer of the first is already in the list, which is why a size
        // of one is accepted too.
        EXPECT_TRUE(answers.empty() || answers.size() == 1) << "not inside the call";
        engine.StepFrames(2);
    };
    ask();
    ReviewService::SetError("no service");
    ask();
    EXPECT_EQ(answers, (std::vector<std::string>{"", "no service"}));
    // Launching is possible with an empty callback, and the call is still recorded after the two
    // requests.
    ReviewService::LaunchReviewFlow({});
    EXPECT_EQ(ReviewService::Calls(),
              (std::vector<std::string>{"RequestReviewInfo", "RequestReviewInfo", "LaunchReviewFlow"}));
}

TEST(AttributionService, EveryRecordIsOneJsonLineOfTheDataFolder) {
    Tests::TempDataFolder folder;
    Tests::HeadlessEngine engine;
    AttributionService::SendEvent("PrivacyPolicyAccepted");
    AttributionService::SendEvent("ProgressionDay", {{"ProgressionDayNumber", 2}});
    AttributionService::RecordAdRevenue("Local", "USD", 0.01, "unit", "Local", "Refuel");
    // The lines are compared as text, so the order of the keys and the spelling of numbers count
    // as well. An event without arguments has no "args" key at all.
    std::istringstream lines(ReadFile(folder / "analytics.jsonl"));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) {
        read.push_back(line);
    }
    const std::vector<std::string> expected{
        R"({"event":"PrivacyPolicyAccepted"})",
        R"({"event":"ProgressionDay","args":{"ProgressionDayNumber":2}})",
        R"({"adRevenue":{"platform":"Local","currency":"USD","revenue":0.01,"adUnit":"unit","network":"Local","placement":"Refuel"}})",
    };
    EXPECT_EQ(read, expected);
    EXPECT_EQ(AttributionService::Records().size(), 3u);

    EXPECT_FALSE(AttributionService::AdvertisingId()) << "none on the desktop";
    // With true as its second argument the service throws when asked for the id, a different
    // outcome from having none.
    AttributionService::SetAdvertisingIdForTests(std::nullopt, true);
    EXPECT_THROW(AttributionService::AdvertisingId(), std::exception);
}

TEST(StandIns, AFileSetsTheOutcomesOfARunAndTheConsoleActionsChangeThem) {
    Tests::TempDataFolder folder;
    Tests::HeadlessEngine engine;
    Tests::LogCapture logs;
    // Mixes two usable settings with a value of the wrong type and an unknown key. Load still
    // returns true and applies the usable ones; the other two are logged as one error each.
    std::ofstream(folder / "standins.json")
        << R"({"adLoadsFail": true, "notifications": "NoAnswer", "adWatchSeconds": "long", "colour": "red"})";
    EXPECT_TRUE(StandIns::Load(folder / "standins.json"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "unknown key \"colour\""));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "\"adWatchSeconds\" has a value it cannot take"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);

    AdJournal journal;
    AdService::SetCallbacks(journal.Callbacks());
    AdService::Load("unit");
    engine.StepFrames(62);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"load failed"});
    auto permission = NotificationService::RequestPermission();
    engine.StepFrames(NotificationService::PendingFrames);
    // A request that gets no answer ends as NotRequested, not as Denied.
    EXPECT_EQ(permission->Status(), NotificationPermission::NotRequested);

    // Runs a console action by its name. An unknown name gives false, so the ASSERTs below also
    // notice an action that was renamed or removed.
    const auto run = [](const std::string& name) {
        for (auto& action : StandIns::Actions()) {
            if (action.name == name) {
                action.run();
                return true;
            }
        }
        return false;
    };
    // Undoes the adLoadsFail setting that came from the file; without it the next load would fail
    // again.
    ASSERT_TRUE(run("AdLoadsSucceed"));
    ASSERT_TRUE(run("AdNextSkipped"));
    AdService::Load("unit");
    engine.StepFrames(62);
    AdService::Show("unit", "InstantCash");
    // The ad is over within these frames because the refused "adWatchSeconds" left the watching
    // time as it was. No reward is expected, since the ad was set to be skipped.
    engine.StepFrames(125);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"load failed", "loaded", "displayed", "hidden"}));

    ASSERT_TRUE(run("NotificationsAllow"));
    // A new request is made, as the earlier one already has its final status.
    permission = NotificationService::RequestPermission();
    engine.StepFrames(NotificationService::PendingFrames);
    EXPECT_EQ(permission->Status(), NotificationPermission::Allowed);

    std::ofstream(folder / "broken.json") << "{not json";
    // A file that is there but cannot be parsed is a failure, unlike the missing one below, which
    // counts as loaded.
    EXPECT_FALSE(StandIns::Load(folder / "broken.json"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "broken.json: not a JSON object"));
    EXPECT_TRUE(StandIns::Load(folder / "missing.json")) << "no file: the defaults";
}
