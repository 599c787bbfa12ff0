/*
 * Checks when each kind of wait ends, in which order routines resume, and what stopping, throwing
 * or destroying the host does to routines and to those nested in them. The fixture plays the frame
 * loop: it sets the deltas in the global Time, advances the host for the physics steps and then
 * for the frame, and counts the frame last. Routines write entries with the frame's index into a
 * Probe, and a FrameGuard adds one when a coroutine's frame is destroyed. Start runs a routine up
 * to its first wait, so entries made there outside a frame carry the index -1.
 */
#include "Engine/Loop/RoutineHost.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::LogLevel;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::RoutinePhase;
using Engine::Time;
using Engine::WaitForNextFrame;
using Engine::WaitForPhysicsStep;
using Engine::WaitForRealSeconds;
using Engine::WaitForSeconds;
using Engine::WaitUntil;
using Engine::WaitWhile;

namespace {

/// What the routines under test see and record. `moment` is the frame's index while a frame runs, else -1.
struct Probe {
    int moment = -1;
    bool flag = false;
    std::vector<std::string> events;
    void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(moment)); }
};

/// Records "<name> destroyed" when the routine's frame is destroyed, however the routine ended.
struct FrameGuard {
    Probe& probe;
    std::string name;
    // Written without the moment, so destruction entries carry no @ part.
    ~FrameGuard() { probe.events.push_back(name + " destroyed"); }
};

} // namespace

/// Drives a host as the frame loop would: physics steps, the frame's routines, then time advances.
class RoutineHost : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    void Frame(float unscaledSeconds = 1.0f / 60.0f, int physicsSteps = 0) {
        auto& time = Time::State();
        // Taken before the count goes up, so the first frame after a reset is number 0.
        probe.moment = static_cast<int>(time.frameCount);
        // Only the deltas and the frame count are maintained here, not the running totals in Time,
        // so waits in seconds have to add up deltas.
        time.unscaledDeltaSeconds = unscaledSeconds;
        time.deltaSeconds = unscaledSeconds * time.timeScale;
        for (int step = 0; step < physicsSteps; ++step) {
            // Physics comes before the frame's routines. The default of no steps means that a
            // physics wait never ends unless a test asks for steps.
            host.Advance(RoutinePhase::PhysicsStep);
        }
        host.Advance(RoutinePhase::Frame);
        ++time.frameCount;
        probe.moment = -1;
    }
    void Frames(int count, float unscaledSeconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            Frame(unscaledSeconds);
        }
    }

    // Declared before the host and so destroyed after it: routines still waiting when the host
    // goes write their last entries here.
    Probe probe;
    // Written with its namespace, because inside the fixture the plain name means the fixture
    // itself.
    Engine::RoutineHost host;
};

