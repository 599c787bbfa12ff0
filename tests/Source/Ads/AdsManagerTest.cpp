/*
 * Drives AdsManager through whole rewarded ads on a simulated AdService and checks which events
 * are raised, on which thread, and when the next ad is loaded. AdsRun starts the manager and waits
 * for its first ad; Watch sets the ending, makes a request and steps past the end of the ad. A
 * reward callback only queues, and a later frame grants the reward and raises the event of the
 * pending placement. The service is driven by static setters, which the tests call after AdsRun is
 * built. The last test scans source files instead.
 */
#include "Source/Ads/AdsManager.h"

#include "Engine/Core/Time.h"
#include "Engine/Device/AdService.h"
#include "Engine/Scene/Template.h"
#include "Source/AdsEvents.h"
#include "Source/Tools/ServiceInstance.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using Engine::AdService;
using Source::Ads::AdsManager;

namespace {

/// Every ad event raised, by name, with the thread it came on.
struct AdEvents {
    // Registers this object itself, so it cannot be copied, and the destructor must take out the
    // same four handlers before the object goes away.
    AdEvents() {
        Source::RefuelAircraftAdEvent::Register(*this, &AdEvents::Refuel);
        Source::DoubleRouteRewardAdEvent::Register(*this, &AdEvents::Double);
        Source::InstantCashRewardOnAdEvent::Register(*this, &AdEvents::Cash);
        Source::RefreshTaskAdEvent::Register(*this, &AdEvents::Task);
    }
    ~AdEvents() {
        Source::RefuelAircraftAdEvent::Unregister(*this, &AdEvents::Refuel);
        Source::DoubleRouteRewardAdEvent::Unregister(*this, &AdEvents::Double);
        Source::InstantCashRewardOnAdEvent::Unregister(*this, &AdEvents::Cash);
        Source::RefreshTaskAdEvent::Unregister(*this, &AdEvents::Task);
    }
    AdEvents(const AdEvents&) = delete;
    AdEvents& operator=(const AdEvents&) = delete;

    void Refuel(const Source::RefuelAircraftAdEvent&) { Note("Refuel"); }
    void Double(const Source::DoubleRouteRewardAdEvent&) { Note("DoubleRouteReward"); }
    void Cash(const Source::InstantCashRewardOnAdEvent&) { Note("InstantCash"); }
    void Task(const Source::RefreshTaskAdEvent& event) { Note("Task " + std::to_string(event.TaskIndex())); }
    // Writes both lists together, so an index means the same event in each.
    void Note(std::string name) {
        raised.push_back(std::move(name));
        onMainThread.push_back(std::this_thread::get_id() == main);
    }

    // Set from the constructing thread, so the object has to be built on the main thread for the
    // comparison to mean anything.
    std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> raised;
    std::vector<bool> onMainThread;
};

/// An ads manager on the stand-in, started and with its first ad loaded.
struct AdsRun {
    AdsRun() {
        auto settings = Engine::Object::Create<Source::Ads::AdsSettings>();
        settings->adUnitId = "unit";
        // The settings are assigned while the object is being built, so the manager has its ad
        // unit from the moment it is added.
        Engine::Instantiate(Engine::Template("Ads Manager", [settings](Engine::SceneObject& root) {
            root.AddComponent<AdsManager>()->settings = settings;
        }));
        engine.StepFrames(2);
        EXPECT_TRUE(Manager().AdsInitialised());
        // 66 frames, enough for the first load to finish.
        StepSeconds(1.1);
        EXPECT_TRUE(Manager().RewardedAdLoaded());
    }

    AdsManager& Manager() const {
        // The service is registered under its interface. The cast to a reference throws if another
        // implementation is registered, rather than giving null.
        return dynamic_cast<AdsManager&>(*Source::Tools::ServiceInstance<Source::IAdsManager>::Get());
    }
    // Counts 60 frames to the second. Rounding matters: 2.05 * 60 may come out just below 123, and
    // a plain cast would lose a frame.
    void StepSeconds(double seconds) { engine.StepFrames(static_cast<int>(std::lround(seconds * 60))); }
    /// Shows the loaded ad for `request`, ending as `ending`, and waits until it is over and paid.
    void Watch(const std::function<void()>& request, AdService::Ending ending = AdService::Ending::Completes) {
        // Must come before the request, since the ending applies to the next ad shown.
        AdService::SetNextEnding(ending);
        request();
        StepSeconds(2.05);
    }
    std::size_t Loads() const {
        // Searching backwards from position 0 can match only at the start, so this counts the
        // calls that begin with "Load ".
        return std::count_if(AdService::Calls().begin(), AdService::Calls().end(),
                             [](const std::string& call) { return call.rfind("Load ", 0) == 0; });
    }

    // Built before the engine and destroyed after it, so the log covers the engine's whole life.
    // Both members exist before the constructor body runs.
    Tests::LogCapture log;
    Tests::HeadlessEngine engine;
};

} // namespace

