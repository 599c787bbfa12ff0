/*
 * Drives the static level manager frame by frame on a headless engine and checks the order of
 * events, the scenes loaded at each of them, refused requests, throwing subscribers and the
 * minimum loading time. Engine callbacks, level events and destroyed marker objects all write to
 * the fixture's one log, so a single comparison covers how they interleave. Start creates the
 * engine and clears the log, RecordLevelEvents adds the level subscribers, and FramesUntilLoaded
 * steps until the load ends. Tests that loop over a table call TearDown after each case, because
 * engine and subscribers would otherwise carry over.
 */
#include "Ovreline/Core/LevelManager.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Core = Ovreline::Core;
using Engine::LogLevel;
using Engine::SceneManager;

namespace {

/// Writes "<scene> object destroyed" when its scene's objects go.
struct DestructionMarker : Engine::Component {
    // Dereferenced without a check on destruction, so the scene builder must set it right after
    // adding the component.
    std::vector<std::string>* log = nullptr;
    std::string sceneName;
    void OnDestroyed() override { log->push_back(sceneName + " object destroyed"); }
};

// Gives the names in the scene manager's order, such as "[LevelA, Loading]", or "[]" when nothing
// is loaded. The expected logs depend on that order.
std::string LoadedScenes() {
    std::string names;
    for (const auto& scene : SceneManager::GetLoadedScenes()) {
        names += (names.empty() ? "" : ", ") + scene->GetName();
    }
    return "[" + names + "]";
}

std::string ActiveName() {
    auto active = Core::LevelManager::ActiveScene();
    return active ? active->GetName() : "none";
}

} // namespace

/// Three registered scenes, LevelA, LevelB and Loading, each with one marked object; a fresh engine per test.
/// The level manager's subscribers and loading scene are static: every test leaves them as it found them.
class LevelManager : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LevelA", "LevelB", "Loading"}) {
            // Registered anew for every test because the builder captures the fixture and writes
            // to its log. The name is captured as a pointer, which stays valid as it points to a
            // string literal.
            SceneManager::Register(name, std::string("Scenes/") + name + ".scene", [this, name](Engine::Scene&) {
                auto marker =
                    Engine::SceneObject::Create(std::string(name) + " root")->AddComponent<DestructionMarker>();
                marker->log = &log;
                marker->sceneName = name;
            });
        }
    }
    void TearDown() override {
        // Must come first: markers that go with the engine still write to the log. The log is
        // declared after the engine and would be destroyed before it if this were left to the
        // destructor. Resetting an empty optional does nothing, so a test may call TearDown itself
        // and the framework may call it again.
        engine.reset();
        Core::LevelManager::BeforeLevelLoad.Clear();
        Core::LevelManager::OnLevelLoaded.Clear();
        Core::LevelManager::OnLevelUnloaded.Clear();
        Core::LevelManager::BeforeLevelUnload.Clear();
        Core::LevelManager::SetLoadingScene("");
        Ovreline::Tools::LevelLoadProgress::Clear();
    }

    void Start(const std::string& startScene, const std::string& loadingScene = "") {
        engine.emplace(startScene);
        Core::LevelManager::SetLoadingScene(loadingScene);
        // Subscribed only once the engine runs, so the loading of the start scene is not recorded;
        // the clear below drops whatever else got into the log.
        SceneManager::SceneLoaded().Add([this](const Engine::Ref<Engine::Scene>& scene, Engine::LoadMode) {
            log.push_back("engine loaded " + scene->GetName() + " into " + LoadedScenes());
        });
        SceneManager::SceneUnloaded().Add(
            [this](const Engine::Ref<Engine::Scene>& scene) { log.push_back("engine unloaded " + scene->GetName()); });
        log.clear();
    }

    /// Records the four level events with what a subscriber can see at that moment.
    void RecordLevelEvents() {
        Core::LevelManager::BeforeLevelUnload.Add([this](Engine::Scene& scene) {
            auto root = scene.FindRoot(scene.GetName() + " root");
            // "(alive)" needs both the root object and a loaded scene, which proves that
            // subscribers are called while they can still use the old scene's objects.
            log.push_back("BeforeLevelUnload " + scene.GetName() + (root && scene.IsLoaded() ? " (alive)" : " (gone)"));
        });
        Core::LevelManager::OnLevelUnloaded.Add(
            [this](const std::string& name) { log.push_back("OnLevelUnloaded " + name); });
        Core::LevelManager::BeforeLevelLoad.Add(
            [this](const std::string& name) { log.push_back("BeforeLevelLoad " + name + " over " + LoadedScenes()); });
        Core::LevelManager::OnLevelLoaded.Add([this](Engine::Scene& scene) {
            log.push_back("OnLevelLoaded " + scene.GetName() + ", active " + ActiveName() + ", " + LoadedScenes());
        });
    }

    /// Steps until the load ends; the number of frames it took, or none within `limit`.
    std::optional<int> FramesUntilLoaded(int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine->StepFrames(1);
            if (!Core::LevelManager::IsLoading()) {
                return frame;
            }
        }
        return std::nullopt;
    }

    std::optional<Tests::HeadlessEngine> engine;
    std::vector<std::string> log;
};

