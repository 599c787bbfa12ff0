// The quest line as a player meets it on the map: the claim with its popups, the save written after each claim,
// the quest strip, the timed popup's countdown.

#include "Engine/Core/Format.h"
#include "Engine/Device/Clock.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPath.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/DailyReward/DailyRewardSubSystem.h"
#include "Source/DailyReward/Gift_Handler.h"
#include "Source/Map/FlightMapPawn.h"
#include "Source/Purchasing/NamedReward.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/QuestCompletedPanel.h"
#include "Source/Ui/MainMenu/QuestPanel.h"
#include "Source/Ui/MainMenu/TimedQuestStartedPanel.h"
#include "Source/Ui/RewardingPanel.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Source::Quests::QuestsSubsystem;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::QuestCompletedPanel;
using Source::Ui::MainMenu::TimedQuestStartedPanel;

// These paths are resolved against the scene's object names, so renaming an object on the way
// breaks the clicks and checks made through them. The kill test also writes the first one into the
// script of a separately started game.
constexpr const char* QuestPopupClose = "MainMenuManager/QuestCompletedPanel/Panel/ClosePanelButton";
constexpr const char* RewardClose = "MainMenuManager/SharedModals/FlightSelectionRewardingPanel/Panel/CloseButton";
constexpr const char* TimedClose = "MainMenuManager/TimedQuestStartedPanel/Panel/ClosePanelButton";
constexpr const char* Strip = "MainMenuManager/FlightPlanSelectorState/QuestPanel";

/// A returning player's save; `change` edits the line before the write. This run's special offer has had its turn
/// and today's gift is opened, so that the map's queue runs to its end: the gift's city is drawn at random and may
/// be Kefalonia, where `Progress` puts the player.
void PrepareSave(const std::function<void(Tests::MenuScene&, QuestsSubsystem&)>& change = {}) {
    Tests::SaveAReturningPlayer([&](Tests::MenuScene& menu) {
        // `change` defaults to an empty function, and calling an empty std::function throws, hence
        // the test first.
        if (change) {
            change(menu, *menu.Mode().GetWorld()->GetSubsystem<QuestsSubsystem>());
        }
        menu.Mode().GetWorld()->GetSubsystem<Source::DailyReward::DailyRewardSubSystem>()->ClaimDailyReward();
    });
    // Set on the class and not on a panel object, so it is in place before the calling test builds
    // the scene it works with.
    Source::Ui::Shop::StarterOfferPanel::SetShownForTests(true);
}

// Reads `tag` from the first quest line of the save on disk, not from the running game. It gives
// -1 when there is no save, no quest data or no line, so an expected 0 also proves that the line
// was written.
std::int32_t SavedCount(const char* tag) {
    auto saved = Tests::ReadSave();
    const auto data = saved ? saved->QuestsData() : nullptr;
    const auto lines = data ? data->Get<Engine::NbtCompound>("questCollections") : nullptr;
    if (!lines || lines->Count() == 0) {
        return -1;
    }
    // The cast is to a reference, so a first child of another type throws std::bad_cast and fails
    // the test instead of yielding a wrong count.
    return dynamic_cast<const Engine::NbtCompound&>(*lines->Children().front()).GetInt(tag);
}

// The cash in the save on disk, or -1 without a save. Set beside GetEconomyHandler().GetAmount,
// which gives the running game's amount, it shows whether a payment has been written yet.
std::int32_t SavedCash() {
    auto saved = Tests::ReadSave();
    return saved ? saved->GetCurrency(CurrencyType::Cash) : -1;
}

/// The first `completed` quests met and the first `claimed` claimed, as a flight scene would have stored them,
/// with the player in Kefalonia, where the first quest is met.
void Progress(Tests::MenuScene& menu, QuestsSubsystem& quests, int completed, int claimed) {
    auto& maps = *menu.Mode().MapManager();
    maps.SetActiveCity(Engine::Ref<Source::Data::CityData>(maps.GetCityById("Kefalonia")));
    auto& line = *quests.questCollection;
    for (std::size_t i = 0; i < line.quests.size(); ++i) {
        // Every quest is set, the later ones to false, so nothing of the line's earlier state
        // remains. With 1 and 0 the first quest is met but unclaimed and the rest are neither;
        // with 2 and 2 the first two are met and claimed. Nothing here checks that `claimed` stays
        // within `completed`; callers keep to that.
        line.quests[i].Setup(static_cast<int>(i) < completed, static_cast<int>(i) < claimed);
    }
}