// A failed load waits 2, 4, ... 64 s and tries again; a pause of the game (time scale 0) does not hold it.
TEST(AdsManager, FailedLoadsBackOffInRealTimeAndASuccessResetsTheSeries) {
    AdsRun run;
    // Set only now, so the first ad has already loaded. Skipping that ad uses it up, and the load
    // that follows is the first failure.
    AdService::SetLoadsFail(true);
    AdService::SetLoadSeconds(0);
    Engine::Time::SetTimeScale(0);
    run.Watch([&] { run.Manager().RefuelForAds(); }, AdService::Ending::Skipped);
    std::vector<long> delays;
    for (int failure = 1; failure <= 7; ++failure) {
        // Steps until the next failure is counted. The waits before the seventh add up to 2 + 4 +
        // 8 + 16 + 32 + 64 = 126 s, so the limit of 400 s is reached only if the retries stop
        // coming.
        while (run.Manager().RetryAttempt() < failure && Engine::Time::RealTime() < 400) {
            run.engine.StepFrames(1);
        }
        ASSERT_TRUE(run.Manager().SecondsUntilRetry());
        delays.push_back(std::lround(*run.Manager().SecondsUntilRetry()));
    }
    // Failure n waits 2 to the power n seconds, capped at 64: the seventh would be 128.
    EXPECT_EQ(delays, (std::vector<long>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_TRUE(run.log.Contains(Engine::LogLevel::Warning, "Rewarded ad failed to load:\n"));

    AdService::SetLoadsFail(false);
    // Outlasts the 64 s wait that is still running, so the retry happens and now succeeds.
    run.StepSeconds(65);
    EXPECT_EQ(run.Manager().RetryAttempt(), 0);
    EXPECT_TRUE(run.Manager().RewardedAdLoaded());
    EXPECT_FALSE(run.Manager().SecondsUntilRetry());
    AdService::SetLoadsFail(true);
    run.Watch([&] { run.Manager().RefuelForAds(); }, AdService::Ending::Skipped);
    run.engine.StepFrames(2);
    EXPECT_EQ(run.Manager().RetryAttempt(), 1);
    EXPECT_EQ(std::lround(*run.Manager().SecondsUntilRetry()), 2) << "the series starts again";
    // The time scale is static state, so it is set back to normal for whatever runs next.
    Engine::Time::SetTimeScale(1);
}

// Each request replaces the pending one and a request that found no ad is forgotten: a later ad pays only what it
// was shown for.
TEST(AdsManager, AnAdPaysOnlyThePlacementItWasShownFor) {
    AdsRun run;
    AdEvents events;
    run.Watch([&] { run.Manager().ShowDoubleRouteRewardAd(); });
    EXPECT_EQ(events.raised, std::vector<std::string>{"DoubleRouteReward"});

    // The next ad is still loading: the refuel request shows nothing and is forgotten.
    events.raised.clear();
    ASSERT_FALSE(run.Manager().RewardedAdLoaded());
    run.Manager().RefuelForAds();
    // Cleared within the request itself: no frame has run since.
    EXPECT_EQ(run.Manager().PendingPlacement(), AdsManager::Placement::None);
    run.StepSeconds(1.2);
    ASSERT_TRUE(run.Manager().RewardedAdLoaded());
    run.Watch([&] { run.Manager().ShowDoubleRouteRewardAd(); });
    EXPECT_EQ(events.raised, std::vector<std::string>{"DoubleRouteReward"}) << "the refuel is not paid";

    // A skipped ad and one that cannot be shown pay nothing, and the next request pays its own.
    events.raised.clear();
    run.StepSeconds(1.2);
    run.Watch([&] { run.Manager().RefuelForAds(); }, AdService::Ending::Skipped);
    run.StepSeconds(1.2);
    run.Watch([&] { run.Manager().ShuffleSingleTask(2); }, AdService::Ending::FailsToShow);
    EXPECT_TRUE(events.raised.empty());
    // The failed request stored task 2. The next one stores 1 over it, so "Task 1" below shows
    // that nothing of the old request was paid. Once paid, the index goes back to -1.
    run.StepSeconds(1.2);
    run.Watch([&] { run.Manager().ShuffleSingleTask(1); });
    EXPECT_EQ(events.raised, std::vector<std::string>{"Task 1"});
    EXPECT_EQ(run.Manager().ShuffleTaskIndex(), -1);
}

// An ad that was skipped or could not be shown is used up: the manager loads the next one at once.
TEST(AdsManager, AfterASkippedOrFailedAdTheNextOneIsPreloaded) {
    for (const AdService::Ending ending : {AdService::Ending::Skipped, AdService::Ending::FailsToShow}) {
        SCOPED_TRACE(ending == AdService::Ending::Skipped ? "skipped" : "fails to show");
        AdsRun run;
        // Counted after the first load, so the difference below is what this one ad caused.
        const std::size_t loads = run.Loads();
        run.Watch([&] { run.Manager().ShowInstantCashAd(); }, ending);
        EXPECT_EQ(run.Loads(), loads + 1);
        run.StepSeconds(1.2);
        EXPECT_TRUE(run.Manager().RewardedAdLoaded());
        EXPECT_TRUE(AdService::IsReady("unit"));
    }
}

TEST(AdsManager, TwoRewardsInOneFrameAreGrantedOnTwoFramesTheSecondRaisingNothing) {
    AdsRun run;
    AdEvents events;
    AdService::SetNextEnding(AdService::Ending::Skipped); // the stand-in pays nothing itself
    run.Manager().ShowInstantCashAd();
    run.engine.StepFrames(2);
    // Calls the manager's own callback by hand while the ad is up, twice before a frame runs, so
    // two rewards wait in the queue together.
    const auto& reward = AdService::CurrentCallbacks().receivedReward;
    reward("unit");
    reward("unit");
    EXPECT_TRUE(events.raised.empty()) << "the callback only queues";
    // One queued reward is granted per frame. The first uses up the pending placement, so the
    // second finds none and raises no event, though it is still logged as completed.
    run.engine.StepFrames(1);
    EXPECT_EQ(events.raised, std::vector<std::string>{"InstantCash"});
    run.engine.StepFrames(1);
    EXPECT_EQ(events.raised, std::vector<std::string>{"InstantCash"});
    const auto info = run.log.Messages(Engine::LogLevel::Information);
    EXPECT_EQ(std::count(info.begin(), info.end(), "Rewarded Ad Completed"), 2) << "both were granted";
}

TEST(AdsManager, ARewardFromAWorkerThreadIsGrantedOnTheMainThread) {
    AdsRun run;
    AdEvents events;
    // The callback then arrives off the main thread. One event marked as on the main thread shows
    // that the queue carried the reward across.
    AdService::SetRewardOnWorkerThread(true);
    run.Watch([&] { run.Manager().RefuelForAds(); });
    EXPECT_EQ(events.raised, std::vector<std::string>{"Refuel"});
    EXPECT_EQ(events.onMainThread, std::vector<bool>{true});
}

TEST(AdsManager, TheAirlineRenameNeedsNoAd) {
    AdsRun run;
    struct Renamed {
        void On(const Source::ChangeAirlineNameAdEvent&) { ++count; }
        int count = 0;
    } renamed;
    Source::ChangeAirlineNameAdEvent::Register(renamed, &Renamed::On);
    // The size of the call list before the request; if it is unchanged afterwards, the service was
    // not asked for anything.
    const auto calls = AdService::Calls().size();
    run.Manager().ChangeAirlineNameForAds();
    Source::ChangeAirlineNameAdEvent::Unregister(renamed, &Renamed::On);
    EXPECT_EQ(renamed.count, 1) << "inside the call";
    EXPECT_EQ(AdService::Calls().size(), calls);
}

// The SDK key and the ad unit are settings of Content/Data/Services/Ads.json, never in the code.
TEST(AdsManager, NoAdKeyOrAdUnitIsWrittenInTheSource) {
    // Goes up from the tests folder to the project root. The path must not end in a slash, or
    // parent_path would only drop the slash and stay in the tests folder.
    const std::filesystem::path root = std::filesystem::path(SKY_TESTS_DIR).parent_path();
    // An SDK key is 86 letters and digits, an ad unit 16 hexadecimal digits, each a quoted literal.
    const auto isKey = [](std::string_view literal) {
        if (literal == "0123456789ABCDEF" || literal == "0123456789abcdef") {
            return false; // a table of the hexadecimal digits
        }
        // Takes a plain function pointer, which the lambdas below can become because they capture
        // nothing. Both uses compare the length first, so characters are tested only in literals
        // of 86 or 16.
        const auto all = [&](int (*test)(int)) {
            return std::all_of(literal.begin(), literal.end(), [test](char c) { return test(c) != 0; });
        };
        return (literal.size() == 86 && all([](int c) { return std::isalnum(c); })) ||
               (literal.size() == 16 && all([](int c) { return std::isxdigit(c); }));
    };
    std::vector<std::string> found;
    for (const char* folder : {"Source", "Engine", "Ovreline", "Content", "App"}) {
        // The iterator throws if one of these folders does not exist, so a renamed folder fails
        // the test instead of being passed over.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") {
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            // Takes the quotes in pairs, first with second, third with fourth. The search goes on
            // behind the closing quote, so the text between two literals is not tested, and a last
            // quote without a partner ends the file's scan.
            for (std::size_t open = source.find('"'); open != std::string::npos;) {
                const std::size_t close = source.find('"', open + 1);
                if (close == std::string::npos) {
                    break;
                }
                if (isKey(std::string_view(source).substr(open + 1, close - open - 1))) {
                    found.push_back(entry.path().string());
                    // One hit is enough to report the file, so its name is listed once.
                    break;
                }
                open = source.find('"', close + 1);
            }
        }
    }
    std::string named;
    for (const std::string& file : found) {
        named += file + " ";
    }
    EXPECT_TRUE(found.empty()) << named;
}
