// The season-pass screen and the popup of an ended season, driven through the menu as a player meets them, on the
// authored season with the device clock set inside it.

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Device/Clock.h"
#include "Engine/Device/LocalStore.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/GoldPassReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/Footer.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/SeasonPassState.h"
#include "Source/Ui/MainMenu/UnclaimedSeasonRewardingPanel.h"
#include "Source/Ui/Shop/ShopStateArgs.h"
#include "Source/Ui/Widgets/RectScroller.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/Season/SeasonFixtures.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

using Source::Season::RewardStatus;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::MainMenuState;
using Tests::Local;

// Root of the paths by which the driver finds the screen's objects.
constexpr const char* Screen = "MainMenuManager/SeasonPassState";

/// Inside the authored first season (5 January to 2 February 2026).
Engine::DateTime InSeason() {
    // Noon on the sixth day, so that 22 days and 12 hours are left until the season's end.
    return Local(2026, 1, 10, 12);
}

// A menu scene on the map with the clock frozen, and short ways to the parts of the season the
// tests touch. Each test sets its points, then opens the screen.
struct SeasonScreen {
    // The callback runs when all members exist but before the map is entered, so a test can
    // replace the season and have the map meet the new one from the start.
    explicit SeasonScreen(Engine::DateTime now = InSeason(), const Engine::PlatformOptions& options = {},
                          const std::function<void(SeasonScreen&)>& setUp = {})
        : clock(now), menu(true, options), driver(menu.engine) {
        // The authored season is the process's: a new game keeps the claims an earlier test made.
        for (auto& level : Season().SeasonLevels()) {
            level.DisclaimRewards();
        }
        if (setUp) {
            setUp(*this);
        }
        Root().FlightSelection();
        driver.Step(2);
    }
    Source::Ui::MainMenu::MainMenuManager& Root() const { return *menu.Mode().MainMenuManager(); }
    Source::Season::SeasonPassSubsystem& Subsystem() const {
        // The cast to a reference throws if the mode holds another kind of season pass, rather
        // than giving a null to check.
        return dynamic_cast<Source::Season::SeasonPassSubsystem&>(*menu.Mode().SeasonPass());
    }
    Source::Season::SeasonData& Season() const { return *Subsystem().Season(); }
    Source::Ui::MainMenu::SeasonPassState& State() const {
        return *Root().seasonPassState.Cast<Source::Ui::MainMenu::SeasonPassState>();
    }
    // The points are the balance of the seasonal currency. The call sets the balance and does not
    // add to it: 70 followed by 0 leaves 0.
    void Points(int points) const { menu.Mode().GetEconomyHandler().SetResource(points, CurrencyType::Seasonal); }
    // Asks for the screen as the menu does, without a promise that it stays: with no season
    // running, the menu is back on the map after these steps.
    void Open() {
        Root().SeasonPass();
        driver.Step(3);
    }
    // Counts levels from 1, while the lists of segments and levels count from 0: Row(3) is the
    // object of Segments()[2].
    static std::string Row(int level) { return std::string(Screen) + "/Level" + std::to_string(level); }

    // The order of these members is needed. The clock is frozen before the scene starts the game,
    // and the driver takes the scene's engine; on the way out they go in reverse.
    Tests::FrozenClock clock;
    Tests::MenuScene menu;
    Tests::ScreenDriver driver;
};

