/*
 * Drives the crate-opening modal from start to finish and checks what the player sees against what
 * the aircraft own. Parts are granted while a crate is being opened, so the cards, taps and
 * summary that follow only reveal draws already made; many tests therefore snapshot the owned
 * parts and compare them later. Most tests use a fixture that turns the animator off and calls the
 * show's events by hand: open a crate, play the intro, deal a card, then tap for the next one. The
 * others run a whole menu scene, for rewards, the shop badge and screenshots taken with the
 * animator running.
 */
#include "Engine/Core/Random.h"
#include "Engine/Data/Resources.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Ui/Crates/AircraftPartsRewardingPanel.h"
#include "Source/Ui/Crates/CrateAnimatorController.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/Crates/DrawDetailsUi.h"
#include "Source/Ui/Crates/FreeCrateNotificationPresenter.h"
#include "Source/Ui/Crates/PartsAssignmentToAircraftCraftUi.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "tests/Game/HangarFixture.h"
#include "tests/Game/MenuRun.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Source::Crates::CrateConfiguration;
using Source::Crates::CrateRewardOverride;
using Source::Ui::Crates::CrateDrawManager;
using Source::Ui::Crates::PartsAssignmentToAircraftCraftUi;
using Source::Ui::MainMenu::MainMenuState;

// Scene path of the map screen's crate modal. Callers wrap it in std::string before adding a child
// path, since two C strings can't be joined with +.
constexpr const char* ModalPath = "MainMenuManager/MapCrateDrawManager";

// Counts crate-opened events for as long as it lives. Registration is tied to this object's
// address, so the destructor has to unregister the same pair, and copying is deleted because a
// copy would unregister without ever having registered.
struct OpenedCrates {
    OpenedCrates() { Source::Ui::MainMenu::GachaCrateOpenedEvent::Register(*this, &OpenedCrates::On); }
    ~OpenedCrates() { Source::Ui::MainMenu::GachaCrateOpenedEvent::Unregister(*this, &OpenedCrates::On); }
    OpenedCrates(const OpenedCrates&) = delete;
    OpenedCrates& operator=(const OpenedCrates&) = delete;
    void On(const Source::Ui::MainMenu::GachaCrateOpenedEvent&) { ++count; }
    int count = 0;
};

/// The map screen's crate modal on the fixture library, its animator switched off: the tests play the show's
/// events themselves, in the authored order.
struct CrateRun {
    CrateRun() {
        // The modal is looked up by menu state, so the menu is brought to the map and given two
        // frames to settle first. The lookup can come back empty, which is why tests that use the
        // modal assert it before anything else.
        hangar.run.root->FlightSelection();
        hangar.run.engine.StepFrames(2);
        modal = CrateDrawManager::ForState(*hangar.run.root, MainMenuState::FlightSelection);
        if (modal) {
            // With the animator running, its own events would mix with those the tests send by
            // hand, and a card could be dealt twice or early.
            modal->crateAnimatorController->CrateAnimator()->SetEnabled(false);
        }
    }

