// The daily-task board as a player meets it in the menu, on the authored pool and season with the device clock
// inside the season: the rows, the token refresh with its confirmation, the reshuffle by ad and the badge.

#include "Engine/Core/Format.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiPath.h"
#include "Source/AdsEvents.h"
#include "Source/Purchasing/IShopSubsystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Ui/MainMenu/DailyTaskPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/TokenConfirmationPanel.h"
#include "tests/Game/DailyTaskFixture.h"
#include "tests/Game/DemoScript.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Season/SeasonFixtures.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Source::Tools::CurrencyType;

constexpr const char* Panel = "MainMenuManager/DailyTaskPanel/Panel/";
constexpr const char* TaskButton = "MainMenuManager/Footer/DailyTaskButton";
constexpr const char* Badge = "MainMenuManager/Footer/DailyTaskButton/DailyTaskNotification";

std::string Row(int slot, const std::string& part) {
    return std::string(Panel) + "TaskRoot/Task" + std::to_string(slot) + "/" + part;
}

std::string Term(const std::string& term) {
    return Engine::TranslationService::Instance().GetTranslation(term);
}

/// The menu of a new game on 10 January 2026 at noon, inside the first season, on the map screen.
struct BoardScreen {
    explicit BoardScreen(const Engine::PlatformOptions& options = {})
        : clock(Tests::Local(2026, 1, 10, 12)), menu(true, options), driver(menu.engine) {
        Root().FlightSelection();
        driver.Step(2);
    }
    Source::Ui::MainMenu::MainMenuManager& Root() const { return *menu.Mode().MainMenuManager(); }
    Source::Tasks::DailyTaskSubSystem& Tasks() const {
        return *menu.Mode().GetWorld()->GetSubsystem<Source::Tasks::DailyTaskSubSystem>();
    }
    Source::Ui::MainMenu::DailyTaskPanel& Board() const {
        return *Root().GetModal<Source::Ui::MainMenu::DailyTaskPanel>();
    }
    Source::System::EconomyHandler& Economy() const { return menu.Mode().GetEconomyHandler(); }
    void Open() {
        driver.Click(TaskButton);
        driver.Step(2);
    }
    void Seconds(float seconds) { driver.Step(static_cast<int>(seconds * 60)); }
    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const auto& task : Tasks().ActiveTasks()) {
            tags.push_back(task->taskTag);
        }
        return tags;
    }
    std::vector<std::string> Descriptions() const {
        std::vector<std::string> texts;
        for (int slot = 1; slot <= Tasks().MaximumPossibleTasks(); ++slot) {
            texts.push_back(driver.Text(Row(slot, "Description")));
        }
        return texts;
    }
    Engine::Color PriceColour() const { return Board().requiredTokensAmount->GetColor(); }

    Tests::FrozenClock clock;
    Tests::MenuScene menu;
    Tests::ScreenDriver driver;
};

/// The tags of the tasks in the save file, in slot order, and its tokens.
struct OnDisk {
    std::vector<std::string> tags;
    int tokens = -1;
};

OnDisk ReadBack() {
    Source::Saves::Model::SaveFile file(4);
    EXPECT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 saved(file);
    OnDisk disk{{}, saved.GetCurrency(CurrencyType::Tokens)};
    const auto data = saved.DailyTaskData();
    const auto tasks = data ? data->Get<Engine::NbtCompound>("taskData") : nullptr;
    if (tasks) {
        for (const Engine::NbtChild& child : tasks->Children()) {
            disk.tags.emplace_back(child->Name());
        }
    }
    return disk;
}

