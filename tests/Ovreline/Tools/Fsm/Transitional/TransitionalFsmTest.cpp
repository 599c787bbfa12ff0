#include "Ovreline/Tools/Fsm/Transitional/TransitionalFsm.h"

#include "Ovreline/Tools/Fsm/StateMachineException.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

using Ovreline::Tools::Fsm::StateMachineException;

namespace TransitionalFsmTest {

enum class Step { Idle = 0, Intro = 1, Climb = 2, Land = 3 };

constexpr auto EnumNamesOf(Step) {
    return std::to_array<Engine::EnumName<Step>>(
        {{Step::Idle, "Idle"}, {Step::Intro, "Intro"}, {Step::Climb, "Climb"}, {Step::Land, "Land"}});
}

class TransitionalFsm : public ::testing::Test {
protected:
    void AddRecorded(Step state) {
        std::string name = Engine::EnumToString(state);
        fsm.AddState(
            state, [this, name] { Note(name + ".enter"); }, [this, name] { Note(name + ".tick"); },
            [this, name] { Note(name + ".late"); }, [this, name] { Note(name + ".exit"); });
    }
    void Note(const std::string& what) { log.push_back(what + "@" + Engine::EnumToString(fsm.CurrentState())); }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // A condition that counts its calls.
    auto Counted(int& calls, const bool& value) {
        return [&calls, &value] {
            ++calls;
            return value;
        };
    }

    Ovreline::Tools::Fsm::Transitional::TransitionalFsm<Step> fsm;
    std::vector<std::string> log;
};

} // namespace TransitionalFsmTest

using TransitionalFsmTest::Step;
using TransitionalFsmTest::TransitionalFsm;
using Log = std::vector<std::string>;

TEST_F(TransitionalFsm, PrepareEntersTheDefaultAndTickTakesOneTransitionThenTicks) {
    AddRecorded(Step::Idle);
    AddRecorded(Step::Intro);
    AddRecorded(Step::Climb);
    fsm.AddTransition(Step::Idle, Step::Intro, [] { return true; });
    fsm.AddTransition(Step::Intro, Step::Climb, [] { return true; });
    fsm.Prepare();
    EXPECT_EQ(Take(), (Log{"Idle.enter@Idle"}));

    fsm.Tick(); // the new state is current during its enter and ticks in the same call
    EXPECT_EQ(Take(), (Log{"Idle.exit@Idle", "Intro.enter@Intro", "Intro.tick@Intro"}));
    fsm.Tick(); // a chain advances one step per tick
    EXPECT_EQ(Take(), (Log{"Intro.exit@Intro", "Climb.enter@Climb", "Climb.tick@Climb"}));
    fsm.Tick();
    fsm.LateTick();
    EXPECT_EQ(Take(), (Log{"Climb.tick@Climb", "Climb.late@Climb"}));

    fsm.SetDefaultState(Step::Intro);
    fsm.Prepare();
    EXPECT_EQ(Take(), (Log{"Climb.exit@Climb", "Intro.enter@Intro"}));
}

TEST_F(TransitionalFsm, FirstTrueTransitionWinsAndLaterConditionsAreNotAsked) {
    AddRecorded(Step::Idle);
    AddRecorded(Step::Intro);
    AddRecorded(Step::Climb);
    int firstCalls = 0, secondCalls = 0, ownCalls = 0;
    bool yes = true;
    fsm.AddAnyTransition(Step::Intro, Counted(firstCalls, yes));
    fsm.AddAnyTransition(Step::Climb, Counted(secondCalls, yes));
    fsm.AddTransition(Step::Intro, Step::Climb, Counted(ownCalls, yes));
    fsm.Tick(); // before Prepare only any-state transitions count
    EXPECT_EQ(fsm.CurrentState(), Step::Intro);
    fsm.Tick(); // true towards the current state: nothing happens and it shadows the rest
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), Step::Intro);
    EXPECT_EQ(Take(), (Log{"Intro.enter@Intro", "Intro.tick@Intro", "Intro.tick@Intro", "Intro.tick@Intro"}));
    EXPECT_EQ(firstCalls, 3);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(ownCalls, 0);

    yes = false; // now every condition is asked, in order, and none holds
    fsm.Tick();
    EXPECT_EQ(firstCalls, 4);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(ownCalls, 1);
}