    /// A crate of `draws` random draws of 2 to 4 parts over the fixture library, drawn from a seeded engine.
    std::shared_ptr<CrateConfiguration> RandomCrate(int draws) const {
        auto crate = Engine::Object::Create<CrateConfiguration>();
        crate->id = 7;
        crate->aircraftLibrary = hangar.library;
        // An equal minimum and maximum leave no chance in the number of draws, so tests can rely
        // on exact sizes and indexes; 0 is a valid count too.
        crate->minimumDraws = crate->maximumDraws = draws;
        crate->minimumPartsRewarded = 2;
        crate->maximumPartsRewarded = 5;
        // Seeding comes last, just before the caller passes the crate to Open, where the draws are
        // made. Each crate built here thus starts from the same random state, and a failure can be
        // repeated.
        Engine::Random::Seed(62);
        return crate;
    }
    // Opens the crate over the map and returns whether the modal accepted it. By the time this
    // returns the draws are made and their parts granted. With the default content the crate draws
    // at random; a filled override replaces those draws, whatever count the crate asks for.
    bool Open(const std::shared_ptr<CrateConfiguration>& crate, const CrateRewardOverride& content = {}) {
        const bool opened =
            CrateDrawManager::OpenCrate(*hangar.run.root, MainMenuState::FlightSelection, crate, content);
        hangar.run.engine.StepFrames(2);
        return opened;
    }
    /// The crate's fall up to its first card, as the authored show calls it.
    void Intro() const {
        // The order matters: the last call takes the first draw off the pile, so three draws leave
        // 2 remaining afterwards, and a crate with none goes to its summary here.
        auto& show = *modal->crateAnimatorController;
        show.OnCrateAnimationStart();
        show.OnCrateFalling();
        show.OnCrateHitGround();
        show.OnPlayHaptic();
        show.OnCrateOpen();
        show.OnFirstCardDraw();
    }
    /// One card's events.
    void Deal() const {
        // Hides the previous result before showing the current one. The draw itself was picked
        // earlier, by Intro or Tap, so calling this again shows the same card and moves nothing
        // forward.
        auto& show = *modal->crateAnimatorController;
        show.HideDrawResult();
        show.ShowDrawResult();
        show.UpdateRemainingDrawsText();
        show.SetCrateButtonInteractable();
    }
    // Clicks through the screen driver instead of calling the modal, so the button has to be
    // reachable as well as wired. A tap brings the next draw or, after the last card, the summary;
    // Deal must follow for a new card's events to run.
    void Tap() { hangar.run.driver.Click(std::string(ModalPath) + "/CardTappedButton"); }
    std::string CardText() const { return modal->drawDetailsUi->numberOfPartsWonText->GetText(); }
    std::vector<std::string> SummaryTexts() const {
        std::vector<std::string> texts;
        // Keeps the order of the summary cards, since tests compare the result with the draws
        // position by position.
        for (const auto& card : modal->SummaryCards()) {
            texts.push_back(card->GetComponent<Source::Ui::Crates::DrawDetailsUi>()->numberOfPartsWonText->GetText());
        }
        return texts;
    }
    // A snapshot by aircraft id, held by value, so one taken before an opening stays unchanged
    // while the live aircraft gain parts.
    std::map<int, int> OwnedParts() const {
        std::map<int, int> owned;
        for (const auto& aircraft : hangar.library->Aircrafts()) {
            owned[aircraft->Id()] = aircraft->OwnedParts();
        }
        return owned;
    }

    // Declared before the modal so that it is built first and destroyed last: the modal belongs to
    // the scene this member runs.
    Tests::HangarRun hangar;
    Engine::Ref<CrateDrawManager> modal;
};

// The text a card shows for a number of parts: 4 gives "+4".
std::string Plus(int parts) {
    return "+" + std::to_string(parts);
}

