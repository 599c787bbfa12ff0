/*
 * Runs scripts of modal opens and closes on a fresh root and checks what was announced, in which
 * order, and what is left open. In the table test a case's `act` drives the root while a StackLog
 * gathers one line per event or preparation; the loop then compares those lines, the entry count
 * and the visible windows. The second test works from inside an event: a subscriber opens a window
 * while another is still being closed.
 */
#include "Source/Ui/ModalWindowManager.h"

#include "Source/Ui/ModalEvents.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Ui/ScreenFixtures.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Ui::ModalClosedEvent;
using Source::Ui::ModalShownEvent;
using Source::Ui::ModalWindow;
using Tests::RootScreen;

/// Notes every shown and closed event and every preparation, with whether the stack held anything right then.
struct StackLog {
    // Both callbacks keep `this`, and one keeps the screen, so a log has to stay where it was
    // built and be used while that screen lives.
    explicit StackLog(RootScreen& screen)
        : shown([this, &screen](const ModalShownEvent& event) {
              // A window opened on an empty stack is announced before it counts as open, hence the
              // mark. With an entry already below it, or when a lower window comes back, the stack
              // is not empty and the mark is left off.
              lines.push_back("shown " + event.ShownModal()->GetSceneObject().GetName() +
                              (screen.Stack().ModalIsOpen() ? "" : " (stack empty)"));
          }),
          closed([this](const ModalClosedEvent&) { lines.push_back("closed"); }) {}

    // The label is captured by value because the callback outlives the ShowModal call: it runs
    // again when the window comes back to the top.
    Source::Ui::PrepareModal Prepare(const std::string& label) {
        return [this, label](ModalWindow&) { lines.push_back("prepare " + label); };
    }

    // Declared before the recorders, so it exists before either can write to it and is destroyed
    // after them.
    std::vector<std::string> lines;
    Tests::EventRecorder<ModalShownEvent> shown;
    Tests::EventRecorder<ModalClosedEvent> closed;
};

struct StackCase {
    const char* name;
    std::function<void(RootScreen&, StackLog&)> act;
    std::vector<std::string> lines;
    int entries;
    std::vector<std::string> open; // windows visible at the end
};

TEST(ModalWindowManager, KeepsTheStackAsTheScenariosSay) {
    const std::vector<StackCase> cases = {
        {"a non-overlay hides the one below; closing it shows that one again, prepared and announced",
         [](RootScreen& s, StackLog& log) {
             s.root->ShowModal(s.modalA, log.Prepare("A"));
             s.root->ShowModal(s.modalB, log.Prepare("B"));
             // B's closed event comes first, then A's own stored preparation, then A's shown
             // event.
             s.root->CloseModal();
         },
         {"prepare A", "shown ModalA (stack empty)", "prepare B", "shown ModalB", "closed", "prepare A",
          "shown ModalA"},
         1,
         {"ModalA"}},
        {"an overlay leaves the one below; closing it only prepares that one again",
         [](RootScreen& s, StackLog& log) {
             s.root->ShowModal(s.modalA, log.Prepare("A"));
             s.root->ShowModal(s.overlay, log.Prepare("O"));
             // A was never hidden, so it gets no second shown event, only its preparation.
             s.root->CloseModal();
         },
         {"prepare A", "shown ModalA (stack empty)", "prepare O", "shown Overlay", "closed", "prepare A"},
         1,
         {"ModalA"}},
        {"an exclusive one over two leaves one entry, with no closed events",
         [](RootScreen& s, StackLog& log) {
             s.root->ShowModal(s.modalA, {});
             s.root->ShowModal(s.overlay, {});
             // Drops the lines of the setup, so the expectation covers the exclusive window alone.
             log.lines.clear();
             s.root->ShowModal(s.exclusive, {});
         },
         {"shown Exclusive (stack empty)"},
         1,
         {"Exclusive"}},
        {"closing an empty stack does nothing", [](RootScreen& s, StackLog&) { s.root->CloseModal(); }, {}, 0, {}},
        {"a window opened twice has two entries; closing the top shows it again through the lower one",
         [](RootScreen& s, StackLog& log) {
             s.root->ShowModal(s.modalA, log.Prepare("first"));
             s.root->ShowModal(s.modalA, log.Prepare("second"));
             // The lower entry kept its own callback, so "first" is prepared again, not "second".
             s.root->CloseModal();
         },
         {"prepare first", "shown ModalA (stack empty)", "prepare second", "shown ModalA", "closed", "prepare first",
          "shown ModalA"},
         1,
         {"ModalA"}},
        {"a switch closes every modal silently",
         [](RootScreen& s, StackLog& log) {
             s.root->ShowModal(s.modalA, {});
             s.root->ShowModal(s.overlay, {});
             log.lines.clear();
             s.root->SwitchState(Tests::TestState::B);
         },
         {},
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RootScreen screen;
        StackLog log(screen);
        c.act(screen, log);
        EXPECT_EQ(log.lines, c.lines);
        EXPECT_EQ(screen.Stack().Count(), c.entries);
        std::vector<std::string> open;
        // Names are gathered in the order of the root's modal list, not of opening, so a case with
        // several open windows must list them that way.
        for (const auto& modal : screen.root->modals) {
            if (modal->IsOpen()) {
                EXPECT_TRUE(modal->GetSceneObject().IsActiveSelf());
                open.push_back(modal->GetSceneObject().GetName());
            }
        }
        EXPECT_EQ(open, c.open);
    }
}

TEST(ModalWindowManager, SubscribersMayOpenAndCloseModalsInsideAnEvent) {
    RootScreen screen;
    // The last CloseModal raises a closed event too; without this flag the overlay would be opened
    // again there.
    bool reopened = false;
    Tests::EventRecorder<ModalClosedEvent> closed([&](const ModalClosedEvent&) {
        if (!reopened) {
            reopened = true;
            screen.root->ShowModal(screen.overlay);
        }
    });
    screen.root->ShowModal(screen.modalA);
    screen.root->ShowModal(screen.modalB);
    // B closes and the subscriber opens the overlay: it is the new top, and A waits under it until it closes.
    screen.root->CloseModal();
    // A and B made two entries; B's went and the overlay's came.
    EXPECT_EQ(screen.Stack().Count(), 2);
    EXPECT_TRUE(screen.overlay->IsOpen());
    // An overlay hides nothing, but B had already hidden A, and A is shown again only once it is
    // on top.
    EXPECT_FALSE(screen.modalA->IsOpen());
    EXPECT_FALSE(screen.modalB->IsOpen());
    screen.root->CloseModal();
    EXPECT_TRUE(screen.modalA->IsOpen());
}

} // namespace