TEST_F(TransitionalFsm, UnknownStatesAreRefusedWithTheirNames) {
    AddRecorded(Step::Intro);
    try {
        fsm.Prepare(); // Idle, the zero value, was never added
        FAIL() << "no exception";
    } catch (const StateMachineException& error) {
        EXPECT_STREQ(error.what(), "Tried accessing unknown state: Idle");
    }
    EXPECT_NO_THROW(fsm.AddTransition(Step::Land, Step::Intro, [] { return true; }));
    EXPECT_THROW(fsm.AddTransition(Step::Intro, Step::Land, [] { return true; }), StateMachineException);
    EXPECT_THROW(fsm.AddAnyTransition(static_cast<Step>(7), [] { return true; }), StateMachineException);
    EXPECT_THROW(fsm.AddAnyTransition(Step::Intro, {}), StateMachineException);
    EXPECT_THROW(fsm.AddState(Step::Intro, {}, {}, {}), Ovreline::Tools::Fsm::StateMachineException);
    EXPECT_EQ(fsm.CurrentState(), Step::Idle);
}

TEST_F(TransitionalFsm, TransitionsAddedAfterEntryCountOnlyWhereTheStateHadAList) {
    AddRecorded(Step::Idle);
    AddRecorded(Step::Intro);
    AddRecorded(Step::Climb);
    AddRecorded(Step::Land);
    bool never = false;
    fsm.AddTransition(Step::Idle, Step::Land, [&never] { return never; });
    fsm.Prepare();
    fsm.AddTransition(Step::Idle, Step::Intro, [] { return true; });
    fsm.Tick(); // Idle had a list when entered: the new transition is in it
    EXPECT_EQ(fsm.CurrentState(), Step::Intro);

    fsm.AddTransition(Step::Intro, Step::Climb, [] { return true; });
    fsm.Tick(); // Intro had none when entered
    EXPECT_EQ(fsm.CurrentState(), Step::Intro);

    fsm.SetDefaultState(Step::Intro);
    fsm.Prepare(); // entering it again does not leave and re-enter the current state...
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), Step::Intro);
    fsm.SetDefaultState(Step::Idle);
    fsm.Prepare();
    fsm.Tick(); // ...but leaving and coming back picks the list up
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), Step::Climb);
}

TEST_F(TransitionalFsm, EmptyMachineTicksQuietly) {
    fsm.Tick();
    fsm.LateTick();
    EXPECT_EQ(fsm.CurrentState(), Step::Idle);
    EXPECT_TRUE(Take().empty());
}

// A tutorial step may add the next step's transitions from inside a condition: the lists being checked must not
// grow under the running condition, and the additions count from the next tick.
TEST_F(TransitionalFsm, TransitionsAddedByAConditionJoinAfterTheCheck) {
    static_assert(!std::is_copy_constructible_v<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<Step>>);
    static_assert(!std::is_copy_assignable_v<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<Step>>);
    AddRecorded(Step::Idle);
    AddRecorded(Step::Intro);
    AddRecorded(Step::Climb);
    int asked = 0;
    const std::string capture(200, 'x'); // a capture on the heap, so a moved condition would read freed memory
    fsm.AddAnyTransition(Step::Intro, [this, &asked, capture] {
        if (++asked == 1) {
            for (int i = 0; i < 64; ++i) {
                fsm.AddAnyTransition(Step::Climb, [] { return true; });
                fsm.AddTransition(Step::Idle, Step::Climb, [] { return true; });
            }
        }
        return capture.size() != 200;
    });
    fsm.AddTransition(Step::Idle, Step::Intro, [] { return false; });
    fsm.Prepare();
    Take();
    fsm.Tick();
    EXPECT_EQ(Take(), (Log{"Idle.tick@Idle"})) << "the additions did not take part in the check that made them";
    fsm.Tick();
    EXPECT_EQ(fsm.CurrentState(), Step::Climb);
    EXPECT_EQ(asked, 2);
}