// Follows one crate of three through grant, save, reveal and summary. Cards appear from index 2
// down to 0, while the summary lists 0, 1, 2.
TEST(CrateOpening, ThreeDrawsAreRevealedLastToFirstAndSummedUpInDrawOrder) {
    CrateRun run;
    ASSERT_TRUE(run.modal);
    OpenedCrates opened;
    const auto before = run.OwnedParts();
    ASSERT_TRUE(run.Open(run.RandomCrate(3)));
    const auto& draws = run.modal->DrawDetail();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(run.hangar.analytics->events.back(), "CrateOpened 7");

    // Every draw is in the aircraft before the first card, and on disk.
    auto expected = before;
    for (const auto& record : draws) {
        // Adds instead of assigning because several draws may pick the same aircraft: 2 parts and
        // then 4 for one id must raise it by 6.
        expected[record.draw.ChosenAircraft()->Id()] += record.draw.RewardedParts();
    }
    EXPECT_EQ(run.OwnedParts(), expected);
    {
        // Reads the save back into a fresh copy of the library, so the check can't pass on values
        // still in memory. The inner scope closes the file object before the show goes on.
        Source::Saves::Model::SaveFile file(4);
        ASSERT_TRUE(file.Open());
        Source::Saves::Data::SaveDataV4 saved(file);
        auto copy = Tests::FixtureLibrary();
        for (const auto& [id, parts] : expected) {
            saved.RestoreSavedAircraftStatus(*copy->GetById(id), run.hangar.run.Mode());
            EXPECT_EQ(copy->GetById(id)->OwnedParts(), parts) << "aircraft " << id;
        }
    }

    run.Intro();
    // The number of remaining draws is also the index of the card being shown: 2 left means
    // draws[2], and the two taps below lead to draws[1] and draws[0].
    EXPECT_EQ(run.modal->RemainingDraws(), 2);
    run.Deal();
    EXPECT_EQ(run.CardText(), Plus(draws[2].draw.RewardedParts()));
    EXPECT_EQ(run.hangar.run.driver.Text(std::string(ModalPath) + "/Crate/Body/DrawCount/RemainingDrawsNumber"), "2");
    for (int shown : {1, 0}) {
        run.Tap();
        run.Deal();
        EXPECT_EQ(run.CardText(), Plus(draws[static_cast<std::size_t>(shown)].draw.RewardedParts()));
    }
    // The last card doesn't bring up the summary by itself; it takes one more tap, so three draws
    // need three taps in all.
    EXPECT_FALSE(run.modal->IsSummaryDisplayed());

    run.Tap();
    ASSERT_TRUE(run.modal->IsSummaryDisplayed());
    // One event for the whole crate, not one per card.
    EXPECT_EQ(opened.count, 1);
    const std::vector<std::string> summary{Plus(draws[0].draw.RewardedParts()), Plus(draws[1].draw.RewardedParts()),
                                           Plus(draws[2].draw.RewardedParts())};
    EXPECT_EQ(run.SummaryTexts(), summary);
    EXPECT_FALSE(run.hangar.run.driver.Shows(std::string(ModalPath) + "/DrawDetailsUi"));
    // The close button is held back when the summary appears and comes up within the next 1.1 s,
    // so any test that clicks it has to let that time pass first.
    EXPECT_FALSE(run.modal->closeCrateShopButton->GetSceneObject().IsActiveSelf());
    run.hangar.run.engine.StepSeconds(1.1f);
    EXPECT_TRUE(run.hangar.run.driver.Shows(std::string(ModalPath) + "/CloseCrateShopButton"));
    // One way on, the OK: no words ask for a tap that goes nowhere, and the icon stands clear of the heading.
    for (const auto& label : run.modal->GetSceneObject().GetComponentsInChildren<Engine::Label>(false)) {
        EXPECT_NE(label->GetText(), Engine::TranslationService::Instance().GetTranslation("TAP TO CONTINUE"))
            << label->GetSceneObject().GetName();
    }
    const auto box = [&](const char* path) {
        auto object = run.hangar.run.driver.Find(std::string(ModalPath) + path);
        return object ? Engine::RectTransform::Of(*object)->GetWorldRect() : Engine::Rect{};
    };
    EXPECT_TRUE(run.hangar.run.driver.Shows(std::string(ModalPath) + "/SummaryTitle/SummaryImage"));
    // The gap runs from the icon's right edge to the heading's left edge and must be more than 10:
    // an icon ending at 100 passes with text starting at 111, but not at 110.
    EXPECT_GT(box("/SummaryTitle/SummaryText").min.x - box("/SummaryTitle/SummaryImage").max.x, 10);

    // The tap button still takes clicks here, so an extra tap must not add a summary card, send a
    // second event, push the remaining count below 0 or grant parts again.
    run.Tap(); // after the summary: nothing more
    EXPECT_EQ(run.SummaryTexts(), summary);
    EXPECT_EQ(opened.count, 1);
    EXPECT_EQ(run.modal->RemainingDraws(), 0);
    EXPECT_EQ(run.OwnedParts(), expected);
}

// Guards the split between granting and showing: neither repeating a card's event nor leaving
// halfway may change the owned parts.
TEST(CrateOpening, AShowCutShortOrRepeatedLeavesThePartsAsDrawn) {
    CrateRun run;
    ASSERT_TRUE(run.modal);
    ASSERT_TRUE(run.Open(run.RandomCrate(3)));
    const auto granted = run.OwnedParts();
    run.Intro();
    run.Deal();
    run.modal->crateAnimatorController->ShowDrawResult(); // the same card's event again
    run.modal->crateAnimatorController->ShowDrawResult();
    EXPECT_EQ(run.OwnedParts(), granted);

    // Away from the map mid-show: the modal closes and the unrevealed draws stay granted.
    run.hangar.run.root->AircraftSelection();
    run.hangar.run.engine.StepFrames(2);
    EXPECT_FALSE(run.modal->IsOpen());
    EXPECT_TRUE(run.modal->DrawDetail().empty());
    EXPECT_EQ(run.OwnedParts(), granted);
}