/// Steps until the quest-completed popup is open, at most five seconds; whether it opened.
bool QuestPopupOpens(Tests::MenuScene& menu) {
    auto popup = menu.Mode().MainMenuManager()->GetModal<QuestCompletedPanel>();
    // IsOpen is asked before each step, so a popup that is already open costs no frame and a
    // second call in a row returns at once. The limit of 300 frames is the five seconds at 60
    // frames a second.
    for (int frame = 0; frame < 300 && !popup->IsOpen(); ++frame) {
        menu.engine.StepFrames(1);
    }
    return popup->IsOpen();
}

// Expected texts go through the same translation service as the game's, so the tests hold whatever
// the wording of a term. Each call in these tests comes after a MenuScene has been built.
std::string Term(const char* term) {
    return Engine::TranslationService::Instance().GetTranslation(term);
}

TEST(QuestClaim, AClaimShowsThePopupThenTheRewardAndEachClaimReachesTheSaveAtOnce) {
    Tests::TempDataFolder data;
    PrepareSave([](Tests::MenuScene& menu, QuestsSubsystem& quests) { Progress(menu, quests, 1, 0); });
    Tests::MenuScene menu(false);
    Tests::ScreenDriver driver(menu.engine);
    auto root = menu.Mode().MainMenuManager();
    // The starting amount is taken from the loaded game and not written as a number, so the checks
    // below measure just the 500 the first quest pays, whatever the prepared save holds.
    const std::int32_t cash = menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
    ASSERT_TRUE(QuestPopupOpens(menu));
    EXPECT_EQ(root->GetModal<QuestCompletedPanel>()->questDescription->GetText(), Term("QUEST FLY TO KEFALONIA"));
    EXPECT_EQ(SavedCount("claimedQuests"), 0) << "nothing claimed before the popup closes";

    driver.Click(QuestPopupClose);
    // Thirty frames, half a second at 60 a second, let the popup close, the claim run and the
    // reward's panel open.
    driver.Step(30);
    EXPECT_TRUE(driver.Shows(RewardClose)) << "the reward's own panel";
    // Checked while the reward's panel is still open: the claim and its cash must be on disk
    // before the player dismisses anything.
    EXPECT_EQ(SavedCount("claimedQuests"), 1) << "claimed and written with its pay";
    EXPECT_EQ(SavedCash(), cash + 500);

    driver.Click(RewardClose);
    driver.Step(30);
    EXPECT_FALSE(root->GetModal<TimedQuestStartedPanel>()->IsOpen()) << "the next quest holds cash: no timed popup";
    // The amount is the same as before the panel was closed, so closing it must not pay a second
    // time.
    EXPECT_EQ(menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + 500);
    EXPECT_TRUE(driver.Shows(Strip));
}