TEST(SeasonPassScreen, ScrollsToTheLevelInProgressAndFillsItsBar) {
    // The edges of the rule: points that exactly reach a level stay on its row, one more moves to
    // the next (70 gives row 3, 71 gives row 4), and a surplus stops at the last row.
    struct Case {
        const char* name;
        int points;
        int row; // 0: none
    } cases[] = {
        {"no points", 0, 0},
        {"exactly level 3's points", 70, 3},
        {"between levels 3 and 4", 71, 4},
        {"beyond the last level", 1000, 10},
    };
    SeasonScreen season;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        season.Points(c.points);
        season.Open();
        const auto& target = season.State().ScrollTarget();
        if (c.row == 0) {
            EXPECT_FALSE(target);
        } else {
            ASSERT_TRUE(target);
            EXPECT_EQ(target->GetSceneObject().GetName(), "Level" + std::to_string(c.row));
        }
        // Back to the map between cases, so that each one enters the screen anew and the scroll
        // target is chosen again from its points.
        season.Root().FlightSelection();
        season.driver.Step(2);
    }

    season.Points(70);
    season.Open();
    season.driver.Step(40); // the scroll's half second
    // Index 2 is level 3, which 70 points reach exactly: its bar is full and the bar of level 4
    // has not begun.
    const auto& row = *season.State().Segments()[2];
    EXPECT_FLOAT_EQ(row.progressSlider->GetValue(), 1);
    EXPECT_EQ(row.pointImage->GetSprite(), Engine::UiIcons::Get(Engine::UiIcon::Star)) << "its mark lit";
    EXPECT_EQ(season.State().Segments()[3]->pointImage->GetSprite(), Engine::UiIcons::Get(Engine::UiIcon::StarEmpty));
    // After the scroll has ended, the content must rest where the scroller itself says this row
    // belongs, within a hundredth of a unit.
    EXPECT_NEAR(season.State().rectScroller->scrollContent->GetAnchoredPosition().y,
                season.State().rectScroller->TargetPosition(row.GetSceneObject()).y, 0.01f);
    EXPECT_FLOAT_EQ(season.State().Segments()[3]->progressSlider->GetValue(), 0);
    // No frame is stepped between this and the check: the open screen follows a change of points
    // at once. With no points the first bar still shows a fifth.
    season.Points(0);
    EXPECT_FLOAT_EQ(season.State().Segments()[0]->progressSlider->GetValue(), 0.2f) << "the first bar's start";
    // From 10 January 12:00 to 2 February 00:00 are 22 days and 12 hours; the text ends in a
    // space.
    EXPECT_EQ(season.driver.Text(std::string(Screen) + "/TimerText"), "22d 12h ");
}

TEST(SeasonPassScreen, AClaimedCashRewardShowsItsPanelAndFliesToTheHeader) {
    SeasonScreen season;
    // Enough for level 1, whose free reward is the 1000 cash checked below.
    season.Points(20);
    season.Open();
    const int cash = season.menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
    EXPECT_TRUE(season.driver.Shows(SeasonScreen::Row(1) + "/FreeReward/ClaimButton"));
    season.driver.Click(SeasonScreen::Row(1) + "/FreeReward/ClaimButton");
    season.driver.Step(2);
    // The cash is in the economy while the rewarding panel is still open; the icons that fly later
    // only show it.
    EXPECT_EQ(season.menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + 1000);
    EXPECT_TRUE(season.driver.Shows(SeasonScreen::Row(1) + "/FreeReward/CheckMark"));
    EXPECT_FALSE(season.driver.Shows(SeasonScreen::Row(1) + "/FreeReward/ClaimButton"));
    ASSERT_TRUE(season.driver.Shows("SeasonPassRewardingPanel"));

    // The flight is looked for only after the panel is closed.
    season.driver.Click("SeasonPassRewardingPanel/CloseButton");
    season.driver.Step(60);
    const auto& flyers = *season.menu.Mode().FlyerManager();
    const auto& flight = flyers.CurrentFlyer();
    // Either state will do: the flight may be under way or still waiting in the queue, so its
    // parent is checked only when there is one in the air.
    ASSERT_TRUE(flight || !flyers.WaitingFlyers().empty()) << "a flight of cash icons";
    if (flight) {
        EXPECT_EQ(flight->GetSceneObject().GetParent().TryGet(), &season.State().GetSceneObject());
    }
    season.driver.Step(300);
    EXPECT_EQ(season.driver.Text("MainMenuManager/Header/CashUpdater"), std::to_string(cash + 1000))
        << "the counter shows the new total once the icons land";
}