namespace {

struct WaitCase {
    const char* name;
    // A plain function pointer, so a maker cannot capture anything; lengths of time are passed as
    // template arguments, as in Seconds<0.5>.
    Routine (*make)(Probe&);
    float timeScale;
    float frameSeconds;
    int physicsStepsPerFrame;
    int flipFlagAtFrame;          // -1: never
    std::optional<int> resumedAt; // the moment the routine went on past its wait; none: not within 300 frames
};

template <class Wait>
Routine Awaits(Probe& probe, Wait wait) {
    // The wait is a parameter and therefore lives in the coroutine's frame for as long as the
    // routine is suspended on it.
    co_await wait;
    probe.Mark("resumed");
}

Routine NextFrame(Probe& probe) {
    // Not a coroutine itself: it just passes on the routine that Awaits makes.
    return Awaits(probe, WaitForNextFrame{});
}
Routine PhysicsStep(Probe& probe) {
    return Awaits(probe, WaitForPhysicsStep{});
}
template <double seconds>
Routine Seconds(Probe& probe) {
    return Awaits(probe, WaitForSeconds{seconds});
}
template <double seconds>
Routine RealSeconds(Probe& probe) {
    return Awaits(probe, WaitForRealSeconds{seconds});
}
Routine UntilFlag(Probe& probe) {
    return Awaits(probe, WaitUntil{[&probe] { return probe.flag; }});
}
Routine WhileNotFlag(Probe& probe) {
    return Awaits(probe, WaitWhile{[&probe] { return !probe.flag; }});
}
Routine WhileFlag(Probe& probe) {
    // The flag starts out false, so the condition already fails when the wait begins and the
    // routine runs to its end inside Start.
    return Awaits(probe, WaitWhile{[&probe] { return probe.flag; }});
}

// Each routine starts before frame 0 and its wait is counted from there: 0.5 s at 0.1 s a frame
// ends in frame 5, and 1 s at half speed gains 1/120 s a frame and ends in frame 120. The fixture
// does not derive physics steps from the time scale, so the paused physics row asks for 0 steps
// itself.
const WaitCase WaitCases[] = {
    {"next frame: the frame after the start", NextFrame, 1, 1 / 60.0f, 0, -1, 1},
    {"next frame runs at time scale 0", NextFrame, 0, 1 / 60.0f, 0, -1, 1},
    {"physics step: after the first step", PhysicsStep, 1, 1 / 60.0f, 2, -1, 0},
    {"physics step: none while paused", PhysicsStep, 0, 1 / 60.0f, 0, -1, std::nullopt},
    {"1 s at 60 fps: 60 frames later", Seconds<1.0>, 1, 1 / 60.0f, 0, -1, 60},
    {"1 s at half speed: 120 frames", Seconds<1.0>, 0.5f, 1 / 60.0f, 0, -1, 120},
    {"scaled seconds stand still at time scale 0", Seconds<1.0>, 0, 1 / 60.0f, 0, -1, std::nullopt},
    {"0.5 s at 10 fps: 5 frames", Seconds<0.5>, 1, 0.1f, 0, -1, 5},
    {"0 s: the next frame", Seconds<0.0>, 1, 1 / 60.0f, 0, -1, 1},
    {"real seconds run at time scale 0", RealSeconds<1.0>, 0, 1 / 60.0f, 0, -1, 60},
    {"real seconds ignore slow motion", RealSeconds<1.0>, 0.25f, 1 / 60.0f, 0, -1, 60},
    {"0.7 s in one 0.7 s frame despite float rounding", RealSeconds<0.7>, 1, 0.7f, 0, -1, 1},
    {"NaN seconds: the next frame", Seconds<std::numeric_limits<double>::quiet_NaN()>, 1, 1 / 60.0f, 0, -1, 1},
    {"until: the frame the condition holds", UntilFlag, 1, 1 / 60.0f, 0, 3, 3},
    {"until: tested while paused", UntilFlag, 0, 1 / 60.0f, 0, 3, 3},
    {"until: never without the condition", UntilFlag, 1, 1 / 60.0f, 0, -1, std::nullopt},
    {"while: the frame the condition fails", WhileNotFlag, 1, 1 / 60.0f, 0, 3, 3},
    {"while: goes on at once when the condition fails", WhileFlag, 1, 1 / 60.0f, 0, -1, -1},
};

} // namespace