namespace {

/// What the recorders see of a change from `from` to `to` through the loading scene, in order.
std::vector<std::string> ThroughLoadingScene(const std::string& from, const std::string& to) {
    // The loading scene comes in before the old level goes, and leaves only after the target is
    // in, so some scene is loaded at every step. The target's load begins with the old level fully
    // gone, which is why this also holds when both names are the same.
    return {
        "engine loaded Loading into [" + from + ", Loading]",
        "BeforeLevelUnload " + from + " (alive)",
        from + " object destroyed",
        "engine unloaded " + from,
        "OnLevelUnloaded " + from,
        "BeforeLevelLoad " + to + " over [Loading]",
        "engine loaded " + to + " into [Loading, " + to + "]",
        "Loading object destroyed",
        "engine unloaded Loading",
        "OnLevelLoaded " + to + ", active " + to + ", [" + to + "]",
    };
}

// The level name is taken by value: the coroutine is suspended for a frame, and a reference to the
// caller's temporary string would dangle by the time it resumes.
Engine::Routine RequestNextFrame(std::string level, float minimumLoadingTime) {
    co_await Engine::WaitForNextFrame{};
    // Handing over this callback is what makes the load's progress reach the subscribers of
    // yourActions.
    Core::LevelManager::LoadLevelAsync(level, Ovreline::Tools::LevelLoadProgress::OnProgress, minimumLoadingTime);
}

} // namespace

TEST_F(LevelManager, SceneChangeGoesThroughTheLoadingScene) {
    Start("LevelA", "Loading");
    RecordLevelEvents();
    std::vector<float> progress;
    Ovreline::Tools::LevelLoadProgress::yourActions.Add([&](float t) { progress.push_back(t); });
    double loadBegan = -1;
    double loaded = -1;
    // The time is measured from this event to OnLevelLoaded, so it leaves out bringing in the
    // loading scene and unloading the old level.
    Core::LevelManager::BeforeLevelLoad.Add([&](const std::string&) { loadBegan = Engine::Time::UnscaledTime(); });
    Core::LevelManager::OnLevelLoaded.Add([&](Engine::Scene&) { loaded = Engine::Time::UnscaledTime(); });

    // Asked for by a routine of LevelA's own scene host, which dies with LevelA long before the load ends.
    Ovreline::Tools::RoutineJobs::StartJob(RequestNextFrame("LevelB", 0.5f), false);
    // The routine waits a frame before it asks for the level, so the load is under way only after
    // these steps.
    engine->StepFrames(2);
    ASSERT_TRUE(Core::LevelManager::IsLoading());
    ASSERT_TRUE(FramesUntilLoaded());

    EXPECT_EQ(log, ThroughLoadingScene("LevelA", "LevelB"));
    // The small tolerance absorbs rounding in the summed frame times; the upper bound of 0.6 s
    // allows a few frames of overhead.
    EXPECT_GE(loaded - loadBegan, 0.5 - 1e-6) << "the minimum loading time";
    EXPECT_LT(loaded - loadBegan, 0.6);
    // 0.5 s at 60 frames a second is 30 frames with a report in each. The first should be near
    // 1/30, about 0.033, hence the bounds of 0 and 0.1 below.
    ASSERT_GE(progress.size(), 30u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0);
    EXPECT_LT(progress.front(), 0.1f);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(std::all_of(progress.begin(), progress.end(), [](float t) { return t >= 0 && t <= 1; }));
}

// With LevelA as both old and new level, the log must show the old copy destroyed and unloaded
// before the new one loads.
TEST_F(LevelManager, ReloadingTheActiveSceneUnloadsItAndLoadsItAgain) {
    Start("LevelA", "Loading");
    RecordLevelEvents();
    EXPECT_TRUE(Core::LevelManager::ReloadActiveScene());
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(log, ThroughLoadingScene("LevelA", "LevelA"));
}