// Short of the price the label is red and the refresh only shows the toast; at the price it asks first, and Yes
// spends the tokens and draws a new set, both in the save.
TEST(DailyTaskBoard, TheTokenRefreshIsRedAndRefusedShortOfTheCostAndConfirmedAtIt) {
    BoardScreen screen;
    screen.Economy().SetResource(59, CurrencyType::Tokens);
    screen.Open();
    ASSERT_TRUE(screen.driver.Shows("MainMenuManager/DailyTaskPanel"));
    EXPECT_EQ(screen.PriceColour(), Engine::Color(1, 0, 0, 1));
    screen.driver.Click(std::string(Panel) + "RefreshTasksButton");
    screen.driver.Step(2);
    EXPECT_TRUE(screen.driver.Shows("MainMenuManager/NotEnoughResourcePanel"));
    EXPECT_FALSE(screen.Root().GetModal<Source::Ui::TokenConfirmationPanel>()->IsOpen()) << "no question";
    EXPECT_EQ(screen.Economy().GetAmount(CurrencyType::Tokens), 59);

    screen.Seconds(3); // the toast goes
    screen.Economy().SetResource(60, CurrencyType::Tokens);
    screen.Board().Show(); // as a showing after a modal above it closed
    EXPECT_EQ(screen.PriceColour(), Engine::Color(1, 1, 1, 1));
    Tests::EventRecorder<Source::Tasks::DailyTaskRefreshEvent> refreshes;
    screen.driver.Click(std::string(Panel) + "RefreshTasksButton");
    screen.driver.Step(2);
    ASSERT_TRUE(screen.Root().GetModal<Source::Ui::TokenConfirmationPanel>()->IsOpen());
    EXPECT_EQ(screen.Economy().GetAmount(CurrencyType::Tokens), 60) << "nothing spent before Yes";
    screen.driver.Click("MainMenuManager/TokenConfirmationPanel/YesButton");
    screen.Seconds(2.5);
    EXPECT_EQ(screen.Economy().GetAmount(CurrencyType::Tokens), 0);
    EXPECT_EQ(refreshes.Events().size(), 1u);
    const OnDisk disk = ReadBack();
    EXPECT_EQ(disk.tokens, 0);
    EXPECT_EQ(disk.tags, screen.Tags()) << "the new set is the saved one";
    EXPECT_EQ(screen.driver.Text(Row(1, "Description")).rfind(Term(screen.Tags()[0]), 0), 0u) << "rows redrawn";
}

// A paid row shows its completed look and no reshuffle; a row of stages reads its count; the gold-pass slot is
// locked, and its lock takes a tap on the reshuffle's place to the shop. Buying the gold pass fills that slot and
// keeps the first three.
TEST(DailyTaskBoard, RowsShowPaidStagedAndLockedTasksAndTheGoldPassFillsTheLastSlot) {
    BoardScreen screen;
    auto& tasks = screen.Tasks();
    // This world's pool made three known tasks: the draw then takes all three.
    const auto pool = tasks.taskPool;
    std::vector<std::shared_ptr<Source::Tasks::DailyTasksDescriptor>> three;
    for (const auto& task : pool) {
        if (task->taskTag == "TASK THREE IN A ROW" || task->taskTag == "TASK NO FLIP" ||
            task->taskTag == "TASK NIGHT FLIGHT") {
            three.push_back(task);
        }
    }
    ASSERT_EQ(three.size(), 3u);
    tasks.taskPool = three;
    tasks.RefreshDailyTaskData();
    tasks.taskPool = pool;
    int staged = -1;
    int paid = -1;
    for (int slot = 0; slot < 3; ++slot) {
        auto& task = *tasks.ActiveTasks()[static_cast<std::size_t>(slot)];
        if (task.multiStageTask) {
            task.TaskStatus().SetCurrentStage(2);
            staged = slot + 1;
        } else if (paid < 0) {
            task.TaskStatus().MarkAwarded();
            paid = slot + 1;
        }
    }
    ASSERT_GT(staged, 0);
    screen.Open();

    EXPECT_EQ(screen.driver.Text(Row(staged, "Description")), Term("TASK THREE IN A ROW") + " (2 / 3)\n");
    EXPECT_EQ(screen.driver.Text(Row(staged, "RewardText")), "80");
    EXPECT_TRUE(screen.driver.Shows(Row(staged, "RefreshButton")));
    EXPECT_FALSE(screen.driver.Shows(Row(staged, "CompletedOverlay")));
    EXPECT_TRUE(screen.driver.Shows(Row(paid, "CompletedOverlay")));
    EXPECT_FALSE(screen.driver.Shows(Row(paid, "RefreshButton")));
    EXPECT_TRUE(screen.driver.Shows(Row(4, "TaskLockedOverlay")));
    EXPECT_FALSE(screen.driver.Shows(Row(4, "Description")));

    // The reshuffle control of the locked row lies under its lock: the tap goes to the shop, no ad is asked.
    const auto under = Engine::UiPath::Centre(*screen.driver.Find(Row(4, "RefreshButton")));
    ASSERT_TRUE(under);
    screen.driver.Click(*under);
    EXPECT_FALSE(screen.driver.Exists("AdStandIn/Card"));
    EXPECT_EQ(screen.Root().CurrentState(), Source::Ui::MainMenu::MainMenuState::Shop);

    const auto before = screen.Tags();
    auto& season = dynamic_cast<Source::Season::SeasonPassSubsystem&>(*screen.menu.Mode().SeasonPass());
    season.ActivateGoldPass();
    ASSERT_EQ(tasks.ActiveTasks().size(), 4u);
    const auto now = screen.Tags();
    EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + 3), before);
    EXPECT_EQ(tasks.ActiveTasks()[static_cast<std::size_t>(staged - 1)]->TaskStatus().CurrentStage, 2);
    EXPECT_TRUE(tasks.ActiveTasks()[static_cast<std::size_t>(paid - 1)]->WasAwarded());
    screen.Open();
    EXPECT_FALSE(screen.driver.Shows(Row(4, "TaskLockedOverlay")));
    EXPECT_EQ(screen.driver.Text(Row(4, "Description")).rfind(Term(screen.Tags()[3]), 0), 0u);
    season.Season()->GoldPass().RestoreSaveData(nullptr); // the season is the process's
}