TEST_F(RoutineHost, EachWaitResumesAtTheExpectedMoment) {
    Tests::LogCapture quiet;
    for (const auto& waitCase : WaitCases) {
        SCOPED_TRACE(waitCase.name);
        // Puts the frame count back to 0, as resumedAt is compared with the frame's index.
        Time::Reset();
        Time::SetTimeScale(waitCase.timeScale);
        probe = Probe{};
        // Rows that never resume leave their routine waiting, and it would add to the count of the
        // next row.
        host.StopAll();
        host.Start(waitCase.make(probe));
        // Ends at the first entry, so a routine that finished inside Start runs no frame at all.
        // 300 frames leave ample room after the longest finite wait, 120.
        for (int frame = 0; frame < 300 && probe.events.empty(); ++frame) {
            if (frame == waitCase.flipFlagAtFrame) {
                // Set before the frame runs, so a flip at frame 3 is seen in frame 3.
                probe.flag = true;
            }
            Frame(waitCase.frameSeconds, waitCase.physicsStepsPerFrame);
        }
        if (waitCase.resumedAt) {
            ASSERT_EQ(probe.events, std::vector<std::string>{"resumed@" + std::to_string(*waitCase.resumedAt)});
            EXPECT_EQ(host.Count(), 0u);
        } else {
            EXPECT_TRUE(probe.events.empty());
            EXPECT_EQ(host.Count(), 1u);
        }
    }
    // NaN is reported but not treated as an error: its row resumes in the next frame, like a wait
    // of 0 s.
    EXPECT_TRUE(quiet.Contains(LogLevel::Warning, "waits NaN seconds"));
}

namespace {

Routine StepsThenWaits(Probe& probe) {
    probe.Mark("first step");
    co_await WaitForNextFrame{};
    probe.Mark("second step");
}

// The name is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary string would dangle after the first wait.
Routine Ticks(Probe& probe, std::string name, int count, bool physics) {
    for (int i = 0; i < count; ++i) {
        if (physics) {
            co_await WaitForPhysicsStep{};
        } else {
            co_await WaitForNextFrame{};
        }
        probe.Mark(name);
    }
}

Routine NoWait(Probe& probe) {
    probe.Mark("ran");
    // Without a co_return or co_await in its body this would be an ordinary function and not a
    // coroutine.
    co_return;
}

} // namespace

TEST_F(RoutineHost, FirstStepRunsInsideStart) {
    auto handle = host.Start(StepsThenWaits(probe));
    EXPECT_EQ(probe.events, std::vector<std::string>{"first step@-1"});
    EXPECT_TRUE(handle);
    EXPECT_TRUE(host.IsRunning(handle));
    EXPECT_EQ(host.Count(), 1u);
    Frames(2);
    // Of the two frames run, frame 0 does not end a wait for the next frame; frame 1 does.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"first step@-1", "second step@1"}));
    EXPECT_FALSE(host.IsRunning(handle));

    auto ended = host.Start(NoWait(probe));
    EXPECT_EQ(probe.events.back(), "ran@-1");
    // The routine had ended before Start returned, so its handle matches nothing from the
    // beginning.
    EXPECT_FALSE(host.IsRunning(ended));
    EXPECT_EQ(host.Count(), 0u);
}

Routine OwnsWhatItWaitsOn(std::shared_ptr<bool> ready) {
    WaitUntil named{[ready] { return *ready; }};
    co_await named;
}

// Made inside the co_await, such a wait's predicate would be destroyed twice (g++ 12) and a shared state released
// once too often; the named wait releases it once, whether it waits or not.
TEST_F(RoutineHost, AWaitOwningItsPredicatesStateReleasesItOnce) {
    for (bool readyAtOnce : {true, false}) {
        SCOPED_TRACE(readyAtOnce);
        auto ready = std::make_shared<bool>(readyAtOnce);
        auto handle = host.Start(OwnsWhatItWaitsOn(ready));
        *ready = true;
        Frames(2);
        EXPECT_FALSE(host.IsRunning(handle));
        // Only the test's own pointer is left; the copies in the routine's parameter and in the
        // predicate are gone with the frame.
        EXPECT_EQ(ready.use_count(), 1);
    }
}