// Opening still succeeds with nothing to draw, and the intro must not wait for a tap on a card
// that doesn't exist.
TEST(CrateOpening, ACrateWithoutDrawsGoesStraightToAnEmptySummary) {
    CrateRun run;
    ASSERT_TRUE(run.modal);
    const auto before = run.OwnedParts();
    ASSERT_TRUE(run.Open(run.RandomCrate(0)));
    run.Intro();
    EXPECT_TRUE(run.modal->IsSummaryDisplayed());
    EXPECT_TRUE(run.SummaryTexts().empty());
    EXPECT_EQ(run.OwnedParts(), before);
}

TEST(CrateOpening, ASecondCrateShowsNoCardOfTheFirst) {
    CrateRun run;
    ASSERT_TRUE(run.modal);
    ASSERT_TRUE(run.Open(run.RandomCrate(3)));
    run.Intro();
    run.Deal();
    // The third tap brings the summary, so the last Deal sends card events after it; the summary
    // must still hold exactly three cards.
    for (int tap = 0; tap < 3; ++tap) {
        run.Tap();
        run.Deal();
    }
    ASSERT_EQ(run.SummaryTexts().size(), 3u);
    run.hangar.run.engine.StepSeconds(1.1f);
    run.hangar.run.driver.Click(std::string(ModalPath) + "/CloseCrateShopButton");
    EXPECT_FALSE(run.modal->IsOpen());

    auto& first = run.hangar.Aircraft(1);
    // One fixed entry, 5 parts for aircraft 1. It takes the place of the three random draws the
    // crate below is set up for, hence a single draw record.
    const CrateRewardOverride content{{{run.hangar.library->GetById(1), 5}}};
    ASSERT_TRUE(run.Open(run.RandomCrate(3), content));
    // Checked before the intro: the first crate's three cards must be gone from both the list and
    // the holder as soon as the second crate opens, or the new summary would show four.
    EXPECT_TRUE(run.modal->SummaryCards().empty());
    EXPECT_EQ(run.modal->summaryHolder->GetChildCount(), 0u);
    ASSERT_EQ(run.modal->DrawDetail().size(), 1u);
    run.Intro();
    run.Deal();
    EXPECT_EQ(run.CardText(), "+5");
    run.Tap();
    EXPECT_EQ(run.SummaryTexts(), std::vector<std::string>{"+5"});
    // The total recorded with the draw has to match the live aircraft, which shows that the record
    // was taken after the parts were added.
    EXPECT_EQ(first.OwnedParts(), run.modal->DrawDetail()[0].ownedAfter);
}

