/*
 * Checks the not-enough toast, the token confirmation and the manual reminder on one root, by
 * raising events, clicking buttons by their path and stepping time. Two of these windows close
 * themselves after a delay, so the tests step to just before and just after that moment, or switch
 * state in between, to see that a pending close touches its own window only. Each test builds its
 * own screen, but the calendar and the settings are shared by the whole process, so the reminder
 * test sets both up and puts the calendar back.
 */
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Environment/Calendar.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/NotEnoughResourcePanel.h"
#include "Source/Ui/TokenConfirmationPanel.h"
#include "Source/Ui/TutorialAndManualReminderPanel.h"
#include "tests/Source/Ui/ScreenFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Source::Ui::NotEnoughResourceEvent;
using Source::Ui::NotEnoughResourcePanel;
using Source::Ui::TokenConfirmationPanel;
using Source::Ui::TutorialAndManualReminderPanel;
using Tests::RootScreen;

/// A root with the toast, the confirmation and the reminder among its modals, besides ModalA and an overlay.
struct SharedModalScreen {
    // The template callback fills the members as it builds the tree, so the references are usable
    // once SpawnActor returns. The constructor ends with the root in state A and no modal open,
    // which is where the tests start.
    SharedModalScreen() {
        root =
            world.world->SpawnActor<Tests::TestRoot>(Engine::Template("TestRoot", [this](Engine::SceneObject& object) {
                object.AddComponent<Engine::RectTransform>();
                object.AddComponent<Engine::CanvasScaler>();
                object.AddComponent<Engine::Canvas>();
                // The root's BeginPlay registers a, b and c as states, so they are set here, while
                // the object is still being built.
                auto rootRef = object.AddComponent<Tests::TestRoot>();
                rootRef->a = RootScreen::State<Tests::StateA>(object, "A");
                rootRef->b = RootScreen::State<Tests::StateB>(object, "B");
                rootRef->c = RootScreen::State<Tests::StateC>(object, "C");
                modalA = RootScreen::Modal<Tests::ModalA>(object, "ModalA");
                overlay = RootScreen::Modal<Tests::ModalB>(object, "Overlay");
                overlay->actAsOverlay = true;

                toast = RootScreen::Modal<NotEnoughResourcePanel>(object, "Toast");
                // As an overlay the toast leaves the window under it visible.
                toast->actAsOverlay = true;
                auto banner = Engine::UiFactory::CreatePanel(toast->GetSceneObject(), "Banner", {600, 100});
                toast->notEnoughCurrencyParent = Engine::Ref<Engine::SceneObject>(banner->GetSceneObject());
                toast->message = Engine::UiFactory::CreateLabel(banner->GetSceneObject(), "Message", "");

                confirmation = RootScreen::Modal<TokenConfirmationPanel>(object, "Confirmation");
                auto& panel = confirmation->GetSceneObject();
                // The object names form the paths the tests use, such as
                // TestRoot/Confirmation/Question/Yes; renaming one breaks the clicks and lookups.
                auto question = Engine::UiFactory::CreateRect(panel, "Question", {600, 400});
                confirmation->confirmationPanel = Engine::Ref<Engine::SceneObject>(question->GetSceneObject());
                confirmation->yesButton = Engine::UiFactory::CreateButton(question->GetSceneObject(), "Yes", "YES");
                Engine::RectTransform::Of(confirmation->yesButton->GetSceneObject())->SetAnchoredPosition({-200, 0});
                confirmation->noButton = Engine::UiFactory::CreateButton(question->GetSceneObject(), "No", "NO");
                Engine::RectTransform::Of(confirmation->noButton->GetSceneObject())->SetAnchoredPosition({200, 0});
                auto success = Engine::UiFactory::CreateRect(panel, "Success", {600, 400});
                confirmation->tokenDeductionSuccessful = Engine::Ref<Engine::SceneObject>(success->GetSceneObject());
                // The handlers hold their own reference to the panel, so they do not depend on
                // this local or on the fixture's members.
                const Engine::Ref<TokenConfirmationPanel> target(confirmation);
                confirmation->yesButton->Clicked().Add([target] { target->OnYesButtonClicked(); });
                confirmation->noButton->Clicked().Add([target] { target->OnNoButtonClicked(); });

                reminder = RootScreen::Modal<TutorialAndManualReminderPanel>(object, "Reminder");
                // Confirm looks its window up by type, and the lookup goes through this list, so a
                // window left out would not be opened.
                rootRef->modals = {modalA, overlay, toast, confirmation, reminder};
            }));
        driver.Step();
        root->SwitchState(Tests::TestState::A);
        driver.Step();
    }