TEST_F(RoutineHost, WaitNeverEndsInTheAdvanceItBeganIn) {
    host.Start(Ticks(probe, "frame", 3, false));
    Frames(5);
    // One tick a frame: the wait begun while frame 1 is advanced has to hold until frame 2, or all
    // three ticks would land together.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"frame@1", "frame@2", "frame@3"}));

    probe.events.clear();
    host.Start(Ticks(probe, "step", 3, true));
    Frame(1 / 60.0f, 2);
    Frame(1 / 60.0f, 2);
    // Five frames have passed, so this part starts at frame 5. A physics wait may end in the very
    // next step, so frame 5 ends two waits and frame 6 the third, whose second step finds nothing
    // left to resume.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"step@5", "step@5", "step@6"}));
}

TEST_F(RoutineHost, RoutinesResumeInStartOrder) {
    auto a = host.Start(Ticks(probe, "a", 2, false));
    host.Start(Ticks(probe, "b", 3, false));
    Frames(2);
    // Ends a before its second tick. The routines started next must queue up behind b and not take
    // the freed place.
    host.Stop(a);
    host.Start(Ticks(probe, "c", 1, false));
    host.Start(Ticks(probe, "d", 1, false));
    Frames(3);
    // c and d start between frames 1 and 2, and their wait for the next frame skips frame 2 just
    // as a start before frame 0 skips frame 0. They resume in frame 3, after b.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"a@1", "b@1", "b@2", "b@3", "c@3", "d@3"}));
}

namespace {

Routine Guarded(Probe& probe, std::string name, double seconds) {
    FrameGuard guard{probe, name};
    co_await WaitForSeconds{seconds};
    probe.Mark(name + " done");
}

Routine Outer(Probe& probe, double innerSeconds) {
    FrameGuard guard{probe, "outer"};
    probe.Mark("outer before");
    // The nested routine is a temporary of this expression, so its frame lives inside the outer
    // wait and goes before the outer guard does.
    co_await Guarded(probe, "inner", innerSeconds);
    probe.Mark("outer after");
    co_await WaitForNextFrame{};
    probe.Mark("outer end");
}

} // namespace

TEST_F(RoutineHost, StopEndsTheRoutineAndDestroysItsFrame) {
    auto handle = host.Start(Guarded(probe, "a", 1));
    host.Stop(handle);
    // The entry is there without another frame: Stop destroys a waiting routine's frame on the
    // spot.
    EXPECT_EQ(probe.events, std::vector<std::string>{"a destroyed"});
    EXPECT_FALSE(host.IsRunning(handle));
    EXPECT_EQ(host.Count(), 0u);
    // Runs well past the 60 frames that the stopped wait of 1 s would have taken.
    Frames(100);
    EXPECT_EQ(probe.events.size(), 1u);

    // Handles of ended routines, empty handles and handles of other hosts match nothing.
    auto kept = host.Start(Guarded(probe, "kept", 1));
    host.Stop(handle);
    host.Stop(RoutineHandle{});
    Engine::RoutineHost other;
    other.Stop(kept);
    EXPECT_FALSE(other.IsRunning(kept));
    EXPECT_TRUE(host.IsRunning(kept));
}

TEST_F(RoutineHost, HandleOfADestroyedHostMatchesNothing) {
    // An optional lets the test destroy the host and build a new one in the same storage.
    std::optional<Engine::RoutineHost> scene;
    scene.emplace();
    auto old = scene->Start(Guarded(probe, "old", 1));
    scene.reset(); // destroys the waiting frame
    EXPECT_EQ(probe.events, std::vector<std::string>{"old destroyed"});

    scene.emplace(); // likely at the same address
    auto fresh = scene->Start(Guarded(probe, "fresh", 1));
    scene->Stop(old);
    EXPECT_FALSE(scene->IsRunning(old));
    EXPECT_TRUE(scene->IsRunning(fresh));
    // Both are the first routine of their host, yet the handles must differ; otherwise Stop(old)
    // would have hit the new routine.
    EXPECT_NE(old, fresh);
}

