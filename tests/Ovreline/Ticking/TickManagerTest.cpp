/*
 * Drives a TickManager by hand and compares the order in which its targets run with an expected
 * log. Most of the behaviour is written as rows of a table: each row describes some probes and a
 * short script, RunCase plays the script against a new engine and manager, and the probes write
 * into one shared log. Registrations and removals are queued until the next frame tick, so a
 * script needs a T before a change shows. Separate tests cover begin-play scheduling, the
 * component that forwards engine callbacks, and the refusal of entries without a shared owner.
 */
#include "Ovreline/Ticking/TickManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Ticking/FrameTicker.h"
#include "tests/Support/CaseName.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Ovreline::Ticking::ITickable;
using Ovreline::Ticking::TickFunc;
using Ovreline::Ticking::TickGroup;
using Ovreline::Ticking::TickManager;

// Knows single groups only. A combined mask gives "?", so a probe in two groups shows whether it
// was told the one group being run or its whole mask.
const char* Letter(TickGroup group) {
    switch (group) {
    case TickGroup::Tick:
        return "T";
    case TickGroup::LateTick:
        return "L";
    case TickGroup::Physics:
        return "P";
    default:
        return "?";
    }
}

/// A tick target on a scene object that writes "name.Group" into a shared log.
class Probe final : public Engine::Component, public ITickable {
public:
    std::string name;
    // Not owned, and must be set before the first callback, since the callbacks use it without a
    // check.
    std::vector<std::string>* log = nullptr;
    bool throws = false;
    // Held in a shared pointer because RegisterTickFunc throws for an entry that is not.
    std::shared_ptr<TickFunc> tick = std::make_shared<TickFunc>();

    void ProcessTick(float deltaTime, TickGroup tickGroup) override {
        (void)deltaTime;
        // Logged before the throw, so a failing run still shows in the expected text.
        log->push_back(name + "." + Letter(tickGroup));
        if (throws) {
            throw std::runtime_error(name + " failed");
        }
    }
    // Passes the request to the tick entry. The ".on" and ".off" lines come from the callbacks
    // below, so the log shows when a change really reached the target.
    void SetEnableTick(bool shouldTick) override { tick->SetEnableTick(shouldTick); }
    void UnregisterTickFunc() override {}
    void OnEnableTick() override { log->push_back(name + ".on"); }
    void OnDisableTick() override { log->push_back(name + ".off"); }
};

// The defaults describe a probe that runs in every frame tick, so a case names only what differs.
struct ProbeSetup {
    TickGroup group = TickGroup::Tick;
    int priority = 0;
    float interval = 0;
    bool startEnabled = true;
    bool throws = false;
};

struct TickCase {
    const char* name;
    // Sorted by name, so this fixes the order of creation only. The order of registration comes
    // from the script.
    std::map<std::string, ProbeSetup> probes;
    /// +a register, -a unregister, xa destroy a's object, ca clear a's target, ea / da enable / disable a,
    /// a=P move a to the Physics group, @t time since scene load, T L P frame, late and physics tick,
    /// p pause, z pause zeroing the time scale, r resume, F one engine frame (releases destroyed memory).
    const char* script;
    const char* expected;
    // Both counts are compared exactly, so with the default of 0 an unexpected message fails the
    // case.
    std::size_t warnings = 0;
    std::size_t errors = 0;
    float timeScaleAfter = 1;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) {
        joined += (joined.empty() ? "" : " ") + item;
    }
    return joined;
}

void RunCase(const TickCase& c) {
    SCOPED_TRACE(c.name);
    Tests::HeadlessEngine engine;
    Tests::LogCapture logs;
    TickManager manager;
    std::vector<std::string> log;
    std::map<std::string, Engine::Ref<Probe>> probes;
    for (const auto& [name, setup] : c.probes) {
        auto probe = engine.Create(name)->AddComponent<Probe>();
        probe->name = name;
        probe->log = &log;
        probe->throws = setup.throws;
        // Replaces the default entry, since the group, start state, interval and priority are
        // given at construction. The target is set before any step can register the entry.
        probe->tick = std::make_shared<TickFunc>(setup.group, setup.startEnabled, setup.interval, setup.priority);
        probe->tick->SetTickTarget(*probe);
        probes[name] = probe;
    }
    std::istringstream script(c.script);
    for (std::string step; script >> step;) {
        // Takes everything after the first character as the probe's name, and at() throws if there
        // is no such probe. It is called only by steps that name one, so a bare "T" looks up
        // nothing.
        auto target = [&] { return probes.at(step.substr(1)); };
        switch (step[0]) {
        case '+':
            manager.RegisterTickFunc(*target()->tick);
            break;
        case '-':
            manager.UnregisterTickFunc(*target()->tick);
            break;
        case 'x':
            Engine::Destroy(target()->GetSceneObject());
            break;
        case 'c':
            target()->tick->ClearTickTarget();
            break;
        case 'e':
            target()->SetEnableTick(true);
            break;
        case 'd':
            target()->SetEnableTick(false);
            break;
        case '@':
            // Sets the clock to an absolute time instead of advancing it, so interval cases do not
            // depend on frame length.
            Engine::Time::State().timeSinceSceneLoadSeconds = std::stod(step.substr(1));
            break;
        case 'T':
            manager.Tick();
            break;
        case 'L':
            manager.LateTick();
            break;
        case 'P':
            manager.PhysicsTick();
            break;
        case 'p':
            manager.Pause(false);
            break;
        case 'z':
            manager.Pause(true);
            break;
        case 'r':
            manager.Resume();
            break;
        case 'F':
            engine.StepFrames(1);
            break;
        default:
            // "a=P" starts with the probe's name, so it gets here only if that letter is not
            // itself a step: "c=P" would be taken as a clear. The letter after the sign is not
            // read.
            if (step.size() == 3 && step[1] == '=') {
                probes.at(step.substr(0, 1))->tick->SetTickGroup(TickGroup::Physics);
                break;
            }
            FAIL() << "bad step " << step;
        }
    }
    EXPECT_EQ(Join(log), c.expected);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), c.warnings);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), c.errors);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), c.timeScaleAfter);
}