    Source::Ui::ModalWindowManager& Stack() const { return *root->GetModalWindowManager(); }

    /// The confirmation opened the way the shop does it: prepared with the callbacks of this showing.
    void Confirm(std::function<void()> allow, std::function<void()> deny) {
        // The callbacks are copied into the preparation, since the root may run it again after
        // Confirm has returned. The cast holds because the type asked for is the type being
        // prepared.
        root->ShowModal<TokenConfirmationPanel>([allow, deny](Source::Ui::ModalWindow& window) {
            static_cast<TokenConfirmationPanel&>(window).Prepare(allow, deny);
        });
        driver.Step();
    }

    // Must stay above the driver, whose initialiser takes this world's engine.
    Tests::BootedWorld world;
    Tests::ScreenDriver driver{world.engine};
    Engine::Ref<Tests::TestRoot> root;
    Engine::Ref<Tests::ModalA> modalA;
    Engine::Ref<Tests::ModalB> overlay;
    Engine::Ref<NotEnoughResourcePanel> toast;
    Engine::Ref<TokenConfirmationPanel> confirmation;
    Engine::Ref<TutorialAndManualReminderPanel> reminder;
};

TEST(NotEnoughToast, TwoTapsWithinItsTimeShowOneToastThatClosesOnTheFirstsTime) {
    SharedModalScreen screen;
    NotEnoughResourceEvent(CurrencyType::Tokens).Call();
    screen.driver.Step();
    EXPECT_TRUE(screen.toast->IsOpen());
    EXPECT_EQ(screen.driver.Text("TestRoot/Toast/Banner/Message"), "Not Enough Tokens");
    screen.driver.engine.StepSeconds(1.0);
    // Another currency on purpose: had this tap been accepted, the text would have changed to
    // Cash.
    NotEnoughResourceEvent(CurrencyType::Cash).Call();
    EXPECT_EQ(screen.Stack().Count(), 1) << "the second tap is dropped, not queued";
    EXPECT_EQ(screen.driver.Text("TestRoot/Toast/Banner/Message"), "Not Enough Tokens");
    // 1.0 + 0.45 puts the toast at about 1.45 s, still open; the next 0.1 takes it to 1.55 s, past
    // its 1.5 s. Had the second tap restarted the time, it would have stayed until about 2.5 s.
    screen.driver.engine.StepSeconds(0.45);
    EXPECT_TRUE(screen.toast->IsOpen());
    screen.driver.engine.StepSeconds(0.1);
    EXPECT_FALSE(screen.toast->IsOpen());
    EXPECT_FALSE(screen.toast->IsPlaying());
    EXPECT_EQ(screen.Stack().Count(), 0);
}