TEST_F(RoutineHost, NestedRoutineRunsToItsEndFirst) {
    host.Start(Outer(probe, 0.05));
    Frames(5);
    // 0.05 s are three frames of 1/60 s, so the inner routine ends in frame 3. The outer one goes
    // on within that same frame, and its own wait then ends in frame 4.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"outer before@-1", "inner done@3", "inner destroyed",
                                                      "outer after@3", "outer end@4", "outer destroyed"}));
}

TEST_F(RoutineHost, StoppingTheOuterRoutineEndsTheNestedOne) {
    auto handle = host.Start(Outer(probe, 10));
    Frames(3);
    host.Stop(handle);
    // Inner goes first because destroying the suspended outer frame releases the awaited routine
    // before the guard declared above it. Neither reaches its later marks.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"outer before@-1", "inner destroyed", "outer destroyed"}));
    EXPECT_EQ(host.Count(), 0u);
}

TEST_F(RoutineHost, DestroyingTheHostEndsNestedRoutines) {
    {
        Engine::RoutineHost scene;
        scene.Start(Outer(probe, 10));
        scene.Start(Guarded(probe, "second", 10));
    }
    EXPECT_EQ(probe.events,
              (std::vector<std::string>{"outer before@-1", "inner destroyed", "outer destroyed", "second destroyed"}));
}

namespace {

Routine ThrowsAfterAFrame(Probe& probe) {
    FrameGuard guard{probe, "thrower"};
    co_await WaitForNextFrame{};
    throw std::runtime_error("engine on fire");
}

Routine ThrowsAtOnce() {
    throw std::runtime_error("bad start");
    // Never reached, but its presence is what makes this function a coroutine.
    co_return;
}

Routine ThrowsNested() {
    co_await WaitForNextFrame{};
    throw std::runtime_error("inner broke");
}

Routine CatchesNested(Probe& probe) {
    try {
        co_await ThrowsNested();
    } catch (const std::runtime_error& error) {
        probe.Mark(std::string("caught ") + error.what());
    }
    // Placed after the handler because C++ allows no co_await inside one. It shows that a routine
    // which caught an exception can wait as usual.
    co_await WaitForNextFrame{};
    probe.Mark("went on");
}

Routine ConditionThrows(Probe& probe) {
    try {
        // The condition is tested once as the wait begins and then in the frames after that. An
        // exception from it comes out of this co_await, inside the try block.
        co_await WaitUntil{[&probe] {
            if (probe.flag) {
                throw std::runtime_error("sensor failed");
            }
            return false;
        }};
    } catch (const std::runtime_error& error) {
        probe.Mark(std::string("caught ") + error.what());
    }
}

} // namespace

TEST_F(RoutineHost, ExceptionIsLoggedAndEndsOnlyItsRoutine) {
    Tests::LogCapture capture;
    auto thrower = host.Start(ThrowsAfterAFrame(probe));
    auto bystander = host.Start(Ticks(probe, "tick", 3, false));
    // Frame 1 is where the routine throws, with one tick of the bystander recorded and two still
    // to come.
    Frames(2);
    EXPECT_FALSE(host.IsRunning(thrower));
    EXPECT_TRUE(host.IsRunning(bystander));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    const auto message = capture.Messages(LogLevel::Error)[0];
    // The line break after the text matters: the lines of the stack trace follow it.
    EXPECT_NE(message.find("engine on fire\n"), std::string::npos) << message;
    EXPECT_NE(message.find("  at "), std::string::npos) << message;
    Frames(3);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"thrower destroyed", "tick@1", "tick@2", "tick@3"}));

    // An exception in the first step does not come out of Start either; it is logged, and the
    // caller gets the handle of an ended routine.
    auto atOnce = host.Start(ThrowsAtOnce());
    EXPECT_FALSE(host.IsRunning(atOnce));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad start"));
}