TEST(QuestClaim, TwoMetQuestsAreClaimedInOrderThenTheTimedQuestIsAnnouncedWithItsCountdown) {
    Tests::TempDataFolder data;
    PrepareSave([](Tests::MenuScene& menu, QuestsSubsystem& quests) {
        Progress(menu, quests, 1, 0);
        // `Progress` marks just the first quest as met. The second asks for 2000 cash, which 5000
        // covers, so its popup can follow in the same run without being set up by hand.
        menu.Mode().GetEconomyHandler().SetResource(5000, CurrencyType::Cash);
    });
    // The clock is pinned because the countdown is compared to the second; with a running clock
    // the text would depend on how long the frames take.
    Engine::Clock::SetNowForTests(std::chrono::system_clock::now());
    Tests::MenuScene menu(false);
    Tests::ScreenDriver driver(menu.engine);
    auto root = menu.Mode().MainMenuManager();
    auto& line = *menu.Mode().GetWorld()->GetSubsystem<QuestsSubsystem>()->questCollection;
    const std::string titles[] = {Term("QUEST FLY TO KEFALONIA"), Term("QUEST HOLD 2000 CASH")};
    for (int quest = 0; quest < 2; ++quest) {
        SCOPED_TRACE(quest);
        ASSERT_TRUE(QuestPopupOpens(menu));
        EXPECT_EQ(root->GetModal<QuestCompletedPanel>()->questDescription->GetText(), titles[quest]);
        driver.Click(QuestPopupClose);
        driver.Step(30);
        ASSERT_TRUE(driver.Shows(RewardClose));
        // Expects 1 and then 2, each time before the reward is closed, so two claims saved
        // together at the end would fail here.
        EXPECT_EQ(SavedCount("claimedQuests"), quest + 1);
        driver.Click(RewardClose);
        driver.Step(30);
    }
    auto timed = root->GetModal<TimedQuestStartedPanel>();
    ASSERT_TRUE(timed->IsOpen());
    auto* goal = dynamic_cast<Source::Quests::TimedQuestType*>(line.quests[2].QuestType());
    ASSERT_NE(goal, nullptr);
    // The quest ends at start plus duration, so starting it at now minus duration plus X leaves
    // exactly X. Here X is 26 h, 3 min and 4 s, or 93600 + 180 + 4 = 93784 seconds, which reads as
    // 1d 2h 3m 4s. The LL keeps the product with the ticks in 64 bits.
    goal->SetStartDate(Engine::DateTime::Now() - goal->Duration() +
                       Engine::TimeSpan(((24 + 2) * 3600LL + 3 * 60 + 4) * Engine::TimeSpan::TicksPerSecond));
    driver.Step(1);
    // Each part is followed by a space, the last one included, so the trailing space belongs to
    // the expected text.
    EXPECT_EQ(timed->timerText->GetText(), "1d 2h 3m 4s ");
    EXPECT_NE(timed->rewardImage->GetSprite(), nullptr);
    driver.Click(TimedClose);
    driver.Step(2);
    EXPECT_FALSE(timed->IsOpen());
    Engine::Clock::ResetForTests();
}

/// A reward that answers as told and opens nothing.
class ScriptedReward : public Source::Purchasing::NamedReward {
public:
    // In `grants(grants)` the outer name is the field and the inner one the parameter.
    explicit ScriptedReward(bool grants) : grants(grants) {}
    bool CanGrant(const Source::System::BaseGameMode*, Source::Ui::MainMenu::MainMenuState, bool) const override {
        return grants;
    }
    // Gives the same answer as CanGrant, so a false reward refuses at the check and would refuse
    // in the grant too. It pays nothing either way, which is why the test using it looks at the
    // claim and the log and not at cash.
    bool GrantReward(Source::System::BaseGameMode*, Source::Ui::MainMenu::MainMenuState, bool) override {
        return grants;
    }
    bool grants;
};

TEST(QuestClaim, AFailedGrantLeavesTheQuestUnclaimedAndAGrantWithoutAModalIsNotWaitedFor) {
    // `claimed` is the count expected in the save and, compared with 1, also the state expected of
    // the quest in memory.
    struct Row {
        const char* what;
        bool grants;
        int claimed;
        bool errorLogged;
    };
    for (const Row& row : {Row{"the grant fails", false, 0, true}, Row{"the grant opens no modal", true, 1, false}}) {
        SCOPED_TRACE(row.what);
        Tests::TempDataFolder data;
        PrepareSave([](Tests::MenuScene& menu, QuestsSubsystem& quests) { Progress(menu, quests, 1, 0); });
        Tests::MenuScene menu(false);
        Tests::ScreenDriver driver(menu.engine);
        auto& line = *menu.Mode().GetWorld()->GetSubsystem<QuestsSubsystem>()->questCollection;
        ASSERT_TRUE(QuestPopupOpens(menu));
        const auto authored = line.quests[0].reward;
        // Swapped while the popup is open, because the claim is made when the popup closes.
        // Swapping after the click could leave the authored reward to be granted.
        line.quests[0].reward = std::make_shared<ScriptedReward>(row.grants);
        // Created after the setup, so the messages looked at below belong to the claim and not to
        // the loading of the scene.
        Tests::LogCapture log;
        driver.Click(QuestPopupClose);
        // The queue goes on through its later commands, each taking frames of its own.
        for (int frame = 0; frame < 600 && !log.Contains(Engine::LogLevel::Information, "CommandExecutor ended");
             ++frame) {
            driver.Step();
        }
        // The authored reward is put back so that the scripted one does not stay in the collection
        // once this row is done.
        line.quests[0].reward = authored;
        EXPECT_EQ(line.quests[0].IsClaimed(), row.claimed == 1);
        EXPECT_EQ(SavedCount("claimedQuests"), row.claimed);
        // Works in both directions: the failed grant must log at least one error, and the grant
        // without a modal must log none.
        EXPECT_EQ(!log.Messages(Engine::LogLevel::Error).empty(), row.errorLogged);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "CommandExecutor ended")) << "the queue went on";
    }
}