// In the interval case, 0.5 is reached at @0.5, only 0.4 has passed at @0.9, and @1.0 runs again.
// In "+a -a T T" the removal is applied first and finds nothing, then the addition joins, so both
// ticks run. In "+a p T L P +b r P T P" the first P after the resume finds no b, because additions
// wait for T; that T runs a, and the last P runs b. In the nested case, "z z r" leaves one pause
// open, so the next T does nothing.
const TickCase TickCases[] = {
    {"lower priorities run first",
     {{"a", {.priority = 5}}, {"b", {.priority = -1}}, {"c", {}}},
     "+a +b +c T",
     "b.T c.T a.T"},
    {"equal priorities keep their order of addition",
     {{"a", {}}, {"b", {}}, {"c", {}}},
     "+c +a +b T T",
     "c.T a.T b.T c.T a.T b.T"},
    {"an entry in two groups runs in both and is told which calls",
     {{"a", {.group = TickGroup::Tick | TickGroup::Physics}}},
     "+a P T P L",
     "a.T a.P"},
    {"the late list runs in the late tick", {{"a", {.group = TickGroup::LateTick}}}, "+a L T L T", "a.L"},
    {"a group of None joins no list", {{"a", {.group = TickGroup::None}}}, "+a T L P", ""},
    {"additions wait for the next frame tick; physics never applies them",
     {{"a", {.group = TickGroup::Physics}}},
     "+a P P T P",
     "a.P"},
    {"an interval counts from scene load and then from the last run",
     {{"a", {.interval = 0.5f}}},
     "+a @0 T @0.4 T @0.5 T @0.9 T @1.0 T @1.2 T",
     "a.T a.T"},
    {"a start-disabled entry waits for SetEnableTick",
     {{"a", {.startEnabled = false}}},
     "+a T ea T da T",
     "a.on a.T a.off"},
    {"every registration restarts from the start state",
     {{"a", {.startEnabled = false}}},
     "+a T ea T -a T +a T",
     "a.on a.T"},
    {"two additions in one frame add once and warn", {{"a", {}}}, "+a +a T", "a.T", 1},
    {"a removal applied before the addition leaves it registered", {{"a", {}}}, "+a -a T T", "a.T a.T"},
    {"a removal takes the entry out at the next frame tick", {{"a", {}}}, "+a T -a T", "a.T"},
    {"any pattern of queued additions and removals runs an entry once per frame",
     {{"a", {}}},
     "+a T -a +a -a +a +a T -a -a +a T",
     "a.T a.T a.T",
     2},
    {"a group changed while registered leaves no stray entry", {{"a", {}}}, "+a T a=P -a +a T P", "a.T a.P"},
    {"an exception in one entry leaves the others running",
     {{"a", {.throws = true}}, {"b", {.priority = 1}}},
     "+a +b T T",
     "a.T b.T a.T b.T",
     0,
     2},
    {"a destroyed target never runs",
     {{"a", {}}, {"b", {.group = TickGroup::Tick | TickGroup::LateTick}}},
     "+a +b T xb T L F T L",
     "a.T b.T a.T a.T"},
    {"a target destroyed before its addition never joins", {{"a", {}}}, "+a xa F T", ""},
    {"a cleared target is dropped with a warning", {{"a", {}}}, "+a T ca T T", "a.T", 1},
    {"while paused nothing ticks and the queues wait",
     {{"a", {}}, {"b", {.group = TickGroup::Physics}}},
     "+a p T L P +b r P T P",
     "a.T b.P"},
    {"a zeroing pause restores the time scale on resume", {{"a", {}}}, "+a T z T r T", "a.T a.T"},
    {"nested pauses run again once every pause is resumed", {{"a", {}}}, "+a T z z r T r T p z r T r T", "a.T a.T a.T"},
    {"a nested pause keeps the time scale at zero until the last resume", {{"a", {}}}, "+a z p r", "", 0, 0, 0},
    {"a resume without a pause warns and changes nothing", {{"a", {}}}, "+a r T", "a.T", 1},
};