TEST_F(LevelManager, SecondRequestDuringALoadIsRefusedNotQueued) {
    Start("LevelA", "Loading");
    Tests::LogCapture capture;
    EXPECT_TRUE(Core::LevelManager::LoadLevelAsync("LevelB", nullptr, 0));
    EXPECT_FALSE(Core::LevelManager::LoadLevelAsync("LevelA", nullptr, 0));
    // Moves the load some frames on, so that a request is refused in a later stage too, and not
    // just in the frame in which the first was accepted.
    engine->StepFrames(3);
    EXPECT_FALSE(Core::LevelManager::LoadLevelAsync("Loading", nullptr, 0));
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Attempting to load level LevelA while another is currently being loaded. Aborting this.",
                  "Attempting to load level Loading while another is currently being loaded. Aborting this.",
              }));
    ASSERT_TRUE(FramesUntilLoaded());
    // Extra frames in which a queued request would start and replace LevelB.
    engine->StepFrames(10);
    EXPECT_EQ(LoadedScenes(), "[LevelB]");

    EXPECT_TRUE(Core::LevelManager::LoadLevelAsync("LevelA", nullptr, 0)) << "accepted once the load ended";
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(LoadedScenes(), "[LevelA]");
}

namespace {

// One way to end up without the detour through a loading scene: either none is set, or it is
// already the scene being left.
struct DirectCase {
    const char* name;
    const char* startScene;
    const char* loadingScene;
};

const DirectCase DirectCases[] = {
    {"no loading scene configured", "LevelA", ""},
    {"started inside the loading scene", "Loading", "Loading"},
};

} // namespace

TEST_F(LevelManager, DirectLoadReplacesTheSceneWithoutUnloadEvents) {
    for (const auto& direct : DirectCases) {
        SCOPED_TRACE(direct.name);
        Start(direct.startScene, direct.loadingScene);
        RecordLevelEvents();
        // Made a std::string so that the literals below can be joined to it with +.
        const std::string start = direct.startScene;
        EXPECT_TRUE(Core::LevelManager::LoadLevelAsync("LevelB", nullptr, 0));
        ASSERT_TRUE(FramesUntilLoaded());
        // The start scene is gone before LevelB appears, and the log holds neither
        // BeforeLevelUnload nor OnLevelUnloaded. Code that relies on those two events for clean-up
        // gets no call on this path.
        EXPECT_EQ(log, (std::vector<std::string>{
                           "BeforeLevelLoad LevelB over [" + start + "]",
                           start + " object destroyed",
                           "engine unloaded " + start,
                           "engine loaded LevelB into [LevelB]",
                           "OnLevelLoaded LevelB, active LevelB, [LevelB]",
                       }));
        // Removes this case's recorders and engine; without it the next case would log every level
        // event twice.
        TearDown();
    }
}

TEST_F(LevelManager, UnknownSceneIsRefusedAtOnce) {
    Start("LevelA", "Loading");
    Tests::LogCapture capture;
    // Refused in the call itself, with an error and no load begun, so no frame has to be stepped
    // to see it.
    EXPECT_FALSE(Core::LevelManager::LoadLevelAsync("Nowhere"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot load level 'Nowhere': no scene of that name is registered."));
    EXPECT_FALSE(Core::LevelManager::IsLoading());

    // A loading scene that does not exist would be waited for forever: the load goes direct instead.
    Core::LevelManager::SetLoadingScene("NoLoadingScreen");
    // Unlike an unknown target, an unknown loading scene only costs an error message, and the
    // request itself is still accepted.
    EXPECT_TRUE(Core::LevelManager::LoadLevelAsync("LevelB"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "The loading scene 'NoLoadingScreen' is not registered"));
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(LoadedScenes(), "[LevelB]");
}

namespace {

// The points of a load at which foreign code is called, in the order in which the load reaches
// them.
enum class Thrower { BeforeLevelUnload, OnLevelUnloaded, BeforeLevelLoad, Progress, OnLevelLoaded };

struct ThrowCase {
    const char* name;
    Thrower where;
};

const ThrowCase ThrowCases[] = {
    {"before the old scene unloads", Thrower::BeforeLevelUnload},
    {"after the old scene unloaded", Thrower::OnLevelUnloaded},
    {"before the target loads", Thrower::BeforeLevelLoad},
    {"in the progress callback", Thrower::Progress},
    {"once the target loaded", Thrower::OnLevelLoaded},
};

} // namespace

TEST_F(LevelManager, ThrowingSubscriberEndsTheLoadAndTheNextRequestIsAccepted) {
    for (const auto& throwing : ThrowCases) {
        SCOPED_TRACE(throwing.name);
        Start("LevelA", "Loading");
        Tests::LogCapture capture;
        bool armed = true;
        // Throws on the first call only: exchange returns the old value and disarms in one go. The
        // progress callback can therefore be called again without harm, and the second load below
        // runs undisturbed. It also lets the test check that the subscriber was reached at all.
        auto fail = [&armed] {
            if (std::exchange(armed, false)) {
                throw std::runtime_error("subscriber failed");
            }
        };
        switch (throwing.where) {
        case Thrower::BeforeLevelUnload:
            Core::LevelManager::BeforeLevelUnload.Add([&](Engine::Scene&) { fail(); });
            break;
        case Thrower::OnLevelUnloaded:
            Core::LevelManager::OnLevelUnloaded.Add([&](const std::string&) { fail(); });
            break;
        case Thrower::BeforeLevelLoad:
            Core::LevelManager::BeforeLevelLoad.Add([&](const std::string&) { fail(); });
            break;
        case Thrower::Progress:
            break;
        case Thrower::OnLevelLoaded:
            Core::LevelManager::OnLevelLoaded.Add([&](Engine::Scene&) { fail(); });
            break;
        }
        // Stays empty except in the progress case, which has no event to subscribe to and passes
        // its callback with the request.
        Core::LevelManager::ProgressCallback progress;
        if (throwing.where == Thrower::Progress) {
            progress = [&](float) { fail(); };
        }
        // Accepted all the same, since the subscriber fails only later, inside the running load;
        // the exception ends up in the log and does not reach the caller.
        EXPECT_TRUE(Core::LevelManager::LoadLevelAsync("LevelB", progress, 0));
        // A failed load must also clear IsLoading, or each later request would be refused.
        ASSERT_TRUE(FramesUntilLoaded());
        EXPECT_FALSE(armed);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "subscriber failed"));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Loading level LevelB ended before it finished"));
        // Leaves some frames for whatever the broken load still has to undo before the next
        // request.
        engine->StepFrames(5);

        // Added only now, so the failed load leaves no level events in the log. Only the last
        // entry is compared, because the log still holds the engine entries from before.
        RecordLevelEvents();
        EXPECT_TRUE(Core::LevelManager::LoadLevelAsync("LevelB", nullptr, 0));
        ASSERT_TRUE(FramesUntilLoaded());
        EXPECT_EQ(log.back(), "OnLevelLoaded LevelB, active LevelB, [LevelB]") << "no loading scene left behind";
        TearDown();
    }
}

