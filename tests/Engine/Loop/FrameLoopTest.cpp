/*
 * Checks the order in which a frame runs its systems, component callbacks, routines and
 * destruction, and how time scale, lockstep and exceptions affect it. Recorder components and a
 * System write a line for each callback into one journal, so the tests can compare the order
 * across both. Each test builds its own headless engine, steps it by whole frames and compares the
 * journal, often clearing it first to leave out the set-up. Tests of routines and lockstep use
 * counters instead.
 */
#include "Engine/Loop/FrameLoop.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <algorithm>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;

// Points to the running fixture's entries and is null between tests, so Note may be called only
// while a FrameLoopTest exists. A global is needed because the components are made by the engine
// and are given no reference to the test.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& entry) {
    journal->push_back(entry);
}

/// Writes every callback it takes into the journal, prefixed with its object's name.
struct Recorder : Engine::Component {
    void Say(const char* what) { Note(GetName() + "." + what); }
    void OnCreated() override { Say("Created"); }
    void OnActivated() override { Say("Activated"); }
    void OnStarted() override { Say("Started"); }
    void OnPhysicsStep() override { Say("PhysicsStep"); }
    void OnFrame() override { Say("Frame"); }
    void OnLateFrame() override { Say("LateFrame"); }
    void OnDeactivated() override { Say("Deactivated"); }
    void OnDestroyed() override { Say("Destroyed"); }
};

// Shares the journal with the components, which shows where each phase of the loop lies between
// their callbacks.
struct System : Engine::IFrameSystem {
    bool PollInput() override {
        Note("PollInput");
        return true;
    }
    void FixedStep(float) override { Note("FixedStep"); }
    void BeforeRender() override { Note("BeforeRender"); }
    void Render() override { Note("Render"); }
    void EndFrame() override { Note("EndFrame"); }
};

