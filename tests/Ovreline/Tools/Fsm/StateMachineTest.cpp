/*
 * Pins down the order in which a state machine runs exit and enter callbacks and what it reports
 * as current and previous state meanwhile. The fixture registers states whose callbacks write
 * their name and the state current at that moment into a log; a test switches, takes the log and
 * compares it whole. That makes order, repeats and missing calls visible in one comparison. Later
 * tests cover switches and terminations made inside callbacks, throwing exits, and refused or
 * empty states.
 */
#include "Ovreline/Tools/Fsm/StateMachine.h"

#include "Ovreline/Tools/Fsm/StateMachineException.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using Ovreline::Tools::Fsm::StateMachineException;

namespace StateMachineTest {

// Home must stay the zero value: the machine reports zero as current before the first switch and
// after Terminate, even when no such state was added.
enum class Screen { Home = 0, Shop = 1, Map = 2, Hangar = 3 };

constexpr auto EnumNamesOf(Screen) {
    return std::to_array<Engine::EnumName<Screen>>(
        {{Screen::Home, "Home"}, {Screen::Shop, "Shop"}, {Screen::Map, "Map"}, {Screen::Hangar, "Hangar"}});
}

// Records each callback with the state the machine reports while it runs.
class StateMachine : public ::testing::Test {
protected:
    // The name is captured by value since the callbacks run after this function has returned; the
    // log and the machine are reached through this.
    void AddRecorded(Screen state) {
        std::string name = Engine::EnumToString(state);
        fsm.Add(
            state, [this, name] { Note(name + ".enter"); }, [this, name] { Note(name + ".tick"); },
            [this, name] { Note(name + ".exit"); });
    }
    void Note(const std::string& what) { log.push_back(what + "@" + Engine::EnumToString(fsm.CurrentState())); }
    // Empties the log as it returns it, so each comparison sees only the calls made since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Ovreline::Tools::Fsm::StateMachine<Screen> fsm;
    std::vector<std::string> log;
};

} // namespace StateMachineTest

using StateMachineTest::Screen;
using StateMachineTest::StateMachine;
using Log = std::vector<std::string>;

// The machine points into its own table of states, so a copy would tick the original's states.
static_assert(!std::is_copy_constructible_v<Ovreline::Tools::Fsm::StateMachine<Screen>> &&
              !std::is_copy_assignable_v<Ovreline::Tools::Fsm::StateMachine<Screen>>);

TEST_F(StateMachine, SwitchRunsOldExitThenNewEnterBeforeTheNewStateIsCurrent) {
    AddRecorded(Screen::Shop);
    AddRecorded(Screen::Map);
    fsm.SwitchTo(Screen::Shop);
    EXPECT_EQ(Take(), (Log{"Shop.enter@Home"}));
    EXPECT_EQ(fsm.PreviousState(), Screen::Home); // the first switch leaves nothing

    fsm.SwitchTo(Screen::Map);
    EXPECT_EQ(Take(), (Log{"Shop.exit@Shop", "Map.enter@Shop"}));
    EXPECT_EQ(fsm.CurrentState(), Screen::Map);
    EXPECT_EQ(fsm.PreviousState(), Screen::Shop);

    fsm.Tick();
    EXPECT_EQ(Take(), (Log{"Map.tick@Map"}));

    fsm.SwitchToPreviousState();
    EXPECT_EQ(fsm.CurrentState(), Screen::Shop);
    EXPECT_EQ(fsm.PreviousState(), Screen::Map);
}

TEST_F(StateMachine, SwitchToPreviousBeforeAnySwitchGoesToTheZeroValue) {
    AddRecorded(Screen::Shop);
    fsm.SwitchTo(Screen::Shop);
    // PreviousState is Home after the first switch although Home was not left, so the call has a
    // target but no state to enter until Home is added.
    EXPECT_THROW(fsm.SwitchToPreviousState(), StateMachineException); // Home was never added
    AddRecorded(Screen::Home);
    fsm.SwitchToPreviousState();
    EXPECT_EQ(fsm.CurrentState(), Screen::Home);
}

TEST_F(StateMachine, SwitchToTheCurrentStateWarnsOrReEnters) {
    AddRecorded(Screen::Shop);
    AddRecorded(Screen::Map);
    fsm.SwitchTo(Screen::Shop);
    fsm.SwitchTo(Screen::Map);
    Take();
    {
        Tests::LogCapture capture;
        fsm.SwitchTo(Screen::Map);
        EXPECT_EQ(capture.Messages(Engine::LogLevel::Warning),
                  (Log{"Trying to switch to Map but that is already current state"}));
    }
    EXPECT_TRUE(Take().empty());

    // Passing true forces a re-entry: exit and enter both run with Map current, and PreviousState
    // stays Shop instead of becoming Map.
    fsm.SwitchTo(Screen::Map, true);
    EXPECT_EQ(Take(), (Log{"Map.exit@Map", "Map.enter@Map"}));
    EXPECT_EQ(fsm.PreviousState(), Screen::Shop);
}