TEST(NotEnoughToast, ItsCloseLeavesAModalOpenedAboveItOpen) {
    // The two kinds differ below the top: ModalA hides the toast, while the overlay leaves it
    // visible. Its delayed close has to work in both cases.
    for (bool overlayAbove : {false, true}) {
        SCOPED_TRACE(overlayAbove ? "an overlay above" : "a modal above");
        SharedModalScreen screen;
        NotEnoughResourceEvent(CurrencyType::Cash).Call();
        screen.driver.engine.StepSeconds(0.5);
        const Engine::Ref<Source::Ui::ModalWindow> above = overlayAbove
                                                               ? Engine::Ref<Source::Ui::ModalWindow>(screen.overlay)
                                                               : Engine::Ref<Source::Ui::ModalWindow>(screen.modalA);
        screen.root->ShowModal(above);
        // 0.5 + 1.2 is 1.7 s, so the toast's time runs out while another window is on top.
        screen.driver.engine.StepSeconds(1.2);
        EXPECT_TRUE(above->IsOpen());
        // The toast's entry was taken out from under the top one; closing the top instead would
        // have left the toast's entry and shut the wrong window.
        EXPECT_EQ(screen.Stack().Count(), 1);
        EXPECT_EQ(screen.Stack().CurrentModal()->Window(), above);
        EXPECT_FALSE(screen.toast->IsPlaying());
    }
}

TEST(NotEnoughToast, ClosedWithTheRestItClosesNothingLaterAndShowsAgain) {
    SharedModalScreen screen;
    NotEnoughResourceEvent(CurrencyType::Tokens).Call();
    screen.driver.engine.StepSeconds(0.5);
    screen.root->SwitchState(Tests::TestState::B); // closes every modal
    screen.root->ShowModal(screen.modalA);
    // Again 1.7 s after the toast opened: a close still pending from before the switch would have
    // fired by now and hit ModalA.
    screen.driver.engine.StepSeconds(1.2);
    EXPECT_TRUE(screen.modalA->IsOpen()) << "the toast's close was its own, not the top's";
    // A toast that still counted as playing would drop this event, as it drops a second tap, so
    // this also checks that the switch ended the first showing.
    NotEnoughResourceEvent(CurrencyType::Seasonal).Call();
    screen.driver.Step();
    EXPECT_TRUE(screen.toast->IsOpen());
    EXPECT_EQ(screen.driver.Text("TestRoot/Toast/Banner/Message"), "Not Enough Seasonal");
}

TEST(TokenConfirmation, NoDeniesBeforeTheClose) {
    SharedModalScreen screen;
    std::vector<std::string> calls;
    screen.Confirm([&] { calls.push_back("allow"); },
                   [&] { calls.push_back(screen.confirmation->IsOpen() ? "deny while open" : "deny after close"); });
    screen.driver.Click("TestRoot/Confirmation/Question/No");
    // Long enough for a delayed close or a second callback to show up in the list.
    screen.driver.engine.StepSeconds(2);
    EXPECT_EQ(calls, std::vector<std::string>{"deny while open"});
    EXPECT_FALSE(screen.confirmation->IsOpen());
}

TEST(TokenConfirmation, YesShowsTheSuccessThenClosesThenAllows) {
    SharedModalScreen screen;
    std::vector<std::string> calls;
    screen.Confirm([&] { calls.push_back(screen.confirmation->IsOpen() ? "allow while open" : "allow after close"); },
                   [&] { calls.push_back("deny"); });
    EXPECT_TRUE(screen.driver.Shows("TestRoot/Confirmation/Question"));
    EXPECT_FALSE(screen.driver.Shows("TestRoot/Confirmation/Success"));
    screen.driver.Click("TestRoot/Confirmation/Question/Yes");
    screen.driver.Step();
    EXPECT_TRUE(screen.driver.Shows("TestRoot/Confirmation/Success"));
    // About 1.4 s after the tap the success is still up and nothing has been allowed; 0.2 s more
    // crosses the 1.5 s mark, where the window closes and then calls `allow`.
    screen.driver.engine.StepSeconds(1.4);
    EXPECT_TRUE(screen.confirmation->IsOpen());
    EXPECT_TRUE(calls.empty());
    screen.driver.engine.StepSeconds(0.2);
    // Comparing the whole list also rules out a call to `deny`.
    EXPECT_EQ(calls, std::vector<std::string>{"allow after close"});
}