// Searches below the flight plan selector. The `true` takes in inactive objects, which the
// finished line's test needs: there the strip is hidden but must still be found.
Engine::Ref<Source::Ui::MainMenu::QuestPanel> StripOf(const Tests::MenuScene& menu) {
    return menu.Mode()
        .MainMenuManager()
        ->flightPlanSelectorState->GetSceneObject()
        .GetComponentInChildren<Source::Ui::MainMenu::QuestPanel>(true);
}

TEST(QuestStrip, ANewGameShowsTheFirstQuestCurrentAndEveryLaterMarkAhead) {
    Tests::MenuScene menu;
    auto strip = StripOf(menu);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(strip->titleText->GetText(), Term("QUEST FLY TO KEFALONIA"));
    for (std::size_t i = 0; i < strip->progressMarksInOrder.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& mark = strip->progressMarksInOrder[i];
        // A mark may have no progress line, so the reference is tested before use.
        if (mark->progressLine) {
            EXPECT_FALSE(mark->progressLine->IsActiveSelf());
        }
        // The cast gives an empty reference for a mark of another kind. Such a mark must then be a
        // timed one, so a new kind of mark fails the assertion below until it is given checks of
        // its own.
        if (auto basic = mark.Cast<Source::Ui::MainMenu::BasicQuestProgressMark>()) {
            // On the first mark just the current indicator is on, on every later basic mark just
            // the disabled one, so a mark never shows two states at once.
            EXPECT_EQ(basic->currentQuestIndicator->IsActiveSelf(), i == 0);
            EXPECT_EQ(basic->disabledQuestIndicator->IsActiveSelf(), i != 0);
            EXPECT_FALSE(basic->completedQuestIndicator->IsActiveSelf());
        } else {
            auto timed = mark.Cast<Source::Ui::MainMenu::TimedQuestProgressMark>();
            ASSERT_TRUE(timed);
            EXPECT_TRUE(timed->disabledObject->IsActiveSelf());
            EXPECT_FALSE(timed->timerText->GetSceneObject().IsActiveSelf());
        }
    }
}

// The strip stands over the map's top left corner: at the map's first view no city's name, nor the gift's time
// beside it, may lie under it.
TEST(QuestStrip, LeavesTheCityNamesAndTheGiftsTimeClearInBothOrientations) {
    for (const auto& [orientation, name] : Tests::BothOrientations) {
        SCOPED_TRACE(name);
        Tests::MenuScene menu(true, Tests::HeadlessIn(orientation));
        menu.Mode().MainMenuManager()->FlightSelection();
        // The tick is raised by hand so that the gift has a time to show when its box is measured,
        // without waiting for the game's own tick. The two frames after it let the layout take the
        // text in.
        Source::DailyReward::DailyRewardClockTickEvent(Engine::TimeSpan(5, 3, 9)).Call();
        menu.engine.StepFrames(2);
        auto strip = StripOf(menu);
        // The strip and the gift must really be on view, or the overlap checks would say nothing
        // about what the player sees.
        ASSERT_TRUE(strip && strip->GetSceneObject().IsActiveInHierarchy());
        const Engine::Rect stripBox = Engine::RectTransform::Of(strip->GetSceneObject())->GetWorldRect();
        const auto gift = Engine::UiPath::Find("MainMenuManager/FlightPlanSelectorState/DailyGift");
        ASSERT_TRUE(gift && gift->IsActiveInHierarchy());
        // World rectangles are compared because the two objects have different places in the
        // hierarchy, where local ones would not share an origin.
        EXPECT_FALSE(stripBox.Overlaps(Engine::RectTransform::Of(*gift)->GetWorldRect()));
        for (const auto& [city, shown] : Tests::CityNamesOnScreen(menu)) {
            EXPECT_FALSE(stripBox.Overlaps(shown)) << city;
        }
    }
}