TEST_F(RoutineHost, ExceptionOfANestedRoutineOrConditionReachesTheAwaitingRoutine) {
    Tests::LogCapture capture;
    host.Start(CatchesNested(probe));
    host.Start(ConditionThrows(probe));
    Frame();
    // Raised only after frame 0, so the condition is false when its wait begins and throws in
    // frame 1.
    probe.flag = true;
    Frames(2);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"caught inner broke@1", "caught sensor failed@1", "went on@2"}));
    // Both exceptions were caught by the awaiting routines, so the host has nothing to log.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(host.Count(), 0u);
}

namespace {

// The handle is taken by reference because it is assigned only when Start returns. The routine
// reads it after its first wait, by which time it is set.
Routine StopsItself(Probe& probe, Engine::RoutineHost& host, RoutineHandle& self) {
    FrameGuard guard{probe, "self"};
    co_await WaitForNextFrame{};
    host.Stop(self);
    // IsRunning turns false at once, although the code after Stop still runs up to the next wait.
    probe.Mark(host.IsRunning(self) ? "still running" : "stopped");
    co_await WaitUntil{[] { return true; }}; // ends here though the condition holds
    probe.Mark("never");
}

Routine StopsItselfInItsCondition(Probe& probe, Engine::RoutineHost& host, RoutineHandle& self) {
    FrameGuard guard{probe, "condition"};
    co_await WaitForNextFrame{};
    co_await WaitUntil{[&] {
        if (probe.flag) {
            // Stops the routine while its own condition is being tested. Returning true afterwards
            // must not resume it.
            host.Stop(self);
        }
        return probe.flag;
    }};
    probe.Mark("never");
}

Routine StartsAnother(Probe& probe, Engine::RoutineHost& host) {
    co_await WaitForNextFrame{};
    host.Start(StepsThenWaits(probe));
    probe.Mark("started");
}

// The list is a reference too: the test fills it after this routine has started, and it is read
// only after the first wait.
Routine StopsOthers(Probe& probe, Engine::RoutineHost& host, const std::vector<RoutineHandle>& others) {
    co_await WaitForNextFrame{};
    for (const auto& other : others) {
        host.Stop(other);
    }
    probe.Mark("stopped others");
}

Routine StopsItsStarter(Probe& probe, Engine::RoutineHost& host, const RoutineHandle& starter) {
    host.Stop(starter);
    probe.Mark("stopped starter");
    co_return;
}

Routine StartsItsStopper(Probe& probe, Engine::RoutineHost& host, RoutineHandle& self) {
    FrameGuard guard{probe, "starter"};
    co_await WaitForNextFrame{};
    // Start runs the other routine at once, so it stops this one while this one is in the middle
    // of its own step.
    host.Start(StopsItsStarter(probe, host, self));
    probe.Mark("starter goes on to its wait");
    co_await WaitForNextFrame{};
    probe.Mark("never");
}

} // namespace

TEST_F(RoutineHost, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle self;
    RoutineHandle byCondition;
    self = host.Start(StopsItself(probe, host, self));
    byCondition = host.Start(StopsItselfInItsCondition(probe, host, byCondition));
    Frames(3);
    // One routine ended itself in frame 1; the other is still waiting, since the flag is down.
    EXPECT_EQ(host.Count(), 1u);
    probe.flag = true;
    Frame();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"stopped@1", "self destroyed", "condition destroyed"}));
    EXPECT_EQ(host.Count(), 0u);

    // Also when the condition is tested as the wait begins.
    probe.events.clear();
    // The flag is still up, so the condition stops the routine in its very first test, before the
    // wait has suspended anything.
    byCondition = host.Start(StopsItselfInItsCondition(probe, host, byCondition));
    Frames(2);
    EXPECT_EQ(probe.events, std::vector<std::string>{"condition destroyed"});
    EXPECT_EQ(host.Count(), 0u);
}

TEST_F(RoutineHost, RoutineStartedInsideAStepRunsAtOnceAndWaitsForTheNextAdvance) {
    host.Start(StartsAnother(probe, host));
    Frames(3);
    // The new routine joins the host while frame 1 is being advanced, and that advance must not
    // end its wait as well; its second step belongs to frame 2.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"first step@1", "started@1", "second step@2"}));
}