// The aircraft already holds the new total when the card appears, so the card has to work back to
// the earlier count and climb from there.
TEST(CrateOpening, TheProgressCardCountsUpFromThePartsOwnedBeforeTheDraw) {
    struct Case {
        const char* name;
        bool unlocked;
        int level;
        int owned;
        bool readyToUnlock;
        bool readyToUpgrade;
    } cases[] = {
        {"locked, reaching its parts", false, 0, 6, true, false},
        {"unlocked, reaching its next level", true, 1, 16, false, true},
    };
    // A new fixture for each case keeps the first case's lock state, level and parts out of the
    // second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrateRun run;
        ASSERT_TRUE(run.modal);
        auto& aircraft = run.hangar.Aircraft(1);
        aircraft.SetUnlockedAircraft(c.unlocked);
        aircraft.SavedState()->currentLevel = c.level;
        aircraft.SetOwnedParts(c.owned);
        const int required = aircraft.NextLevelRequiredParts();
        // Confirms that the 4 parts granted land exactly on the requirement: 6 + 4 = 10 for the
        // locked aircraft, 16 + 4 = 20 for the unlocked one. If the fixture's numbers change, the
        // test stops here and not at a puzzling card value.
        ASSERT_EQ(required, c.owned + 4);
        ASSERT_TRUE(run.Open(run.RandomCrate(1), CrateRewardOverride{{{run.hangar.library->GetById(1), 4}}}));
        EXPECT_EQ(aircraft.OwnedParts(), required); // at once

        run.Intro();
        run.Deal();
        const PartsAssignmentToAircraftCraftUi& card = *run.modal->partsAssignmentToAircraftCraftUi;
        // The bar starts at the old share, 6 / 10 = 0.6 or 16 / 20 = 0.8. The cast matters,
        // because dividing the integers would give 0.
        EXPECT_FLOAT_EQ(card.collectedRewardFillingImage->GetFillAmount(), static_cast<float>(c.owned) / required);
        EXPECT_EQ(card.collectedPartsText->GetText(), "");
        EXPECT_EQ(card.requiredPartsText->GetText(), std::to_string(required));
        run.hangar.run.engine.StepSeconds(0.1f);
        EXPECT_EQ(card.collectedPartsText->GetText(), ""); // not before 0.13 s
        // Total time is now 0.15 s, just past the first step, so the count reads 7 in the first
        // case. Steps of 0.3 s then give 8, 9 and 10 at about 0.45, 0.75 and 1.05 s.
        run.hangar.run.engine.StepSeconds(0.05f);
        EXPECT_EQ(card.collectedPartsText->GetText(), std::to_string(c.owned + 1));
        for (int step = 2; step <= 4; ++step) {
            run.hangar.run.engine.StepSeconds(0.3f);
            EXPECT_EQ(card.collectedPartsText->GetText(), std::to_string(c.owned + step));
        }
        EXPECT_FLOAT_EQ(card.collectedRewardFillingImage->GetFillAmount(), 1.0f);
        // Reaching the requirement lights one marker only: ready to unlock for a locked aircraft,
        // ready to upgrade for an unlocked one. The bar's colour follows the same choice.
        EXPECT_EQ(card.readyToUnlock->IsActiveSelf(), c.readyToUnlock);
        EXPECT_EQ(card.readyToUpgradedText->IsActiveSelf(), c.readyToUpgrade);
        EXPECT_EQ(card.collectedRewardFillingImage->GetColor(),
                  c.readyToUnlock ? PartsAssignmentToAircraftCraftUi::ReadyToUnlockColor
                                  : PartsAssignmentToAircraftCraftUi::ProgressColor);
        run.hangar.run.engine.StepSeconds(1.0f);
        EXPECT_EQ(card.collectedPartsText->GetText(), std::to_string(c.owned + 4)); // no further
        EXPECT_EQ(aircraft.OwnedParts(), required);
    }
}

// A requirement of 0 leaves no share to work out, so the card shows a full bar and keeps both
// numbers blank, even after the time a count would have taken.
TEST(CrateOpening, AnAircraftThatNeedsNoPartsShowsAFullBarAndNoCount) {
    CrateRun run;
    ASSERT_TRUE(run.modal);
    auto& aircraft = run.hangar.Aircraft(2);
    aircraft.SetUnlockedAircraft(true);
    aircraft.SavedState()->currentLevel = 3; // the top level asks nothing more
    ASSERT_EQ(aircraft.NextLevelRequiredParts(), 0);
    ASSERT_TRUE(run.Open(run.RandomCrate(1), CrateRewardOverride{{{run.hangar.library->GetById(2), 3}}}));
    run.Intro();
    run.Deal();
    run.hangar.run.engine.StepSeconds(1.5f);
    const PartsAssignmentToAircraftCraftUi& card = *run.modal->partsAssignmentToAircraftCraftUi;
    EXPECT_FLOAT_EQ(card.collectedRewardFillingImage->GetFillAmount(), 1.0f);
    EXPECT_EQ(card.collectedPartsText->GetText(), "");
    EXPECT_EQ(card.requiredPartsText->GetText(), "");
}

// Here the parts are already in the aircraft before the panel opens. The panel is told only the
// size of the package and must count up to 9, not 13.
TEST(CrateOpening, ThePartsPackageModalShowsWhatThePurchaseAddedAndAddsNothing) {
    CrateRun run;
    auto panel = run.hangar.run.root->GetModal<Source::Ui::Crates::AircraftPartsRewardingPanel>();
    ASSERT_TRUE(panel);
    auto& aircraft = run.hangar.Aircraft(3);
    aircraft.SetOwnedParts(9); // 5 owned, then a package of 4
    run.hangar.run.root->ShowModal(panel);
    panel->Setup(Source::Crates::DrawDetails(4, run.hangar.library->GetById(3)));
    // Long enough for the count to run to its end, so the text read below is the final one.
    run.hangar.run.engine.StepSeconds(1.5f);
    EXPECT_EQ(aircraft.OwnedParts(), 9);
    EXPECT_EQ(panel->drawDetailsUi->numberOfPartsWonText->GetText(), "+4");
    EXPECT_EQ(panel->partsAssignmentToAircraftCraftUi->collectedPartsText->GetText(), "9");
}

