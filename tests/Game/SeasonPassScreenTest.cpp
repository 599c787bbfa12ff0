// The season-pass screen and the popup of an ended season, driven through the menu as a player meets them, on the
// authored season with the device clock set inside it.

#include "Engine/Core/DateTime.h"
#include "Engine/Device/Clock.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Purchasing/GoldPassReward.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/System/DebugConsole.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/Footer.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/SeasonPassState.h"
#include "Source/Ui/MainMenu/UnclaimedSeasonRewardingPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Source/Season/SeasonFixtures.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Source::Season::RewardStatus;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::MainMenuState;
using Tests::Local;

constexpr const char* Screen = "MainMenuManager/SeasonPassState";

/// Inside the authored first season (5 January to 2 February 2026).
Engine::DateTime InSeason() {
    return Local(2026, 1, 10, 12);
}

struct SeasonScreen {
    explicit SeasonScreen(Engine::DateTime now = InSeason(), const Engine::PlatformOptions& options = {})
        : clock(now), menu(true, options), driver(menu.engine) {
        Root().FlightSelection();
        driver.Step(2);
    }
    Source::Ui::MainMenu::MainMenuManager& Root() const { return *menu.Mode().MainMenuManager(); }
    Source::Season::SeasonPassSubsystem& Subsystem() const {
        return dynamic_cast<Source::Season::SeasonPassSubsystem&>(*menu.Mode().SeasonPass());
    }
    Source::Season::SeasonData& Season() const { return *Subsystem().Season(); }
    Source::Ui::MainMenu::SeasonPassState& State() const {
        return *Root().seasonPassState.Cast<Source::Ui::MainMenu::SeasonPassState>();
    }
    void Points(int points) const { menu.Mode().GetEconomyHandler().SetResource(points, CurrencyType::Seasonal); }
    void Open() {
        Root().SeasonPass();
        driver.Step(3);
    }
    static std::string Row(int level) { return std::string(Screen) + "/Level" + std::to_string(level); }

    Tests::FrozenClock clock;
    Tests::MenuScene menu;
    Tests::ScreenDriver driver;
};

TEST(SeasonPassScreen, ScrollsToTheLevelInProgressAndFillsItsBar) {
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
        season.Root().FlightSelection();
        season.driver.Step(2);
    }

    season.Points(70);
    season.Open();
    season.driver.Step(40); // the scroll's half second
    const auto& row = *season.State().Segments()[2];
    EXPECT_FLOAT_EQ(row.progressSlider->GetValue(), 1);
    EXPECT_EQ(row.pointImage->GetSprite(), Engine::UiIcons::Get(Engine::UiIcon::Star)) << "its mark lit";
    EXPECT_EQ(season.State().Segments()[3]->pointImage->GetSprite(), Engine::UiIcons::Get(Engine::UiIcon::StarEmpty));
    EXPECT_NEAR(season.State().rectScroller->scrollContent->GetAnchoredPosition().y,
                season.State().rectScroller->TargetPosition(row.GetSceneObject()).y, 0.01f);
    EXPECT_FLOAT_EQ(season.State().Segments()[3]->progressSlider->GetValue(), 0);
    season.Points(0);
    EXPECT_FLOAT_EQ(season.State().Segments()[0]->progressSlider->GetValue(), 0.2f) << "the first bar's start";
    EXPECT_EQ(season.driver.Text(std::string(Screen) + "/TimerText"), "22d 12h ");
}

TEST(SeasonPassScreen, AClaimedCashRewardShowsItsPanelAndFliesToTheHeader) {
    SeasonScreen season;
    season.Points(20);
    season.Open();
    const int cash = season.menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
    EXPECT_TRUE(season.driver.Shows(SeasonScreen::Row(1) + "/FreeReward/ClaimButton"));
    season.driver.Click(SeasonScreen::Row(1) + "/FreeReward/ClaimButton");
    season.driver.Step(2);
    EXPECT_EQ(season.menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + 1000);
    EXPECT_TRUE(season.driver.Shows(SeasonScreen::Row(1) + "/FreeReward/CheckMark"));
    EXPECT_FALSE(season.driver.Shows(SeasonScreen::Row(1) + "/FreeReward/ClaimButton"));
    ASSERT_TRUE(season.driver.Shows("SeasonPassRewardingPanel"));

    season.driver.Click("SeasonPassRewardingPanel/CloseButton");
    season.driver.Step(60);
    const auto& flyers = *season.menu.Mode().FlyerManager();
    const auto& flight = flyers.CurrentFlyer();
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
    season.Points(20);
    season.Open();
    const std::string gold = SeasonScreen::Row(1) + "/GoldenReward";
    EXPECT_TRUE(season.driver.Shows(gold + "/Lock"));
    EXPECT_TRUE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivate"));
    Source::Purchasing::GoldPassReward pass;
    ASSERT_TRUE(pass.GrantReward(&season.menu.Mode(), MainMenuState::Shop, false));
    season.driver.Step();
    EXPECT_FALSE(season.driver.Shows(gold + "/Lock"));
    EXPECT_TRUE(season.driver.Shows(gold + "/ClaimButton"));
    EXPECT_FALSE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivate"));
    EXPECT_TRUE(season.driver.Shows(std::string(Screen) + "/GoldenPassActivated"));
    EXPECT_EQ(season.Season().GoldPass().EndDate(), season.Season().EndDate());
}