class TickManagerScript : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickManagerScript, TicksRegistersAndPausesAsItsCaseSays) {
    RunCase(GetParam());
}

// GoogleTest accepts only letters, digits and underscores in parameter names and needs them
// unique, so the spaced case name goes through CaseName.
INSTANTIATE_TEST_SUITE_P(TickManager, TickManagerScript, ::testing::ValuesIn(TickCases),
                         [](const auto& row) { return Tests::CaseName(row.param.name); });

class Initialised final : public Engine::Component, public Ovreline::Core::IInitialise {
public:
    std::vector<std::string>* log = nullptr;
    TickManager* manager = nullptr;
    // Optional; when set, it is scheduled from inside this object's late begin-play, while the
    // manager is still draining its queue.
    Engine::Ref<Initialised> spawnsOnLateBegin;
    bool begun = false;
    bool lateBegun = false;

    bool HasBegunPlaying() const override { return begun; }
    bool HadLateBeginPlay() const override { return lateBegun; }
    void BeginPlay() override {
        // The flags are what the object reports about its progress, so an object scheduled twice
        // can be recognised and is not begun again.
        begun = true;
        log->push_back(GetName() + ".begin");
    }
    void LateBeginPlay() override {
        lateBegun = true;
        log->push_back(GetName() + ".late");
        if (spawnsOnLateBegin) {
            manager->ScheduleBeginPlay(*spawnsOnLateBegin);
        }
    }
};

TEST(TickManager, LateBeginPlaysDrainFirstInFirstOutAfterTheLateList) {
    Tests::HeadlessEngine engine;
    Tests::LogCapture logs;
    TickManager manager;
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto object = engine.Create(name)->AddComponent<Initialised>();
        object->log = &log;
        object->manager = &manager;
        return object;
    };
    auto a = make("a"), b = make("b"), c = make("c"), gone = make("gone");
    a->spawnsOnLateBegin = c;

    manager.ScheduleBeginPlay(*a);
    manager.ScheduleBeginPlay(*b);
    manager.ScheduleBeginPlay(*gone);
    manager.ScheduleBeginPlay(*a); // already begun: not begun again, and late-begun once
    // Destroyed after its begin-play but before its late one, so the queue holds a reference that
    // has become null. It must give a warning without stopping the entries behind it.
    Engine::Destroy(gone->GetSceneObject());
    manager.Pause(false);
    manager.LateTick();
    EXPECT_EQ(Join(log), "a.begin b.begin gone.begin") << "late begin-plays wait while paused";
    manager.Resume();
    manager.LateTick();

    // The queue is a, b, gone, a. Running a schedules c, whose begin-play happens at once and
    // whose late one joins the end of the same drain. Then b runs, gone warns, the second a is
    // skipped, and c comes last.
    EXPECT_EQ(Join(log), "a.begin b.begin gone.begin a.late c.begin b.late c.late");
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Found a null ref for a scheduled late begin play."));
}

TEST(FrameTicker, ForwardsTheEngineCallbacksAndStopsWithoutAManager) {
    Tests::HeadlessEngine engine;
    Tests::LogCapture logs;
    auto manager = std::make_shared<TickManager>();
    auto ticker = engine.Create("Frame Ticker")->AddComponent<Ovreline::Ticking::FrameTicker>();
    ticker->SetTickManager(manager);
    std::vector<std::string> log;
    auto probe = engine.Create("probe")->AddComponent<Probe>();
    probe->name = "a";
    probe->log = &log;
    probe->tick = std::make_shared<TickFunc>(TickGroup::Tick | TickGroup::LateTick | TickGroup::Physics, true);
    probe->tick->SetTickTarget(*probe);
    manager->RegisterTickFunc(*probe->tick);

    engine.StepFrames(2); // the ticker starts in its first frame, before the frame callbacks
    // Physics never applies additions, so no physics call can show before the first "a.T" has let
    // the probe join.
    EXPECT_EQ(Join(log), "a.T a.L a.P a.T a.L");

    // Drops the last owner, so the ticker must not keep the manager alive itself. It disables
    // itself on noticing, which is why two frames give one error and not two.
    manager.reset();
    engine.StepFrames(2);
    EXPECT_FALSE(ticker->IsEnabled());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "TickManager has become null. Disabling ticking"));
}

TEST(TickManager, RefusesAnEntryNotHeldInASharedPointer) {
    TickManager manager;
    // A local variable has no shared owner. An entry is queued beyond the call that registers it,
    // so this one is refused at once.
    TickFunc loose;
    EXPECT_THROW(manager.RegisterTickFunc(loose), std::runtime_error);
}

} // namespace