TEST(SeasonPassScreen, AGoldRewardUnlocksTheMomentTheGoldPassComes) {
    SeasonScreen season;
    // Level 1 is reached, so the gold pass is the one thing its golden reward still lacks.
    season.Points(20);
    season.Open();
    const std::string gold = SeasonScreen::Row(1) + "/GoldenReward";
    EXPECT_TRUE(season.driver.Shows(gold + "/Lock"));
    EXPECT_TRUE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivate"));
    Source::Purchasing::GoldPassReward pass;
    // Grants the pass as a reward, without the store, while the season screen is open. One frame
    // later the lock must have given way to the claim button, with no reopening.
    ASSERT_TRUE(pass.GrantReward(&season.menu.Mode(), MainMenuState::Shop, false));
    season.driver.Step();
    EXPECT_FALSE(season.driver.Shows(gold + "/Lock"));
    EXPECT_TRUE(season.driver.Shows(gold + "/ClaimButton"));
    EXPECT_FALSE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivate"));
    EXPECT_TRUE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivated"));
    // The pass lasts as long as the season it was granted in.
    EXPECT_EQ(season.Season().GoldPass().EndDate(), season.Season().EndDate());
}

TEST(SeasonPassScreen, AGoldPassBoughtFromTheStoreUnlocksTheGoldRewards) {
    SeasonScreen season;
    season.Points(20);
    // Opens the shop on the season-pass group, so that the product to click is brought up; the
    // steps after it give the screen time to settle.
    season.Root().Shop(Source::Ui::Shop::ShopStateArgs(Source::Purchasing::ProductGroup::SeasonPass));
    season.driver.Step(60);
    season.driver.Click("MainMenuManager/ShopState/Segment:SeasonPass/Product:skyvora.season.goldpass/BuyButton");
    season.driver.Step(10);
    // Checked while still in the shop: the purchase itself activates the pass, not the opening of
    // the season screen.
    EXPECT_TRUE(season.Subsystem().HasGoldPass());
    season.Open();
    const std::string gold = SeasonScreen::Row(1) + "/GoldenReward";
    EXPECT_FALSE(season.driver.Shows(gold + "/Lock"));
    EXPECT_FALSE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivate"));
}

TEST(SeasonPassScreen, ALockedAircraftOpensItsLockedDetail) {
    SeasonScreen season;
    season.Points(1000); // in view, and locked for want of the gold pass only
    season.Open();
    // Lets the scroll to level 10 come to rest, so that the click lands on the row where it stays.
    season.driver.Step(40);
    season.driver.Click(SeasonScreen::Row(10) + "/GoldenReward/RewardButton");
    season.driver.Step(2);
    const auto detail = season.Root().GetModal<Source::Ui::MainMenu::LockedAircraftDetailPanel>();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->IsOpen());
    ASSERT_TRUE(detail->AircraftData());
    EXPECT_EQ(detail->AircraftData()->vehicleName, "Corvale Float 9");
}