TEST(SeasonPassScreen, ALockedAircraftOpensItsLockedDetail) {
    SeasonScreen season;
    season.Points(1000); // in view, and locked for want of the gold pass only
    season.Open();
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
    EXPECT_FALSE(season.driver.Shows("MainMenuManager/Footer/SeasonPassButton/SeasonRewardNotification"));
    season.Points(20);
    season.Root().Shop(); // the badge follows the screen switches
    season.driver.Step();
    EXPECT_TRUE(season.driver.Shows("MainMenuManager/Footer/SeasonPassButton/SeasonRewardNotification"))
        << "the badge while rewards wait";
    season.Open();
    ASSERT_EQ(season.Root().CurrentState(), MainMenuState::SeasonPass);
    Source::System::DebugConsole::Instance().Run("ExpireActiveEventVerySoon");
    Engine::Clock::AdvanceForTests(std::chrono::seconds(9));
    season.driver.Step(2);
    EXPECT_EQ(season.Root().CurrentState(), MainMenuState::SeasonPass);
    Engine::Clock::AdvanceForTests(std::chrono::seconds(2));
    season.driver.Step(2);
    EXPECT_EQ(season.Root().CurrentState(), MainMenuState::FlightSelection) << "the map once the season is over";

    // In the pause before the next one: no tasks, no season, the countdown instead.
    season.Subsystem().ResetSeasonData();
    Tests::FrozenClock::Set(season.Season().StartDate() - Engine::TimeSpan(23, 30, 0));
    season.driver.Step(2);
    EXPECT_FALSE(footer->dailyTaskButton->IsInteractable());
    EXPECT_FALSE(footer->seasonPassButton->IsInteractable());
    EXPECT_EQ(season.driver.Text("MainMenuManager/Footer/NextSeasonText"), "23h ");
    EXPECT_FALSE(season.driver.Shows("MainMenuManager/Footer/SeasonPassButton/SeasonRewardNotification"));
}

TEST(SeasonPassCheats, ReadAndSetTheSeasonsDatesAsInvariantTexts) {
    SeasonScreen season;
    auto& console = Source::System::DebugConsole::Instance();
    EXPECT_EQ(console.GetProperty("StartTime"), "01/05/2026 00:00");
    EXPECT_EQ(console.GetProperty("EndTime"), "02/02/2026 00:00");

    Tests::LogCapture log;
    ASSERT_TRUE(console.Run("StartTime=13/40/2026 00:00"));
    ASSERT_TRUE(console.Run("EndTime=01/20/2026 18:30"));
    ASSERT_TRUE(console.Run("SetEventTime"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "13/40/2026 00:00"));
    EXPECT_EQ(season.Season().StartDate(), Local(2026, 1, 5)) << "an unparsable start changes nothing";
    EXPECT_EQ(season.Season().EndDate(), Local(2026, 1, 20, 18) + Engine::TimeSpan(0, 30, 0)) << "the end applies";
    EXPECT_EQ(console.GetProperty("EndTime"), "01/20/2026 18:30");

    ASSERT_TRUE(console.Run("StartNextEvent"));
    EXPECT_EQ(season.Season().StartDate(), InSeason());
    EXPECT_EQ(season.Season().EndDate(), InSeason() + Engine::TimeSpan(28, 0, 0, 0));

    season.Season().SetSeasonTime(std::nullopt, InSeason() - Engine::TimeSpan(0, 0, 1));
    ASSERT_TRUE(console.Run("ExpireActiveEventSoon"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No active event to expire!"));
    EXPECT_EQ(season.Season().EndDate(), InSeason() - Engine::TimeSpan(0, 0, 1));
}

} // namespace