TEST_F(RoutineHost, RoutineStoppedInsideAnotherStepDoesNotResume) {
    std::vector<RoutineHandle> others;
    auto stopper = host.Start(StopsOthers(probe, host, others));
    // A wait of 0 s falls due in frame 1 as well, but the stopper was started first and resumes
    // first, so this routine is stopped just before its turn.
    others.push_back(host.Start(Guarded(probe, "later", 0)));
    others.push_back(stopper); // stopping itself too
    Frames(3);
    // The waiting routine is destroyed inside Stop, ahead of the stopper's mark. The stopper,
    // though stopped itself, still finishes the step it is in.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"later destroyed", "stopped others@1"}));
    EXPECT_EQ(host.Count(), 0u);
}

TEST_F(RoutineHost, RoutineStoppedByTheOneItStartedEndsAtItsNextWait) {
    RoutineHandle starter;
    starter = host.Start(StartsItsStopper(probe, host, starter));
    Frames(3);
    // The starter was stopped while its step was still under way, so it keeps its frame until the
    // next wait and is destroyed there.
    EXPECT_EQ(probe.events,
              (std::vector<std::string>{"stopped starter@1", "starter goes on to its wait@1", "starter destroyed"}));
}

namespace {

Routine AdvancesItsHost(Engine::RoutineHost& host) {
    host.Advance(RoutinePhase::Frame);
    co_return;
}

} // namespace

TEST_F(RoutineHost, MisuseGivesAClearError) {
    auto routine = NextFrame(probe);
    host.Start(std::move(routine));
    EXPECT_THROW(
        {
            try {
                host.Start(std::move(routine)); // NOLINT(bugprone-use-after-move): the misuse under test
            } catch (const Engine::EngineError& error) {
                EXPECT_NE(std::string(error.what()).find("freshly made routine"), std::string::npos);
                // Thrown on so that EXPECT_THROW sees the exception after its text has been
                // checked.
                throw;
            }
        },
        Engine::EngineError);

    Tests::LogCapture capture;
    // Here Start throws nothing: the error arises inside the routine and is logged like any other
    // exception that leaves one.
    host.Start(AdvancesItsHost(host));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "only the frame loop advances a host"));
}

namespace {

Routine FramesAndSteps(Probe& probe, bool& ended) {
    struct OnEnd {
        bool& ended;
        // The loop below has no end, so this runs only when the routine's frame is destroyed from
        // outside.
        ~OnEnd() { ended = true; }
    } onEnd{ended};
    co_await WaitForPhysicsStep{};
    probe.Mark("step");
    while (true) {
        co_await WaitForNextFrame{};
        probe.Mark("frame");
    }
}

} // namespace

TEST(GlobalRoutineHost, RunsInTheFrameLoopAndEndsWithTheEngine) {
    bool ended = false;
    // Declared outside the block, as is the flag, because the routine refers to both until the
    // driver is gone.
    Probe probe;
    {
        Engine::HeadlessDriver driver;
        Engine::RoutineHost::Global().Start(FramesAndSteps(probe, ended));
        driver.StepFrames(3); // the physics step of frame 0, then frames 1 and 2
        // The physics step of frame 0 ends the first wait. The wait for the next frame begun there
        // skips the rest of frame 0, which leaves frames 1 and 2. No fixture sets the moment here,
        // hence -1 throughout.
        EXPECT_EQ(probe.events, (std::vector<std::string>{"step@-1", "frame@-1", "frame@-1"}));
        EXPECT_FALSE(ended);
    }
    EXPECT_TRUE(ended) << "an engine's routines must not run on into the next engine";
    EXPECT_EQ(Engine::RoutineHost::Global().Count(), 0u);
}