namespace {

// A minimum time and time scale with the range of frames the load may take. At 60 frames a second,
// 2 s gives 120 frames; 0.5 s at half speed gives 0.5 / 0.5 * 60 = 60. The upper bound leaves two
// frames of slack.
struct MinimumCase {
    const char* name;
    float minimumLoadingTime;
    float timeScale;
    int fewestFrames;
    int mostFrames;
    bool timeShown; // the progress is the share of the minimum time, not the engine's own
};

const MinimumCase MinimumCases[] = {
    {"0: the engine's own progress", 0, 1, 1, 8, false},
    {"-1: the configured default (none yet)", -1, 1, 1, 8, false},
    {"NaN: no minimum", std::numeric_limits<float>::quiet_NaN(), 1, 1, 8, false},
    {"2 s: time only, and no earlier", 2, 1, 120, 122, true},
    {"0.5 s while the time scale is 0: counted in unscaled time", 0.5f, 0, 30, 32, true},
    {"0.5 s in slow motion: counted in scaled time", 0.5f, 0.5f, 60, 62, true},
};

} // namespace

TEST_F(LevelManager, MinimumLoadingTimeHoldsTheLoadAndShowsTheTimeGoneBy) {
    for (const auto& minimum : MinimumCases) {
        SCOPED_TRACE(minimum.name);
        // No loading scene, so the frames counted belong to the direct load alone.
        Start("LevelA");
        Tests::LogCapture quiet;
        // Set after Start, once the engine that runs this case exists.
        Engine::Time::SetTimeScale(minimum.timeScale);
        std::vector<float> progress;
        EXPECT_TRUE(Core::LevelManager::LoadLevelAsync(
            "LevelB", [&](float t) { progress.push_back(t); }, minimum.minimumLoadingTime));
        auto frames = FramesUntilLoaded();
        ASSERT_TRUE(frames);
        EXPECT_GE(*frames, minimum.fewestFrames);
        EXPECT_LE(*frames, minimum.mostFrames);
        EXPECT_EQ(LoadedScenes(), "[LevelB]");
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 1);
        if (minimum.timeShown) {
            // Reported once a frame: the value climbs by one frame's share of the minimum time.
            const float step = progress[progress.size() / 2] - progress[progress.size() / 2 - 1];
            EXPECT_NEAR(step, 1.0f / static_cast<float>(minimum.fewestFrames), 1e-4);
        } else {
            // Without a minimum the number of reports is not fixed, so one value strictly between
            // 0 and 1 is enough to show that real progress came through.
            EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float t) { return t > 0 && t < 1; }));
        }
        TearDown();
    }
}