// The ad's reshuffle of row 3 plays the ad's card, then changes row 3 alone and reaches the save; with the no-ads
// offer the rows show no ad mark and the reshuffle comes at once. An ad event for no active slot changes nothing.
TEST(DailyTaskBoard, AReshuffleByAdChangesOnlyItsRowAndStrayIndicesAreIgnored) {
    BoardScreen screen;
    screen.Seconds(2); // the first ad loads
    screen.Open();
    const auto before = screen.Descriptions();
    const auto countdown = screen.driver.Text(std::string(Panel) + "TimeToNextTaskReset");
    EXPECT_EQ(countdown, "12h 0m 0s");
    EXPECT_TRUE(screen.driver.Shows(Row(3, "RefreshButton/AdIcon")));
    screen.driver.Click(Row(3, "RefreshButton"));
    screen.driver.Step(2);
    EXPECT_TRUE(screen.driver.Shows("AdStandIn/Card"));
    EXPECT_EQ(screen.Descriptions(), before) << "not watched yet";
    screen.Seconds(3);
    auto after = screen.Descriptions();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(screen.driver.Text(std::string(Panel) + "TimeToNextTaskReset"), countdown) << "the clock stands";
    EXPECT_EQ(ReadBack().tags, screen.Tags());

    Tests::LogCapture log;
    for (const int stray : {-1, 3, 4}) {
        Source::RefreshTaskAdEvent(stray).Call();
    }
    EXPECT_EQ(screen.Descriptions(), after);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);

    screen.menu.Mode().ShopSubsystem()->SetHasNoAds(true);
    screen.Board().Show();
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_FALSE(screen.driver.Shows(Row(slot, "RefreshButton/AdIcon"))) << slot;
    }
    screen.driver.Click(Row(1, "RefreshButton"));
    screen.driver.Step(1);
    EXPECT_FALSE(screen.driver.Exists("AdStandIn/Card"));
    EXPECT_NE(screen.Descriptions()[0], after[0]);
    EXPECT_EQ(screen.Descriptions()[2], after[2]);
}

// The badge comes with every new set and goes when the board shows.
TEST(DailyTaskBoard, TheBadgeFollowsANewSetUntilTheBoardShows) {
    BoardScreen screen;
    EXPECT_FALSE(screen.driver.Shows(Badge)) << "noon is no fresh set";
    screen.Tasks().RefreshDailyTaskData();
    EXPECT_TRUE(screen.driver.Shows(Badge));
    screen.Root().Shop();
    screen.driver.Step(2);
    EXPECT_TRUE(screen.driver.Shows(Badge)) << "kept across screens";
    screen.Open();
    EXPECT_FALSE(screen.driver.Shows(Badge));
}