TEST(SeasonPassScreen, LeavesForTheMapWhenTheSeasonEndsAndTheFooterFollowsTheSeason) {
    SeasonScreen season;
    const auto footer = season.Root().GetSceneObject().GetComponentInChildren<Source::Ui::MainMenu::Footer>(true);
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->dailyTaskButton->IsInteractable());
    EXPECT_TRUE(footer->seasonPassButton->IsInteractable());
    // With no points no reward is waiting, so there is no badge yet.
    EXPECT_FALSE(season.driver.Shows("MainMenuManager/Footer/SeasonPassButton/SeasonRewardNotification"));
    season.Points(20);
    season.Root().Shop(); // the badge follows the screen switches
    season.driver.Step();
    EXPECT_TRUE(season.driver.Shows("MainMenuManager/Footer/SeasonPassButton/SeasonRewardNotification"))
        << "the badge while rewards wait";
    season.Open();
    ASSERT_EQ(season.Root().CurrentState(), MainMenuState::SeasonPass);
    // The cheat moves the end of the season to between 9 and 11 seconds from now. The two advances
    // stand on either side of it: 9 seconds leave the screen open, 2 more close it.
    Source::System::DebugConsole::Instance().Run("ExpireActiveEventVerySoon");
    Engine::Clock::AdvanceForTests(std::chrono::seconds(9));
    season.driver.Step(2);
    EXPECT_EQ(season.Root().CurrentState(), MainMenuState::SeasonPass);
    Engine::Clock::AdvanceForTests(std::chrono::seconds(2));
    season.driver.Step(2);
    EXPECT_EQ(season.Root().CurrentState(), MainMenuState::FlightSelection) << "the map once the season is over";

    // In the pause before the next one: no tasks, no season, the countdown instead.
    season.Subsystem().ResetSeasonData();
    // 23 hours and 30 minutes before the start, of which the countdown shows the whole hours only.
    Tests::FrozenClock::Set(season.Season().StartDate() - Engine::TimeSpan(23, 30, 0));
    season.driver.Step(2);
    EXPECT_FALSE(footer->dailyTaskButton->IsInteractable());
    EXPECT_FALSE(footer->seasonPassButton->IsInteractable());
    EXPECT_EQ(season.driver.Text("MainMenuManager/Footer/NextSeasonText"), "23h ");
    EXPECT_FALSE(season.driver.Shows("MainMenuManager/Footer/SeasonPassButton/SeasonRewardNotification"));
    season.Open();
    EXPECT_EQ(season.Root().CurrentState(), MainMenuState::FlightSelection) << "no season: back at the next tick";
}