// Calls the steps directly, without taps between them. The table keeps them in show order, so a
// card has been drawn before the step that shows it.
TEST(CrateOpening, EachStepOfTheShowPlaysItsOwnClipOnTheCratesOneSource) {
    using Source::Ui::Crates::CrateAnimatorController;
    CrateRun run;
    ASSERT_TRUE(run.modal);
    ASSERT_TRUE(run.Open(run.RandomCrate(2)));
    auto& show = *run.modal->crateAnimatorController;
    const struct {
        const char* name;
        void (CrateAnimatorController::*step)();
        std::shared_ptr<const Engine::AudioClip> clip;
    } steps[] = {
        {"fly in", &CrateAnimatorController::OnCrateAnimationStart, show.crateFlySound},
        {"fall", &CrateAnimatorController::OnCrateFalling, show.crateStartsFalling},
        {"hit", &CrateAnimatorController::OnCrateHitGround, show.crateHitGroundSound},
        {"open", &CrateAnimatorController::OnCrateOpen, show.crateOpenSound},
        {"first card", &CrateAnimatorController::OnFirstCardDraw, show.cardFlySound},
        {"card shown", &CrateAnimatorController::ShowDrawResult, show.bigBgBarAppearingSound},
        {"summary", &CrateAnimatorController::OnSummaryDisplay, show.summarySound},
    };
    // Collects the clips by address. Two steps sharing one clip would each pass the check in the
    // loop, but the set would then hold 6 entries instead of 7.
    std::set<const Engine::AudioClip*> distinct;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.clip);
        distinct.insert(step.clip.get());
        (show.*step.step)();
        EXPECT_EQ(show.crateAudioSource->GetClip(), step.clip); // the last clip given to the one source
    }
    EXPECT_EQ(distinct.size(), 7u);
}

// Grants through the reward itself, in a full menu scene, and checks that the crate opens over the
// shop and leaves the map's modal closed.
TEST(CrateOpening, ACrateRewardOpensTheModalOfItsHostStateWithItsDrawsGranted) {
    Tests::MenuScene menu;
    auto& root = *menu.Mode().MainMenuManager<Source::Ui::MainMenu::MainMenuManager>();
    auto reward = std::make_shared<Source::Purchasing::CrateReward>();
    reward->crateType = Engine::Resources::Load<CrateConfiguration>("Crates/EpicCrate");
    // Summed before the refused call as well, so parts granted by that call would also upset the
    // final balance.
    int before = 0;
    for (const auto& aircraft : menu.Mode().AircraftData()->Aircrafts()) {
        before += aircraft->OwnedParts();
    }
    EXPECT_FALSE(reward->GrantReward(&menu.Mode(), MainMenuState::Shop, false)) << "not shown: not opened";
    ASSERT_TRUE(reward->GrantReward(&menu.Mode(), MainMenuState::Shop, true));
    const auto shop = CrateDrawManager::ForState(root, MainMenuState::Shop);
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_FALSE(CrateDrawManager::ForState(root, MainMenuState::FlightSelection)->IsOpen());
    // Without this, a crate that drew nothing would pass the sum below as 0 = 0.
    ASSERT_FALSE(shop->DrawDetail().empty());
    int drawn = 0;
    for (const auto& record : shop->DrawDetail()) {
        drawn += record.draw.RewardedParts();
    }
    int after = 0;
    for (const auto& aircraft : menu.Mode().AircraftData()->Aircrafts()) {
        after += aircraft->OwnedParts();
    }
    EXPECT_EQ(after, before + drawn);
}