TEST(TokenConfirmation, YesTappedTwiceSpendsTheTokensOnce) {
    SharedModalScreen screen;
    int tokens = 100;
    int allowed = 0;
    const auto spend = [&] {
        ++allowed;
        tokens -= 30;
    };
    // The second callback may be empty when, as here, the answer is never No.
    screen.Confirm(spend, {});
    screen.driver.Click("TestRoot/Confirmation/Question/Yes");
    screen.driver.engine.StepSeconds(0.5);
    // Half a second in, while the success is still showing and the tokens are not yet spent.
    screen.driver.Click("TestRoot/Confirmation/Question/Yes");
    screen.confirmation->OnYesButtonClicked(); // a tap that reached the handler all the same
    screen.driver.engine.StepSeconds(2);
    // One spend out of three taps: 100 - 30 = 70. Counting the calls as well as the tokens tells a
    // repeated callback from a wrong amount.
    EXPECT_EQ(allowed, 1);
    EXPECT_EQ(tokens, 70);

    // The next confirmation answers again.
    screen.Confirm(spend, {});
    screen.driver.Click("TestRoot/Confirmation/Question/Yes");
    screen.driver.engine.StepSeconds(2);
    // 70 - 30 = 40: the guard against repeated taps lasts for one showing and is lifted by the
    // next.
    EXPECT_EQ(tokens, 40);
}

TEST(TokenConfirmation, ASwitchDuringTheSuccessClosesNothingAndSpendsNothing) {
    SharedModalScreen screen;
    int allowed = 0;
    screen.Confirm([&] { ++allowed; }, {});
    screen.driver.Click("TestRoot/Confirmation/Question/Yes");
    screen.driver.engine.StepSeconds(0.5);
    // Closes the confirmation before its 1.5 s are up, so the delayed part must be dropped: no
    // close of whatever is on top by then, and no `allow`.
    screen.root->SwitchState(Tests::TestState::B);
    screen.root->ShowModal(screen.modalA);
    screen.driver.engine.StepSeconds(2);
    EXPECT_TRUE(screen.modalA->IsOpen());
    EXPECT_EQ(allowed, 0);
}

TEST(TutorialAndManualReminder, CanShowOnlyOnTheFirstNightOfASave) {
    SharedModalScreen screen;
    // An empty save, so the reminder counts as never shown.
    Source::Tools::SettingsStore::PrepareSettings(std::make_shared<Engine::NbtCompound>());
    auto& calendar = Source::Environment::Calendar::Shared();
    // The calendar is one shared instance, so a copy is kept and written back at the end for the
    // tests that follow. EXPECT failures do not leave the function, but an ASSERT added in between
    // would skip that last line.
    const Source::Environment::Calendar kept = calendar;
    // The order matters: showing the reminder is stored in the settings and not reset between
    // rows, so the row that shows it has to come last.
    const struct {
        const char* name;
        int day;
        bool dayTime;
        bool showFirst;
        bool canShow;
    } rows[] = {{"day 1 by night, never shown", 1, false, false, true},
                {"day 1 by day", 1, true, false, false},
                {"day 2 by night", 2, false, false, false},
                {"day 1 by night, shown before", 1, false, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        calendar.Set(row.day, row.dayTime);
        if (row.showFirst) {
            // -1 stands until the reminder is first shown. Showing it writes 1, and that value,
            // not the day or the hour, makes the last row false.
            EXPECT_EQ(Source::Tools::SettingsStore::TutorialAndManualPanelDisplayedValue(), -1);
            screen.root->ShowModal(screen.reminder);
            EXPECT_EQ(Source::Tools::SettingsStore::TutorialAndManualPanelDisplayedValue(), 1);
            screen.reminder->OnCloseButtonClick();
        }
        EXPECT_EQ(screen.reminder->CanShow(), row.canShow);
    }
    calendar = kept;
}

} // namespace
