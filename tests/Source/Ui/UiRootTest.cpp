/*
 * Checks how a root switches between its states, what it publishes and logs on the way, and how it
 * finds modals. Scenarios run on a fresh RootScreen; the states write their enters and exits to
 * the shared ScreenJournal, while a recorder gathers the change events. Building a RootScreen
 * clears that journal, so the screen has to be created before the actions whose lines are
 * compared. The remaining tests cover unknown ids, canvas order, modal lookup and destruction.
 */
#include "Source/Ui/UiRoot.h"

#include "Ovreline/Tools/Fsm/StateMachineException.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MenuStateChangeEvent.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Ui/ScreenFixtures.h"
#include "tests/Support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Ui::MenuStateChangeEvent;
using Tests::RootScreen;
using Tests::ScreenJournal;
using Tests::TestState;
using StateEvent = MenuStateChangeEvent<TestState>;

// Keeps the order of publishing, so one comparison checks both which events came and their
// sequence.
std::vector<TestState> Targets(const Tests::EventRecorder<StateEvent>& recorder) {
    std::vector<TestState> targets;
    for (const auto& event : recorder.Events()) {
        targets.push_back(event.TargetState());
    }
    return targets;
}

struct SwitchCase {
    const char* name;
    std::function<void(RootScreen&)> act;
    std::vector<std::string> journal;
    std::vector<TestState> events;
    TestState current;
    // Null means the log is not looked at for that case.
    const char* warning = nullptr;
};

TEST(UiRoot, SwitchesAsTheScenariosSay) {
    const std::vector<SwitchCase> cases = {
        {"a switch runs enter while the old state is current, then publishes",
         [](RootScreen& s) {
             // A is the zero value and so already the current id, but it has not been entered yet.
             // This first switch therefore enters it, with no exit before it.
             s.root->SwitchState(TestState::A);
             s.root->SwitchState(TestState::B);
         },
         {"enter A (current A)", "exit A", "enter B (current A)"},
         {TestState::A, TestState::B},
         TestState::B},
        {"to the current state: no exit, no enter, a warning, the event all the same",
         [](RootScreen& s) {
             s.root->SwitchState(TestState::B);
             s.root->SwitchState(TestState::B);
         },
         {"enter B (current A)"},
         {TestState::B, TestState::B},
         TestState::B,
         "Trying to switch to B but that is already current state"},
        {"A, B, C, then back twice: B, then C",
         [](RootScreen& s) {
             s.root->SwitchState(TestState::A);
             s.root->SwitchState(TestState::B);
             s.root->SwitchState(TestState::C);
             // Only the state left last is remembered, not a history: going back from C to B makes
             // C the previous one, so the second call returns to C rather than to A.
             s.root->ToPreviousState();
             s.root->ToPreviousState();
         },
         {"enter A (current A)", "exit A", "enter B (current A)", "exit B", "enter C (current B)", "exit C",
          "enter B (current C)", "exit B", "enter C (current B)"},
         {TestState::A, TestState::B, TestState::C, TestState::B, TestState::C},
         TestState::C},
        {"back before any switch goes to the zero state",
         [](RootScreen& s) { s.root->ToPreviousState(); },
         {"enter A (current A)"},
         {TestState::A},
         TestState::A},
        {"a missing state only runs the old state's exit",
         [](RootScreen& s) {
             s.root->SwitchState(TestState::C);
             // Missing was registered with an empty state. C's exit runs, nothing is entered, and
             // yet the event is published and the current id changes.
             s.root->SwitchState(TestState::Missing);
         },
         {"enter C (current A)", "exit C"},
         {TestState::C, TestState::Missing},
         TestState::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RootScreen screen;
        // Created after the screen, so these see only what the case itself does.
        Tests::EventRecorder<StateEvent> events;
        Tests::LogCapture log;
        c.act(screen);
        EXPECT_EQ(ScreenJournal(), c.journal);
        EXPECT_EQ(Targets(events), c.events);
        EXPECT_EQ(screen.root->CurrentState(), c.current);
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
        }
    }
}