/// Adds a Recorder to a new object "Late" during its second frame.
struct Spawner : Recorder {
    int frames = 0;
    void OnFrame() override {
        // Noted before the new object is made, so A.Frame stands ahead of Late.Created in the
        // journal.
        Recorder::OnFrame();
        // The count equals 2 just once, so a single object is made however long the loop runs.
        if (++frames == 2) {
            Engine::SceneObject::Create("Late")->AddComponent<Recorder>();
        }
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    FrameLoopTest() { journal = &entries; }
    ~FrameLoopTest() override { journal = nullptr; }
    std::vector<std::string> entries;
};

TEST_F(FrameLoopTest, RunsCallbacksInFrameOrderAndStartsLateComponentsBeforeTheirFirstFrame) {
    // Local to the test body, so the engine is gone before the fixture clears the journal pointer,
    // and callbacks run while it shuts down can still write.
    Tests::HeadlessEngine engine;
    System system;
    engine.Loop().AddSystem(system);
    engine.Loop().SetHeadless(false); // so Render takes its place too
    engine.Create("A")->AddComponent<Spawner>();
    // Both callbacks run inside AddComponent, before any frame has been stepped.
    EXPECT_THAT(entries, ElementsAre("A.Created", "A.Activated"));

    entries.clear();
    engine.StepFrames(1);
    // A has no PhysicsStep here: physics comes before OnStarted within a frame, and a component
    // that has not started is left out of it.
    EXPECT_THAT(entries, ElementsAre("PollInput", "FixedStep", "A.Started", "A.Frame", "A.LateFrame", "BeforeRender",
                                     "Render", "EndFrame"));

    entries.clear();
    engine.StepFrames(1); // A makes "Late" in its frame callback: created at once, no frame callbacks yet
    EXPECT_THAT(entries, ElementsAre("PollInput", "A.PhysicsStep", "FixedStep", "A.Frame", "Late.Created",
                                     "Late.Activated", "A.LateFrame", "BeforeRender", "Render", "EndFrame"));

    entries.clear();
    engine.StepFrames(1);
    // Late starts ahead of all OnFrame calls of the frame, even A's, and misses this frame's
    // physics step just as A missed its first one.
    EXPECT_THAT(entries, ElementsAre("PollInput", "A.PhysicsStep", "FixedStep", "Late.Started", "A.Frame", "Late.Frame",
                                     "A.LateFrame", "Late.LateFrame", "BeforeRender", "Render", "EndFrame"));
}

TEST_F(FrameLoopTest, DefersDestructionToTheEndOfTheFrame) {
    struct Destroyer : Recorder {
        Engine::Ref<Engine::SceneObject> target;
        // Keeps the first frame quiet, in which both components only start.
        bool armed = false;
        void OnFrame() override {
            if (!armed) {
                return;
            }
            Engine::Destroy(target);
            // The reference tests false as soon as Destroy returns, though the object itself stays
            // reachable until the end of the frame. IsReachable tells these two states apart.
            Note(target ? "target alive" : "target destroyed");
        }
        void OnLateFrame() override {
            if (armed) {
                Note(target.IsReachable() ? "target reachable" : "target released");
            }
        }
    };
    Tests::HeadlessEngine engine;
    System system;
    engine.Loop().AddSystem(system);
    auto victim = engine.Create("Victim");
    victim->AddComponent<Recorder>();
    auto destroyer = engine.Create("D")->AddComponent<Destroyer>();
    destroyer->target = victim;
    engine.StepFrames(1); // both start
    entries.clear();
    destroyer->armed = true;

    engine.StepFrames(1);

    // Victim was created first and has had its OnFrame by the time it is destroyed, but it gets no
    // OnLateFrame. Its last callbacks come after BeforeRender and before EndFrame. D writes no
    // Frame or LateFrame because Destroyer overrides both without calling Recorder.
    EXPECT_THAT(entries, ElementsAre("PollInput", "Victim.PhysicsStep", "D.PhysicsStep", "FixedStep", "Victim.Frame",
                                     "target destroyed", "target reachable", "BeforeRender", // also headless
                                     "Victim.Deactivated", "Victim.Destroyed", "EndFrame"));
    EXPECT_FALSE(victim);
    EXPECT_FALSE(victim.IsReachable());
}

TEST_F(FrameLoopTest, DestructionAtTheFrameEndLeavesTheSurvivorsInTheirOrder) {
    Tests::HeadlessEngine engine;
    auto parent = engine.Create("Parent");
    std::vector<Engine::Ref<Engine::SceneObject>> roots, children;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(engine.Create(fmt::format("R{}", i)));
        children.push_back(Engine::SceneObject::Create(fmt::format("C{}", i), parent));
        children.back()->AddComponent<Recorder>();
    }
    engine.StepFrames(1);
    entries.clear();
    // Takes the first, two neighbours in the middle and the last, so a removal that skips or
    // reorders entries would show in what remains, 1 and 4.
    for (int i : {0, 2, 3, 5}) {
        Engine::Destroy(roots[static_cast<std::size_t>(i)]);
        Engine::Destroy(children[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(parent->GetChildCount(), 6u); // listed, destroyed, until the frame's end

    engine.StepFrames(1);

    auto names = [](const auto& objects) {
        std::vector<std::string> out;
        for (const auto& object : objects) {
            out.push_back(object->GetName());
        }
        return out;
    };
    EXPECT_THAT(names(parent->GetChildren()), ElementsAre("C1", "C4"));
    EXPECT_THAT(names(Engine::SceneManager::GetActiveScene()->GetRootObjects()), ElementsAre("Parent", "R1", "R4"));
    EXPECT_FALSE(children[0]);
    // A destroyed object that is also dropped from its parent's list must still get its callback
    // exactly once.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "C5.Destroyed"), 1);
    // Survivors can be moved about and destroyed as before.
    children[4]->SetParent(nullptr);
    Engine::Destroy(children[1]);
    // Until now C4 was a child. Moved to the root, it lands behind R4, and with C1 destroyed the
    // parent has no children left.
    engine.StepFrames(1);
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_THAT(names(Engine::SceneManager::GetActiveScene()->GetRootObjects()),
                ElementsAre("Parent", "R1", "R4", "C4"));
}

TEST_F(FrameLoopTest, LogsAThrowingCallbackWithItsStackAndGoesOn) {
    struct Thrower : Engine::Component {
        void OnFrame() override { throw std::runtime_error("gear jammed"); }
    };
    Tests::LogCapture log;
    Tests::HeadlessEngine engine;
    // Created before Fine, so the exception is thrown before Fine has had its turn in the frame.
    engine.Create("Broken")->AddComponent<Thrower>();
    engine.Create("Fine")->AddComponent<Recorder>();

    engine.StepFrames(2);

    auto errors = log.Messages(Engine::LogLevel::Error);
    // One error for each of the two frames: a component that throws is neither removed nor
    // disabled. The assertion also guards the indexing below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("OnFrame of"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("'Broken': gear jammed\n"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr("  at ")); // the stack trace
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Fine.Frame"), 2);
    EXPECT_EQ(Engine::Time::FrameCount(), 2u);
}

TEST_F(FrameLoopTest, RunsPhysicsStepsOnScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int steps;
    };
    // A frame adds 1/60 s times the scale, and a step uses up 1/60 s: six frames at 0.5 make 3/60
    // s and so three steps, three frames at 2 make 6/60 s and so six.
    for (Case c : {Case{1, 6, 6}, Case{0.5f, 6, 3}, Case{0, 6, 0}, Case{2, 3, 6}}) {
        SCOPED_TRACE(c.timeScale);
        entries.clear();
        // A new engine for each case, since the expected times count from 0.
        Tests::HeadlessEngine engine;
        System system;
        engine.Loop().AddSystem(system);
        Engine::Time::SetTimeScale(c.timeScale);
        engine.StepFrames(c.frames);
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "FixedStep"), c.steps);
        EXPECT_NEAR(Engine::Time::GameTime(), c.frames * c.timeScale / 60.0, 1e-6);
        // Unscaled time runs on at scale 0, where game time and physics stand still.
        EXPECT_NEAR(Engine::Time::UnscaledTime(), c.frames / 60.0, 1e-6);
    }
}