TEST_F(StateMachine, UnknownStateThrowsAndChangesNothing) {
    AddRecorded(Screen::Shop);
    fsm.SwitchTo(Screen::Shop);
    Take();
    try {
        fsm.SwitchTo(Screen::Hangar);
        FAIL() << "no exception";
    } catch (const StateMachineException& error) {
        EXPECT_STREQ(error.what(), "Trying to switch to unknown state Hangar");
    }
    try {
        // The enum has int beneath it, so 9 is a valid value without a name; the message then
        // shows the number.
        fsm.SwitchTo(static_cast<Screen>(9));
        FAIL() << "no exception";
    } catch (const StateMachineException& error) {
        EXPECT_STREQ(error.what(), "Trying to switch to unknown state 9");
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(fsm.CurrentState(), Screen::Shop);
}

TEST_F(StateMachine, TerminateRunsTheLastExitOnceAndKeepsPreviousState) {
    AddRecorded(Screen::Shop);
    AddRecorded(Screen::Map);
    fsm.SwitchTo(Screen::Shop);
    fsm.SwitchTo(Screen::Map);
    Take();
    fsm.Terminate();
    // The second Terminate and the Tick find no active state, so the log holds a single exit.
    fsm.Terminate();
    fsm.Tick();
    EXPECT_EQ(Take(), (Log{"Map.exit@Map"}));
    EXPECT_EQ(fsm.CurrentState(), Screen::Home);

    fsm.SwitchTo(Screen::Map); // no exit runs and PreviousState is not touched
    EXPECT_EQ(Take(), (Log{"Map.enter@Home"}));
    EXPECT_EQ(fsm.PreviousState(), Screen::Shop);
}

TEST_F(StateMachine, SwitchFromInsideCallbacks) {
    struct Case {
        const char* name;
        Screen nestedFrom; // the state whose callback switches
        bool fromExit;
        Log expected;
        Screen current;
        Screen previous;
    };
    const Case cases[] = {
        // Map.enter switches to Hangar while Shop is still current: Shop exits a second time, Hangar
        // enters, then the outer switch finishes and makes Map current.
        {"enter switches", Screen::Map, false,
         Log{"Shop.exit@Shop", "Map.enter@Shop", "Shop.exit@Shop", "Hangar.enter@Shop"}, Screen::Map, Screen::Shop},
        // Shop.exit switches to Hangar: the outer switch then records Hangar as the state left.
        {"exit switches", Screen::Shop, true,
         Log{"Shop.exit@Shop", "Shop.exit@Shop", "Hangar.enter@Shop", "Map.enter@Hangar"}, Screen::Map, Screen::Hangar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ovreline::Tools::Fsm::StateMachine<Screen> machine;
        Log seen;
        // Limits the nested switch to one. In the exit case Shop is still current, so switching to
        // Hangar runs Shop.exit again, and without the flag that call would switch again without
        // end.
        bool nested = false;
        auto note = [&](Screen state, const char* what) {
            seen.push_back(Engine::EnumToString(state) + what + "@" + Engine::EnumToString(machine.CurrentState()));
            // The std::string makes this compare characters; two const char pointers would compare
            // addresses.
            if (state == c.nestedFrom && (what == std::string(".exit")) == c.fromExit && !nested) {
                nested = true;
                machine.SwitchTo(Screen::Hangar);
            }
        };
        for (Screen s : {Screen::Shop, Screen::Map, Screen::Hangar}) {
            machine.Add(
                s, [&, s] { note(s, ".enter"); }, {}, [&, s] { note(s, ".exit"); });
        }
        machine.SwitchTo(Screen::Shop);
        seen.clear();
        machine.SwitchTo(Screen::Map);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(machine.CurrentState(), c.current);
        EXPECT_EQ(machine.PreviousState(), c.previous);
    }
}

TEST_F(StateMachine, ExitThatTerminatesLeavesPreviousStateAlone) {
    bool terminating = false;
    fsm.Add(Screen::Shop, {}, {}, [&] {
        // Terminate runs an exit itself, so the flag keeps this callback from calling it over and
        // over.
        if (!terminating) {
            terminating = true;
            fsm.Terminate();
        }
    });
    AddRecorded(Screen::Map);
    fsm.SwitchTo(Screen::Shop);
    fsm.SwitchTo(Screen::Map);
    EXPECT_EQ(fsm.CurrentState(), Screen::Map);
    // Terminate left no active state, so the outer switch goes on to enter Map without recording
    // Shop as the one left.
    EXPECT_EQ(fsm.PreviousState(), Screen::Home);
}

TEST_F(StateMachine, ExceptionFromExitLeavesTheOldStateCurrent) {
    AddRecorded(Screen::Map);
    fsm.Add(Screen::Shop, {}, {}, [] { throw std::runtime_error("exit failed"); });
    fsm.SwitchTo(Screen::Shop);
    EXPECT_THROW(fsm.SwitchTo(Screen::Map), std::runtime_error);
    EXPECT_EQ(fsm.CurrentState(), Screen::Shop);
    EXPECT_EQ(fsm.PreviousState(), Screen::Home);
    // Shop does not record, so an empty log shows that Map.enter was not reached after the throw.
    EXPECT_TRUE(Take().empty());
}

TEST_F(StateMachine, DuplicateStateIsRefusedAndTheFirstStays) {
    AddRecorded(Screen::Shop);
    EXPECT_THROW(fsm.Add(Screen::Shop, {}, {}, {}), Ovreline::Tools::Fsm::StateMachineException);
    fsm.SwitchTo(Screen::Shop);
    // An enter in the log shows that the first registration survived, since the refused one had no
    // callbacks.
    EXPECT_EQ(Take(), (Log{"Shop.enter@Home"}));
}

TEST_F(StateMachine, StateWithoutCallbacksSwitchesQuietly) {
    fsm.Add(Screen::Shop, {}, {}, {}, {});
    AddRecorded(Screen::Map);
    fsm.SwitchTo(Screen::Shop);
    fsm.Tick();
    fsm.SwitchTo(Screen::Map);
    fsm.SwitchTo(Screen::Shop);
    // Only Map records, so Shop's enters, exit and tick went through empty callbacks without an
    // exception.
    EXPECT_EQ(Take(), (Log{"Map.enter@Shop", "Map.exit@Map"}));
}