TEST(UiRoot, AnUnknownIdThrowsAfterClosingTheModalsAndPublishesNothing) {
    RootScreen screen;
    screen.root->SwitchState(TestState::A);
    screen.root->ShowModal(screen.modalA);
    // Starts after the switch to A, so an empty list speaks for the failed switch alone.
    Tests::EventRecorder<StateEvent> events;
    try {
        screen.root->SwitchState(TestState::Unknown);
        FAIL() << "no exception";
    } catch (const Ovreline::Tools::Fsm::StateMachineException& error) {
        EXPECT_STREQ(error.what(), "Trying to switch to unknown state Unknown");
    }
    // The exception comes after the modals are closed but before the state changes: A stays
    // current, nothing is published, and ModalA is not reopened.
    EXPECT_TRUE(events.Events().empty());
    EXPECT_EQ(screen.root->CurrentState(), TestState::A);
    EXPECT_FALSE(screen.Stack().ModalIsOpen());
    EXPECT_FALSE(screen.modalA->IsOpen());
}

TEST(UiRoot, StatesStartHiddenAndDrawAboveTheRootCanvas) {
    RootScreen screen;
    // The current id is A from the start, yet A's object stays inactive until a switch enters it.
    EXPECT_EQ(screen.root->CurrentState(), TestState::A);
    EXPECT_FALSE(screen.root->a->GetSceneObject().IsActiveSelf());
    auto canvas = screen.root->b->GetSceneObject().GetComponent<Engine::Canvas>();
    EXPECT_TRUE(canvas->GetOverrideSorting());
    // One above the root's canvas, which RootScreen sets to 5.
    EXPECT_EQ(canvas->GetSortingOrder(), 6);
    screen.root->SwitchState(TestState::B);
    EXPECT_TRUE(screen.root->b->GetSceneObject().IsActiveInHierarchy());
}

TEST(UiRoot, FindsModalsByTypeAndOwningState) {
    RootScreen screen;
    // ModalA is the root's own and also in B's list: registered once, with no owning state.
    EXPECT_EQ(std::count(screen.root->modals.begin(), screen.root->modals.end(), screen.modalA), 1);
    EXPECT_TRUE(screen.modalA->OwnerState().IsEmpty());
    // BModal is in B's and C's lists: B registered it first.
    EXPECT_EQ(std::count(screen.root->modals.begin(), screen.root->modals.end(), screen.bModal), 1);
    EXPECT_EQ(screen.bModal->OwnerState(), screen.root->b);
    EXPECT_EQ(screen.cModal->OwnerState(), screen.root->c);

    EXPECT_EQ(screen.root->GetModal<Tests::ModalA>(), screen.modalA);
    EXPECT_FALSE(screen.root->GetModal<Tests::StateModal>()) << "B and C are hidden";
    // Naming the owning state finds its modal even while that state is hidden.
    EXPECT_EQ((screen.root->GetModal<Tests::StateModal, Tests::StateB>()), screen.bModal);
    // C lists BModal as well, but B owns it, so asking for C's gives CModal.
    EXPECT_EQ((screen.root->GetModal<Tests::StateModal, Tests::StateC>()), screen.cModal);
    // A brings no modals of its own, so the result is an empty reference.
    EXPECT_FALSE((screen.root->GetModal<Tests::StateModal, Tests::StateA>()));

    screen.root->SwitchState(TestState::C);
    // With C current, the type alone is enough; BModal stays out because B is hidden.
    EXPECT_EQ(screen.root->GetModal<Tests::StateModal>(), screen.cModal);
}

TEST(UiRoot, ShowingAModalNobodyHasWarnsAndOpensNothing) {
    RootScreen screen;
    Tests::LogCapture log;
    // BModal and CModal have this type, but their states are hidden, so a search by type alone
    // comes back empty.
    screen.root->ShowModal<Tests::StateModal>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "We got no modal for type StateModal"));
    EXPECT_FALSE(screen.Stack().ModalIsOpen());
}

TEST(UiRoot, DestructionExitsTheCurrentStateQuietly) {
    RootScreen screen;
    screen.root->SwitchState(TestState::B);
    // Created after the switch to B, whose own event would otherwise be counted.
    Tests::EventRecorder<StateEvent> events;
    ScreenJournal().clear();
    screen.root->Kill();
    // The check waits for a step, so it covers what follows Kill on the next step as well as the
    // call itself.
    screen.driver.Step();
    EXPECT_TRUE(events.Events().empty());
}

} // namespace