// Takes the stock from 3 to 0 and back up; the badge has to stay on at 2 and 1 and go off only at
// 0.
TEST(CrateOpening, TheShopBadgeFollowsTheFreeCrateStock) {
    Tests::MenuScene menu;
    Tests::ScreenDriver driver(menu.engine);
    auto crates = menu.Mode().GetWorld()->GetSubsystem<Source::Crates::CrateSubsystem>();
    ASSERT_TRUE(crates);
    const std::string badge = "MainMenuManager/Footer/ShopButton/FreeCrateNotification";
    // Looks the badge up afresh each time and reads its own active flag, so Find has to return it
    // while it is switched off too.
    const auto shown = [&] { return driver.Find(badge)->IsActiveSelf(); };
    ASSERT_EQ(crates->CurrentFreeCrateAmount(), 3); // a new player
    EXPECT_TRUE(shown());
    ASSERT_TRUE(crates->ClaimFreeCrate());
    ASSERT_TRUE(crates->ClaimFreeCrate());
    EXPECT_TRUE(shown());
    ASSERT_TRUE(crates->ClaimFreeCrate());
    EXPECT_FALSE(shown()); // the last one taken
    // Moves the last generation back by one full generation period, so the next attempt is due at
    // once and the test needn't wait for real time to pass.
    crates->SetGenerationTimer(crates->LastDateOfFreeCrateGeneration() -
                               Engine::TimeSpan::FromHours(crates->GenerationTimeInHours()));
    crates->TryGenerate();
    EXPECT_TRUE(shown()); // generated

    // A change the badge heard nothing of is put right by the next screen switch.
    driver.Find(badge)->SetActive(false);
    menu.Mode().MainMenuManager<Source::Ui::MainMenu::MainMenuManager>()->AircraftSelection();
    EXPECT_TRUE(shown());
}

} // namespace

namespace {

/// Kept as artefacts for a person to look at (artefacts/Crate*.png, RewardFlight.png beside the tests), not
/// compared: the authored show over the map with the content's aircraft, then a cash flight to the header.
TEST(CrateOpening, ScreenshotsOfTheShowAndOfAFlightToTheCashCounter) {
    // Unlike the tests above, this one leaves the animator on, so the show moves by stepped time
    // and no events are sent by hand.
    Tests::MenuRun run({}, MainMenuState::FlightSelection, Tests::OffscreenOptions(), "MainMenu");
    auto crate = Engine::Object::Create<CrateConfiguration>();
    crate->aircraftLibrary = run.Mode().AircraftData();
    crate->minimumDraws = crate->maximumDraws = 3;
    crate->minimumPartsRewarded = 3;
    crate->maximumPartsRewarded = 9;
    Engine::Random::Seed(5);
    ASSERT_TRUE(CrateDrawManager::OpenCrate(*run.root, MainMenuState::FlightSelection, crate));
    const auto modal = CrateDrawManager::ForState(*run.root, MainMenuState::FlightSelection);
    run.engine.StepSeconds(0.6f);
    ASSERT_TRUE(run.Screenshot("artefacts/CrateFalling.png"));
    // 2.8 s into the show the first card is out, which the remaining count of 2 confirms before
    // the picture is taken.
    run.engine.StepSeconds(2.2f);
    ASSERT_EQ(modal->RemainingDraws(), 2);
    ASSERT_TRUE(run.Screenshot("artefacts/CrateCard.png"));
    // Two taps bring the other cards and the third the summary. The 0.9 s after each tap lets the
    // animation get there before the next click.
    for (int tap = 0; tap < 3; ++tap) {
        run.driver.Click(std::string(ModalPath) + "/CardTappedButton");
        run.engine.StepSeconds(0.9f);
    }
    ASSERT_TRUE(modal->IsSummaryDisplayed());
    // Together with the 0.9 s after the last tap this makes 1.9 s, past the delay of the close
    // button that is clicked next.
    run.engine.StepSeconds(1.0f);
    ASSERT_TRUE(run.Screenshot("artefacts/CrateSummary.png"));
    run.driver.Click(std::string(ModalPath) + "/CloseCrateShopButton");
    ASSERT_FALSE(modal->IsOpen());

    auto cash = std::make_shared<Source::Purchasing::ResourceReward>();
    cash->currencyType = Source::Tools::CurrencyType::Cash;
    // Sends the completion event alone, without granting the reward; that is enough to start the
    // flight to the counter.
    Source::Ui::MainMenu::RewardingCompletedEvent({cash}).Call();
    // The picture has to catch the flyer on its way, so the check below makes sure one is still in
    // flight at 0.45 s.
    run.engine.StepSeconds(0.45f);
    ASSERT_TRUE(run.Mode().FlyerManager()->CurrentFlyer());
    ASSERT_TRUE(run.Screenshot("artefacts/RewardFlight.png"));
}

} // namespace