TEST(QuestStrip, TheTimedMarkCountsDownInThreePartsAndIsEmptyOnceOver) {
    Tests::TempDataFolder data;
    PrepareSave([](Tests::MenuScene& menu, QuestsSubsystem& quests) { Progress(menu, quests, 2, 2); });
    Engine::Clock::SetNowForTests(std::chrono::system_clock::now());
    Tests::MenuScene menu(false);
    auto strip = StripOf(menu);
    // Marks and quests share their order: mark 2 stands for quests[2], the timed quest, which is
    // current once the first two are claimed.
    auto timed = strip->progressMarksInOrder[2].Cast<Source::Ui::MainMenu::TimedQuestProgressMark>();
    ASSERT_TRUE(timed);
    auto& line = *menu.Mode().GetWorld()->GetSubsystem<QuestsSubsystem>()->questCollection;
    auto* goal = dynamic_cast<Source::Quests::TimedQuestType*>(line.quests[2].QuestType());
    ASSERT_NE(goal, nullptr);
    goal->SetStartDate(Engine::DateTime::Now() - goal->Duration() +
                       Engine::TimeSpan(((24 + 2) * 3600LL + 3 * 60 + 4) * Engine::TimeSpan::TicksPerSecond));
    menu.engine.StepFrames(1);
    EXPECT_TRUE(timed->timerText->GetSceneObject().IsActiveSelf());
    // The same 93784 seconds remain as in the popup's test, but the strip leaves out the seconds:
    // 1d 2h 3m, without the 4s.
    EXPECT_EQ(timed->timerText->GetText(), Engine::Format(Term("UNLOCKS IN"), "1d 2h 3m "));
    goal->SetStartDate(Engine::DateTime::Now() - goal->Duration());
    // Called directly, without stepping a frame, since a frame could let the game mark the quest
    // as met and change what the mark shows.
    timed->UpdateTimer();
    EXPECT_EQ(timed->timerText->GetText(), "") << "over, not yet marked met";
    Engine::Clock::ResetForTests();
}

TEST(QuestStrip, AFinishedLineHidesTheStripAndListensToNothing) {
    Tests::TempDataFolder data;
    // Six has to cover the whole line. If a seventh quest were added, the line would still be
    // active and the expectations below would fail until this number grew.
    PrepareSave([](Tests::MenuScene& menu, QuestsSubsystem& quests) { Progress(menu, quests, 6, 6); });
    Tests::MenuScene menu(false);
    auto strip = StripOf(menu);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(strip->Subscribed());
    EXPECT_FALSE(menu.Mode().GetWorld()->GetSubsystem<QuestsSubsystem>()->HasActiveQuestCollection());
}

} // namespace

namespace {

// Killed while the reward panel of a claim is open, the game has written the claim and its pay together: the next
// run neither pays again nor loses the pay.
TEST(QuestClaim, AKillWhileTheRewardShowsKeepsTheClaimAndItsPayOnce) {
    Tests::TempDataFolder data;
    std::int32_t cash = 0;
    PrepareSave([&](Tests::MenuScene& menu, QuestsSubsystem& quests) {
        Progress(menu, quests, 1, 0);
        // Captured by reference and filled while PrepareSave runs, so the amount is known before
        // the game is started.
        cash = menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
    });
    const std::string panel = "MainMenuManager/SharedModals/FlightSelectionRewardingPanel/Panel/CloseButton";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the game opens it. The last command prints the reward's button, which produces
    // the log line that triggers the kill.
    std::ofstream(data / "script.txt") << "0 wait " << QuestPopupClose << "\n"
                                       << "30 click " << QuestPopupClose << "\n"
                                       << "40 wait " << panel << "\n"
                                       << "60 print " << panel << "\n";
    const pid_t game = Tests::StartSkyvora(
        data.Path(),
        {.frames = 3000, .extra = {"--input", (data / "script.txt").string()}, .output = data / "out.txt"});
    // A pid of 0 or -1 must not get as far as a kill, where it would mean a whole process group or
    // every process that may be signalled.
    ASSERT_GT(game, 0);
    ASSERT_TRUE(Tests::KillSkyvoraAtLogLine(game, data.Path(), "input: " + panel + " = ", std::chrono::seconds(240)))
        << Tests::TextOf(data / "skyvora.log");
    EXPECT_EQ(SavedCount("claimedQuests"), 1);
    EXPECT_EQ(SavedCash(), cash + 500);

    // This run has no script and ends normally. It loads the save the killed game left behind, and
    // its own writing must change neither the count nor the cash.
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 120, .output = data / "out2.txt"}), 0)
        << Tests::TextOf(data / "out2.txt");
    EXPECT_EQ(SavedCount("claimedQuests"), 1) << "claimed once";
    EXPECT_EQ(SavedCash(), cash + 500) << "paid once";
}

} // namespace