TEST(SeasonPassCheats, ReadAndSetTheSeasonsDatesAsInvariantTexts) {
    SeasonScreen season;
    auto& console = Source::System::DebugConsole::Instance();
    // Month, day, year and a 24-hour time, whatever the language of the device.
    EXPECT_EQ(console.GetProperty("StartTime"), "01/05/2026 00:00");
    EXPECT_EQ(console.GetProperty("EndTime"), "02/02/2026 00:00");

    Tests::LogCapture log;
    // There is no month 13, yet the command itself succeeds: a bad text shows only in the warning
    // and in the unchanged start.
    ASSERT_TRUE(console.Run("StartTime=13/40/2026 00:00"));
    ASSERT_TRUE(console.Run("EndTime=01/20/2026 18:30"));
    ASSERT_TRUE(console.Run("SetEventTime"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "13/40/2026 00:00"));
    EXPECT_EQ(season.Season().StartDate(), Local(2026, 1, 5)) << "an unparsable start changes nothing";
    // The two dates are taken separately, so the bad start does not hold back the good end.
    EXPECT_EQ(season.Season().EndDate(), Local(2026, 1, 20, 18) + Engine::TimeSpan(0, 30, 0)) << "the end applies";
    EXPECT_EQ(console.GetProperty("EndTime"), "01/20/2026 18:30");

    ASSERT_TRUE(console.Run("StartNextEvent"));
    // The clock is frozen, so the new start can be compared exactly with the present moment. The
    // season keeps its length of 28 days, the same as from 5 January to 2 February.
    EXPECT_EQ(season.Season().StartDate(), InSeason());
    EXPECT_EQ(season.Season().EndDate(), InSeason() + Engine::TimeSpan(28, 0, 0, 0));

    // Ends the season one second before now, so that the cheat finds nothing active. The command
    // still counts as run; it warns and leaves the end where it was.
    season.Season().SetSeasonTime(std::nullopt, InSeason() - Engine::TimeSpan(0, 0, 1));
    ASSERT_TRUE(console.Run("ExpireActiveEventSoon"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No active event to expire!"));
    EXPECT_EQ(season.Season().EndDate(), InSeason() - Engine::TimeSpan(0, 0, 1));
}

/// An ended season (an hour ago, a day's pause) with, reached and unclaimed: 100 cash and 10 tokens (level 2
/// free and gold), two crates of one aircraft's parts (level 3 free and gold, the gold one with a fixed content),
/// 50 cash (level 5 gold) and an aircraft (level 5 free). The gold pass runs past the season's end.
struct EndedSeason {
    // Build is handed the scene as an argument because it runs inside the constructor of the
    // screen member, before that member is complete.
    explicit EndedSeason(bool failingReward = false)
        : screen(Local(2026, 3, 1, 12), {}, [this, failingReward](SeasonScreen& s) { Build(s, failingReward); }) {}

    // For reward types with a currency and an amount as public fields.
    template <class R>
    static std::shared_ptr<R> Reward(CurrencyType currency, int amount) {
        auto reward = std::make_shared<R>();
        reward->currencyType = currency;
        reward->rewardedAmount = amount;
        return reward;
    }
    void Build(SeasonScreen& s, bool failingReward) {
        auto& library = *s.menu.Mode().AircraftData();
        // Two different aircraft, the first and the last of the library: one collects parts, the
        // other is won whole, so their rows cannot merge.
        partsAircraft = library.Aircrafts()[0];
        rewardAircraft = library.Aircrafts().back();
        // A library of one aircraft, with its rarity as the only drop chance and equal minimums
        // and maximums, takes the chance out of the crates: each gives 2 draws of 3 parts, 6 in
        // all.
        auto only = Engine::Object::Create<Source::Data::AircraftLibrary>();
        only->aircrafts = {partsAircraft};
        auto crateType = Engine::Object::Create<Source::Crates::CrateConfiguration>();
        crateType->aircraftLibrary = only;
        crateType->minimumDraws = crateType->maximumDraws = 2;
        crateType->minimumPartsRewarded = crateType->maximumPartsRewarded = 3;
        crateType->dropChances = {{partsAircraft->Rarity(), 1}};
        auto season = Engine::Object::Create<Source::Season::SeasonData>();
        season->id = "SeasonU";
        season->startDateTime = Local(2026, 1, 1);
        season->durationInDays = 30;
        season->inBetweenTimeInHours = 24;
        season->seasonLevels.resize(5);
        for (int i = 0; i < 5; ++i) {
            // Levels unlock at 10, 20, 30, 40 and 50 points, so the 50 set at the end reach every
            // one of them.
            season->seasonLevels[static_cast<std::size_t>(i)].unlockAmount = 10 * (i + 1);
        }
        auto& levels = season->seasonLevels;
        using Source::Purchasing::ResourceReward;
        levels[1].freeReward = Reward<ResourceReward>(CurrencyType::Cash, 100);
        levels[1].goldReward = Reward<ResourceReward>(CurrencyType::Tokens, 10);
        levels[2].freeReward = MakeCrate(crateType, false);
        levels[2].goldReward = MakeCrate(crateType, true);
        auto aircraft = std::make_shared<Source::Purchasing::SingleAircraftReward>();
        aircraft->rewardedAircraft = rewardAircraft;
        levels[4].freeReward = aircraft;
        levels[4].goldReward = Reward<ResourceReward>(CurrencyType::Cash, 50);
        // Level 4 otherwise holds no reward. With the flag set it gets one whose grant is refused,
        // so the rewards around it stay the same in both tests.
        if (failingReward) {
            levels[3].freeReward = std::make_shared<Tests::CountingReward>(Source::Tools::RewardType::Cash, 5, false);
        }
        season->RestoreSaveData(nullptr);
        // 30 January 11:00 plus 30 days is 1 March 11:00, and the clock stands at 12:00. With the
        // pause of 24 hours the next season starts on 2 March 11:00.
        season->SetTimes(Local(2026, 1, 30, 11)); // ended an hour ago
        // Still running when the season is over, so the gold rewards count among the unclaimed
        // ones.
        season->GoldPass().Activate(Local(2026, 4, 1));
        // Replaces the season in the subsystem, so the claims made here fall on this one and not
        // on the authored season the process shares.
        s.Subsystem().season = season;
        s.menu.Mode().GetEconomyHandler().SetResource(50, CurrencyType::Seasonal);
    }
    // Both crates share one configuration; only the fixed one carries a content of its own.
    std::shared_ptr<Source::Purchasing::CrateReward> MakeCrate(std::shared_ptr<Source::Crates::CrateConfiguration> type,
                                                               bool fixed) const {
        auto reward = std::make_shared<Source::Purchasing::CrateReward>();
        reward->crateType = std::move(type);
        if (fixed) {
            reward->crateRewardOverride = std::make_shared<Source::Crates::CrateRewardOverride>();
            // 40 parts of the other aircraft, a content that would stand out in the popup's rows
            // if it were used in place of the draws.
            reward->crateRewardOverride->rewardableAircrafts.push_back({rewardAircraft, 40});
        }
        return reward;
    }
    Source::Ui::MainMenu::UnclaimedSeasonRewardingPanel& Popup() const {
        return *screen.Root().GetModal<Source::Ui::MainMenu::UnclaimedSeasonRewardingPanel>();
    }
    /// As the map's queue plays it.
    bool Play() {
        // The popup decides whether there is anything to show. False leaves the menu as it was,
        // with no modal opened.
        if (!Popup().CanShow()) {
            return false;
        }
        // The modal is shown before the popup is asked to fill it; the two steps after that let it
        // come up.
        screen.Root().ShowModal<Source::Ui::MainMenu::UnclaimedSeasonRewardingPanel>();
        Popup().ShowPopup();
        screen.driver.Step(2);
        return true;
    }

    // Declared before the screen, because the screen's constructor runs Build, which assigns both.
    // The other way round they would be written to before they were constructed.
    std::shared_ptr<Source::Data::AircraftData> partsAircraft, rewardAircraft;
    SeasonScreen screen;
};

TEST(UnclaimedSeasonRewards, AreGrantedAsOneRowAPieceAndTheSeasonMovesOn) {
    EndedSeason ended;
    auto& economy = ended.screen.menu.Mode().GetEconomyHandler();
    // The balances before the popup, since a new game may start with some of each; the checks
    // below look at the difference.
    const int cash = economy.GetAmount(CurrencyType::Cash);
    const int tokens = economy.GetAmount(CurrencyType::Tokens);
    const int parts = ended.partsAircraft->OwnedParts();
    ASSERT_TRUE(ended.Play());
    EXPECT_TRUE(ended.screen.driver.Shows("UnclaimedSeasonRewardingPanel"));

    const auto& rows = ended.Popup().ShownRewards();
    // Six rewards become four rows: 100 and 50 cash are added up, the two crates share a row, and
    // the tokens and the aircraft have one each.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->RewardType(), Source::Tools::RewardType::Cash);
    EXPECT_EQ(rows[0]->RewardedAmount(), 150);
    EXPECT_EQ(rows[1]->RewardType(), Source::Tools::RewardType::Tokens);
    EXPECT_EQ(rows[1]->RewardedAmount(), 10);
    EXPECT_EQ(rows[2]->RewardType(), Source::Tools::RewardType::AircraftParts);
    EXPECT_EQ(rows[2]->DisplayName(), ended.partsAircraft->vehicleName) << "both crates' draws in one row";
    EXPECT_EQ(rows[2]->RewardedAmount(), 2 * 2 * 3) << "two crates of two draws of 3, the fixed content ignored";
    EXPECT_EQ(rows[3]->RewardType(), Source::Tools::RewardType::Aircraft) << "the aircraft last";

    EXPECT_EQ(economy.GetAmount(CurrencyType::Cash), cash + 150);
    EXPECT_EQ(economy.GetAmount(CurrencyType::Tokens), tokens + 10);
    EXPECT_EQ(ended.partsAircraft->OwnedParts(), parts + 12);
    EXPECT_TRUE(ended.rewardAircraft->UnlockedAircraft());

    const auto& season = *ended.screen.Subsystem().Season();
    EXPECT_FALSE(season.HasStarted()) << "the next season waits out its pause";
    EXPECT_EQ(season.StartDate(), Local(2026, 3, 2, 11));
    EXPECT_EQ(economy.GetAmount(CurrencyType::Seasonal), 0);
    EXPECT_FALSE(ended.Popup().CanShow());

    // Read while the game is still running, so what is found here was written by the popup and not
    // by the quit.
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 saved(file);
    // The stored seasons are looked up by the season's id, and the next season keeps the id of the
    // one before it.
    const auto stored = saved.SeasonPassData()->Get<Engine::NbtCompound>("SeasonU");
    ASSERT_TRUE(stored) << "the new season, stored in its place";
    EXPECT_EQ(Engine::DateTime::FromBinary(stored->GetLong("startDate")), Local(2026, 3, 2, 11));
    for (const Engine::NbtChild& level : stored->Get<Engine::NbtList>("rewardData")->Elements()) {
        EXPECT_EQ(level->As<Engine::NbtCompound>().GetInt("isFreeRewardClaimed"), 0);
    }
    EXPECT_EQ(stored->GetInt("seasonPoints"), 0);
    EXPECT_EQ(saved.GetCurrency(CurrencyType::Cash), cash + 150) << "written once the popup granted";
}

TEST(UnclaimedSeasonRewards, AFailedGrantIsLeftOutAndKeepsTheSeasonForTheNextEntry) {
    EndedSeason ended(true);
    const int cash = ended.screen.menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
    Tests::LogCapture log;
    // The popup still shows and pays out everything else; one refused grant does not stop the
    // others.
    ASSERT_TRUE(ended.Play());
    EXPECT_EQ(ended.Popup().ShownRewards().size(), 4u) << "the refused reward has no row";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Attempt of deleting active season data was prevented"));
    const auto& season = *ended.screen.Subsystem().Season();
    EXPECT_TRUE(season.IsExpired());
    // A season with a reward still unclaimed is not moved on, so the dates stay at those of the
    // ended one.
    EXPECT_EQ(season.StartDate(), Local(2026, 1, 30, 11)) << "kept";

    ended.screen.Root().CloseModal();
    ended.screen.driver.Step(2);
    // The refused reward is still unclaimed, so the popup can show again. What was granted the
    // first time is marked as claimed: the cash stays at 150 more, not 300.
    ASSERT_TRUE(ended.Play()) << "shown again";
    EXPECT_TRUE(ended.Popup().ShownRewards().empty()) << "nothing granted twice";
    EXPECT_EQ(ended.screen.menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + 150);
}

// A kill -9 right after a claim keeps the reward and its claim: one grant, one flag, both on disk.
TEST(SeasonPassOnDisk, AKillRightAfterAClaimKeepsTheRewardAndItsClaim) {
    // Declared outside the block below, so that the folder outlives the first game: the started
    // process loads the save from it, and the test reads it last.
    Tests::TempDataFolder data;
    int cash = 0;
    {
        // A first game in this process prepares the save: a named airline with 20 points, enough
        // for level 1, and nothing claimed. It is closed at the end of the block, before the other
        // process starts on the same folder.
        Tests::FrozenClock clock(InSeason());
        Tests::MenuScene first(false);
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        first.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        first.Mode().GetEconomyHandler().SetResource(20, CurrencyType::Seasonal);
        cash = first.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
        for (auto& level :
             dynamic_cast<Source::Season::SeasonPassSubsystem&>(*first.Mode().SeasonPass()).Season()->SeasonLevels()) {
            level.DisclaimRewards();
        }
    }
    const std::string claim = std::string(Screen) + "/Level1/FreeReward/ClaimButton";
    // The last line prints an object that does not exist. The log then says so, which tells the
    // test that the script has got past the claim.
    std::ofstream(data / "claim.txt") << "1 wait MainMenuManager/Footer/SeasonPassButton\n"
                                         "2 click MainMenuManager/Footer/SeasonPassButton\n"
                                         "3 wait "
                                      << claim << "\n6 click " << claim << "\n9 print Marker/After/The/Claim\n";
    // The clock is set to the same moment as InSeason, so that the season is running in the other
    // process too.
    const pid_t game = Tests::StartSkyvora(
        data.Path(), {.frames = 0,
                      .extra = {"--clock", "2026-01-10T12:00", "--input", (data / "claim.txt").string()},
                      .output = data / "out.txt"});
    bool marked = false;
    // Looks at the log every 5 milliseconds, to kill the game as soon as possible after the claim,
    // and gives up after 120 seconds.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
         !marked && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        marked = Tests::TextOf(data / "skyvora.log").find("no object at Marker/After/The/Claim") != std::string::npos;
    }
    // SIGKILL cannot be caught, so the game gets no chance to save on its way out: the reward must
    // already be on disk.
    kill(game, SIGKILL);
    // Waits until the process is really gone before its save is read. The check of the marker
    // comes after this, so a failure leaves no game running.
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(marked) << Tests::TextOf(data / "skyvora.log");

    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 saved(file);
    EXPECT_EQ(saved.GetCurrency(CurrencyType::Cash), cash + 1000) << "the level's 1000 cash, once";
    const auto season = saved.SeasonPassData()->Get<Engine::NbtCompound>("Season1");
    ASSERT_TRUE(season);
    const auto levels = season->Get<Engine::NbtList>("rewardData");
    ASSERT_TRUE(levels);
    // The claim and the cash must agree: cash without the flag could be claimed again, and the
    // flag without the cash would lose the reward. The gold reward was not clicked and stays open.
    EXPECT_EQ(levels->Get<Engine::NbtCompound>(0)->GetInt("isFreeRewardClaimed"), 1);
    EXPECT_EQ(levels->Get<Engine::NbtCompound>(0)->GetInt("isGoldRewardClaimed"), 0);
}

// The screen as a player sees it, kept as artefacts for a person to look at, not compared; the level in progress
// opens whole in the track's view, with the level reached before it (the one to claim) whole above it.
TEST(SeasonPassScreen, LooksRightInBothOrientations) {
    for (const auto orientation : {Engine::ScreenOrientation::LandscapeLeft, Engine::ScreenOrientation::Portrait}) {
        const bool upright = orientation == Engine::ScreenOrientation::Portrait;
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.landscapeSize = {1280, 720};
        options.orientation = orientation;
        SeasonScreen season(InSeason(), options);
        // Past level 2 and short of the 70 points of level 3, so level 3 is in progress. Level 1
        // is marked claimed below, which leaves level 2 as the one to claim.
        season.Points(45);
        season.Season().SeasonLevels()[0].saveStatus.isFreeRewardClaimed = true;
        season.Open();
        season.driver.Step(40);
        // The scrollbar's rectangle stands for the visible height of the track; only the vertical
        // edges are compared, with half a unit allowed for rounding.
        const Engine::Rect view = season.State().rectScroller->scrollbar->GetWorldRect();
        for (const int level : {2, 3}) {
            const auto row = season.driver.Find(SeasonScreen::Row(level));
            ASSERT_TRUE(row);
            const Engine::Rect box = Engine::RectTransform::Of(*row)->GetWorldRect();
            EXPECT_GE(box.min.y, view.min.y - 0.5f) << "level " << level << (upright ? " upright" : "");
            EXPECT_LE(box.max.y, view.max.y + 0.5f) << "level " << level << (upright ? " upright" : "");
        }
        // Drawing is switched on for the single frame of the screenshot and off again after it.
        // The request comes before the step, since that frame is the one to be kept.
        season.menu.engine.Loop().SetHeadless(false);
        season.menu.engine.Platform().RequestScreenshot(std::string("artefacts/SeasonPass-") +
                                                        (upright ? "portrait" : "landscape") + ".png");
        season.driver.Step(1);
        season.menu.engine.Loop().SetHeadless(true);
        EXPECT_TRUE(season.menu.engine.Platform().LastScreenshotWritten() == true);
    }
}

} // namespace