// artefacts/DailyTaskBadge*.png: the map with the task button's badge after a new set; artefacts/DailyTasks*.png: the
// board with a paid row and the locked gold-pass slot. Kept for a person to look at, not compared.
TEST(DailyTaskBoard, Screenshots) {
    for (const auto& [orientation, badge, file] :
         {std::tuple{Engine::ScreenOrientation::LandscapeLeft, "artefacts/DailyTaskBadgeLandscape.png",
                     "artefacts/DailyTasksLandscape.png"},
          std::tuple{Engine::ScreenOrientation::Portrait, "artefacts/DailyTaskBadgePortrait.png",
                     "artefacts/DailyTasksPortrait.png"}}) {
        SCOPED_TRACE(file);
        Engine::PlatformOptions options = Tests::OffscreenOptions();
        options.orientation = orientation;
        BoardScreen screen(options);
        screen.Tasks().RefreshDailyTaskData();
        EXPECT_TRUE(Tests::Shoot(screen.menu.engine, badge));
        screen.Tasks().ActiveTasks()[0]->TaskStatus().MarkAwarded();
        screen.Open();
        EXPECT_TRUE(Tests::Shoot(screen.menu.engine, file));
    }
}

/// What the save holds of the three-flight task and its pay.
struct TaskOnDisk {
    int points = -1;
    int completed = -1;
    int stage = -1;
    int awarded = -1;
};

TaskOnDisk ReadTask() {
    const auto saved = Tests::ReadSave();
    if (!saved) {
        return {};
    }
    TaskOnDisk disk{saved->GetCurrency(CurrencyType::Seasonal), saved->CompletedDailyTasks()};
    const auto data = saved->DailyTaskData();
    const auto tasks = data ? data->Get<Engine::NbtCompound>("taskData") : nullptr;
    const auto task = tasks ? tasks->Get<Engine::NbtCompound>("TASK THREE IN A ROW") : nullptr;
    if (task) {
        disk.stage = task->GetInt("currentStage");
        disk.awarded = task->GetInt("wasAwarded");
    }
    return disk;
}

// The flight that completes a task is killed on its briefing: the points, the count and the task's awarded flag were
// written with the flight's pay, and the next flight does not pay the task again.
TEST(DailyTasksOnDisk, AKillOnTheBriefingKeepsTheCompletedTaskPaidOnce) {
    ::setenv("TZ", "UTC", 1);
    Tests::TempDataFolder data;
    {
        // One task on the board, two flights of three flown.
        Tests::FrozenClock clock(Tests::Local(2026, 1, 10, 12));
        Tests::MenuScene menu(false);
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        Tests::OneTaskOnTheBoard(menu, "TASK THREE IN A ROW", 2);
        menu.Mode().SaveAndPersists();
    }
    ASSERT_EQ(ReadTask().stage, 2);

    const std::string line = "TransportBriefingPanel/Task Completed";
    std::ofstream(data / "flight.txt") << Tests::DemoFlight() << "6520 print " << line << "\n";
    const pid_t game =
        Tests::StartSkyvora(data.Path(), {.frames = 12000,
                                          .extra = {"--seed", "7", "--clock", "2026-01-10T12:00", "--scene",
                                                    "TransporterGameMode", "--input", (data / "flight.txt").string()},
                                          .output = data / "out.txt"});
    ASSERT_GT(game, 0);
    ASSERT_TRUE(Tests::KillSkyvoraAtLogLine(game, data.Path(), "input: " + line + " = ", std::chrono::seconds(240)))
        << Tests::TextOf(data / "skyvora.log");
    EXPECT_NE(Tests::TextOf(data / "skyvora.log").find("\"TASK 1 COMPLETED\" (shown)"), std::string::npos);
    TaskOnDisk killed = ReadTask();
    EXPECT_EQ(killed.points, 80);
    EXPECT_EQ(killed.completed, 1);
    EXPECT_EQ(killed.stage, 3);
    EXPECT_EQ(killed.awarded, 1);

    ASSERT_EQ(
        Tests::RunSkyvora(data.Path(), {.frames = 600,
                                        .extra = {"--seed", "7", "--clock", "2026-01-10T12:00", "--scene",
                                                  "TransporterGameMode", "--console", "ForceLandAtTargetAirport@400"},
                                        .output = data / "out2.txt"}),
        0)
        << Tests::TextOf(data / "out2.txt");
    const TaskOnDisk next = ReadTask();
    EXPECT_EQ(next.points, 80) << "paid once";
    EXPECT_EQ(next.completed, 1);
    EXPECT_EQ(next.awarded, 1);
}

} // namespace
