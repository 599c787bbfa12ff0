/*
 * Checks how a popup opens and closes on a root screen's modal stack, with and without an
 * animator. A popup without one closes within the click, while an animated one stays open until
 * its hide has played, so the tests step time between the tap and the checks. Counters on each
 * popup and a recorder of the global closed event show how often a close was reported. An audio
 * double records clicks and haptics.
 */
#include "Source/Ui/EncouragingPanel.h"

#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ModalEvents.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Source/Ui/ScreenFixtures.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Source::Ui::ModalClosedEvent;
using Tests::RootScreen;

struct PopupScreen : RootScreen {
    PopupScreen() {
        audio = world.engine.Create("Audio")->AddComponent<Tests::AudioManagerDouble>();
        // The callbacks capture this and write to its counters, so the fixture must stay where it
        // was built.
        animatedPopup->SubscribeClosed([this] { ++animatedClosed; });
        plainPopup->SubscribeClosed([this] { ++plainClosed; });
    }
    /// Shown through the root, the way the command queue does it.
    void Open(const Engine::Ref<Tests::TestPopup>& popup) {
        // The popup goes onto the root's stack first, and only then starts its own showing.
        root->ShowModal(popup);
        popup->ShowPopup();
        driver.Step();
    }
    Engine::Ref<Tests::AudioManagerDouble> audio;
    int animatedClosed = 0;
    int plainClosed = 0;
};

TEST(EncouragingPanel, WithAnAnimatorTwoTapsCloseItOnceAtTheEndOfTheHide) {
    PopupScreen screen;
    Tests::EventRecorder<ModalClosedEvent> closed;
    screen.Open(screen.animatedPopup);
    screen.driver.engine.StepSeconds(0.3); // the show animation has played
    screen.driver.Click("AnimatedPopup/CloseButton");
    // Falls into the running hide. It must neither start a second one nor play the click sound
    // again, so each count below stays at 1.
    screen.driver.Click("AnimatedPopup/CloseButton");
    EXPECT_TRUE(screen.animatedPopup->IsOpen()) << "the hide animation is still playing";
    screen.driver.engine.StepSeconds(0.3);
    EXPECT_FALSE(screen.animatedPopup->IsOpen());
    EXPECT_EQ(screen.animatedClosed, 1);
    EXPECT_EQ(closed.Events().size(), 1u);
    EXPECT_EQ(screen.audio->clicks, 1);
}

TEST(EncouragingPanel, WithoutAnAnimatorItShowsAndClosesAgainAndAgain) {
    PopupScreen screen;
    // Repeated because a popup has to be usable again after closing, with exactly one closed call
    // for each round.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        screen.Open(screen.plainPopup);
        ASSERT_TRUE(screen.driver.Shows("PlainPopup/CloseButton"));
        screen.driver.Click("PlainPopup/CloseButton");
        EXPECT_FALSE(screen.plainPopup->IsOpen());
        EXPECT_EQ(screen.plainClosed, round);
    }
}

TEST(EncouragingPanel, ClosedByASwitchRaisesNoClosed) {
    PopupScreen screen;
    screen.Open(screen.plainPopup);
    // The switch takes the popup down itself, without going through the popup's own close, so its
    // subscribers hear nothing.
    screen.root->SwitchState(Tests::TestState::B);
    EXPECT_FALSE(screen.plainPopup->IsOpen());
    EXPECT_EQ(screen.plainClosed, 0);
    // Closing it now, off the stack, closes nothing else and raises nothing.
    screen.root->ShowModal(screen.modalA);
    screen.plainPopup->Close();
    // Modal A is now on top, so a close that simply took the top of the stack would have removed
    // it.
    EXPECT_TRUE(screen.modalA->IsOpen());
    EXPECT_EQ(screen.plainClosed, 0);
}

TEST(EncouragingPanel, AnOverlayOpenedDuringTheHideSurvivesIt) {
    PopupScreen screen;
    Tests::EventRecorder<ModalClosedEvent> closed;
    screen.Open(screen.animatedPopup);
    screen.driver.engine.StepSeconds(0.3);
    screen.driver.Click("AnimatedPopup/CloseButton");
    // Opened while the hide still plays. When that ends, the popup is no longer on top and must
    // remove itself, not the current modal.
    screen.root->ShowModal(screen.overlay);
    screen.driver.engine.StepSeconds(0.3);
    EXPECT_FALSE(screen.animatedPopup->IsOpen());
    EXPECT_TRUE(screen.overlay->IsOpen());
    EXPECT_EQ(screen.Stack().Count(), 1);
    EXPECT_EQ(screen.Stack().CurrentModal()->Window(), screen.overlay);
    EXPECT_EQ(screen.animatedClosed, 1);
    EXPECT_EQ(closed.Events().size(), 1u);
}

TEST(EncouragingPanel, PlaysItsHapticWhenShown) {
    PopupScreen screen;
    // Set before opening, because the haptic is played as part of showing.
    screen.plainPopup->showingHaptic = Source::System::HapticClip{"Cheer"};
    screen.Open(screen.plainPopup);
    ASSERT_EQ(screen.audio->haptics.size(), 1u);
    EXPECT_EQ(screen.audio->haptics[0].first, "Cheer");
    EXPECT_EQ(screen.audio->haptics[0].second, Source::System::HapticPreset::Selection);
    screen.Open(screen.animatedPopup); // no haptic set
    // Still the one from the first popup: without a clip, showing plays none.
    EXPECT_EQ(screen.audio->haptics.size(), 1u);
}

} // namespace