namespace {

// Two headless frames let the scene settle, then headless is switched off for the single frame
// that serves the request and on again for the steps that follow. The request has to come before
// that frame. True means that the picture was written.
bool Shoot(Tests::MenuScene& menu, const std::string& file) {
    menu.engine.StepFrames(2);
    menu.engine.Loop().SetHeadless(false);
    menu.engine.Platform().RequestScreenshot(file);
    menu.engine.StepFrames(1);
    menu.engine.Loop().SetHeadless(true);
    return menu.engine.Platform().LastScreenshotWritten() == true;
}

// artefacts/QuestCompleted.png: the first claim's popup; artefacts/TimedQuestStarted.png: the timed quest's popup
// after two claims; artefacts/QuestStrip.png: the map with the strip at the timed quest; artefacts/GiftBoxClosed.png
// and GiftBoxOpened.png: the daily gift before and after its box is tapped.
TEST(QuestScreens, ScreenshotOffscreen) {
    Tests::TempDataFolder data;
    PrepareSave([](Tests::MenuScene& menu, QuestsSubsystem& quests) {
        Progress(menu, quests, 1, 0);
        menu.Mode().GetEconomyHandler().SetResource(5000, CurrencyType::Cash);
    });
    Tests::MenuScene menu(false, Tests::OffscreenOptions());
    Tests::ScreenDriver driver(menu.engine);
    ASSERT_TRUE(QuestPopupOpens(menu));
    EXPECT_TRUE(Shoot(menu, "artefacts/QuestCompleted.png"));
    for (int quest = 0; quest < 2; ++quest) {
        // In the first round the popup is still open from the screenshot, so this returns without
        // a step; in the second it waits for the next quest's popup.
        ASSERT_TRUE(QuestPopupOpens(menu));
        driver.Click(QuestPopupClose);
        driver.Step(30);
        driver.Click(RewardClose);
        driver.Step(30);
    }
    ASSERT_TRUE(menu.Mode().MainMenuManager()->GetModal<TimedQuestStartedPanel>()->IsOpen());
    EXPECT_TRUE(Shoot(menu, "artefacts/TimedQuestStarted.png"));
    driver.Click(TimedClose);
    driver.Step(30);
    EXPECT_TRUE(Shoot(menu, "artefacts/QuestStrip.png"));

    auto gift = menu.Mode().GiftBoxPanel()->GetComponent<Gift_Handler>();
    // PrepareSave has already claimed today's gift, so the popup is called up directly.
    gift->ShowPopup();
    EXPECT_TRUE(Shoot(menu, "artefacts/GiftBoxClosed.png"));
    for (const auto& button : menu.Mode().GiftBoxPanel()->GetComponentsInChildren<Engine::Button>(true)) {
        if (button->GetSceneObject().GetName() == "GiftBoxHolder") {
            // Invokes the button's event itself, without a pointer position. The loop also covers
            // inactive buttons and finds the box by its object's name, so renaming that object
            // would leave the gift closed in the last picture.
            button->Clicked().Invoke("the gift box");
        }
    }
    // Gives the opening time to play before the picture is taken.
    menu.engine.StepSeconds(1.5);
    EXPECT_TRUE(Shoot(menu, "artefacts/GiftBoxOpened.png"));
}

} // namespace