TEST_F(FrameLoopTest, InLockstepEveryFrameRunsOneStepWhateverItsWallTime) {
    // Wall times of a loaded machine: a quick frame, a late one, a stall past the cap.
    const float wallTimes[] = {0.002f, 0.05f, 1.0f, 1.0f / 60.0f};
    for (bool lockstep : {false, true}) {
        SCOPED_TRACE(lockstep);
        Tests::HeadlessEngine engine;
        engine.Loop().SetLockstep(lockstep);
        std::vector<int> steps;
        for (float seconds : wallTimes) {
            // Called directly instead of through StepFrames, so that the test can choose the wall
            // time.
            engine.Loop().RunFrame(seconds);
            steps.push_back(engine.Loop().GetStepsLastFrame());
        }
        if (lockstep) {
            EXPECT_THAT(steps, ElementsAre(1, 1, 1, 1));
            EXPECT_NEAR(Engine::Time::UnscaledTime(), 4 / 60.0, 1e-6); // the clocks keep step with the physics
        } else {
            // The unused rest is carried over: 0.002 s is too short for a step, and with the next
            // 0.05 s it makes 0.052 s, or three steps. The stall of one second would need 60 steps
            // and gets 20, and the last frame's single step shows that the others are not made up
            // later.
            EXPECT_THAT(steps, ElementsAre(0, 3, 20, 1)); // late frames catch up, the stall only as far as the cap
        }
    }
}

TEST_F(FrameLoopTest, SkipsInactiveAndDisabledComponentsAndStartsThemWhenTheyComeBack) {
    Tests::HeadlessEngine engine;
    auto object = engine.Create("A");
    auto recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    engine.StepFrames(1);
    object->SetActive(false);
    recorder->SetEnabled(true); // still inactive: nothing happens
    engine.StepFrames(1);
    // Drops the notes of the set-up, such as Created, so only the return of the object is
    // compared.
    entries.clear();

    object->SetActive(true);
    engine.StepFrames(1);

    // OnActivated runs inside SetActive. OnStarted had been held back through both earlier frames
    // and now runs before the first OnFrame; there is again no physics step before the start.
    EXPECT_THAT(entries, ElementsAre("A.Activated", "A.Started", "A.Frame", "A.LateFrame"));
}

TEST_F(FrameLoopTest, SendsPauseAndQuitToEveryComponent) {
    struct Listener : Engine::Component {
        void OnAppPaused(bool paused) override { Note(GetName() + (paused ? ".Paused" : ".Resumed")); }
        void OnAppQuit() override { Note(GetName() + ".Quit"); }
    };
    Tests::HeadlessEngine engine;
    engine.Create("A")->AddComponent<Listener>();
    auto hidden = engine.Create("B");
    hidden->AddComponent<Listener>();
    // Inactive objects get no frame callbacks, yet B must still hear about pause and quit.
    hidden->SetActive(false);

    engine.Loop().NotifyAppPaused(true);
    engine.Loop().NotifyAppPaused(false);
    engine.Loop().NotifyAppQuit();

    EXPECT_THAT(entries, ElementsAre("A.Paused", "B.Paused", "A.Resumed", "B.Resumed", "A.Quit", "B.Quit"));
}

// Never returns, so it ends only when its owner does away with it. It counts before it waits,
// which makes the step inside the start count as the first. The counter is held by reference and
// has to outlive the routine.
Engine::Routine Count(int& steps) {
    for (;;) {
        ++steps;
        co_await Engine::WaitForNextFrame{};
    }
}

TEST_F(FrameLoopTest, AdvancesRoutinesThatEndWithTheirComponentOrScene) {
    Tests::HeadlessEngine engine;
    int componentSteps = 0, sceneSteps = 0, physicsSteps = 0;
    auto object = engine.Create("A");
    auto owner = object->AddComponent<Recorder>();
    owner->StartRoutine(Count(componentSteps));
    Engine::SceneManager::GetActiveScene()->GetRoutines().Start(Count(sceneSteps));
    // The counter is a parameter and not a capture: parameters are kept in the coroutine's frame,
    // while captures would vanish with the temporary lambda at the end of this statement.
    owner->StartRoutine([](int& steps) -> Engine::Routine {
        for (;;) {
            co_await Engine::WaitForPhysicsStep{};
            ++steps;
        }
    }(physicsSteps));

    engine.StepFrames(3);
    EXPECT_EQ(componentSteps, 3); // the first step ran inside StartRoutine; a frame wait ends a frame later
    EXPECT_EQ(sceneSteps, 3);
    // This routine waits before it counts, so its three steps come from the physics steps of all
    // three frames, the first included.
    EXPECT_EQ(physicsSteps, 3);

    object->SetActive(false); // paused while inactive
    engine.StepFrames(2);
    EXPECT_EQ(componentSteps, 3);
    object->SetActive(true);
    engine.StepFrames(1);
    // It goes on from the wait it was paused in; a restart would have added a step as soon as the
    // object became active.
    EXPECT_EQ(componentSteps, 4);

    Engine::Destroy(object);
    Engine::SceneManager::UnloadScene(Engine::SceneManager::GetActiveScene());
    engine.StepFrames(3);
    EXPECT_EQ(componentSteps, 4); // a destroyed component's routines stop at once, like its callbacks
    // Three after the first frames, two while the object was inactive, one when it was back and
    // one in the unloading frame make seven.
    EXPECT_EQ(sceneSteps, 7);     // ran in the frame that unloaded its scene, then ended with it
}

} // namespace
