// The main menu's command queues on the game's own content: the map's queue at each entry to the map screen, and
// the hangar's after an unlock or an upgrade.

#include "Engine/Localisation/TranslationService.h"
#include "Source/CommandSystem/CommandSubSystem.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Tutorial/TutorialSubsystem.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"
#include "Source/Ui/MainMenu/AircraftUpgradedStatsPanel.h"
#include "Source/Ui/MainMenu/InternationalRouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/RouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/UnlockedPresentationPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Ui::MainMenu::MainMenuManager;
using Source::Ui::MainMenu::RouteUnlockedPanel;

// Scene paths ending in a slash, so a child's name can be appended directly: RoutesPopup followed
// by ClosePanelButton is the popup's close button.
constexpr const char* RoutesPopup = "MainMenuManager/RouteUnlockedPanel/Panel/";
constexpr const char* AbroadPopup = "MainMenuManager/InternationalRouteUnlockedPanel/Panel/";

/// The game on a fresh save past its first-run screens, on the screen before the map (the hangar), so that each
/// Enter plays the map's queue from its start.
struct MenuQueues {
    MenuQueues() {
        // The menu scene already exists here, as members are built before the constructor's body
        // runs. The policy and the airline name are settled before the first change of screen.
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
        // A player past the menu's lessons: the queue's other commands run.
        for (const auto& tutorial :
             menu.Mode().GetWorld()->GetSubsystem<Source::Tutorial::TutorialSubsystem>()->Tutorials()) {
            tutorial->SetCompleted(true);
        }
        Root().AircraftSelection();
        driver.Step(2);
    }
    MainMenuManager& Root() const { return *menu.Mode().MainMenuManager(); }
    Source::Data::MapManager& Maps() const { return *menu.Mode().MapManager(); }
    // Linear search by guid over the active map's routes. An unknown guid records a test failure
    // and returns null; callers use the result directly, so they must pass the guid of a route on
    // that map.
    std::shared_ptr<Source::Data::RouteData> Route(const char* guid) const {
        for (const auto& route : Maps().ActiveMap()->RouteCollection()->AllRoutes()) {
            if (route->RouteGuid() == guid) {
                return route;
            }
        }
        ADD_FAILURE() << "no route " << guid;
        return nullptr;
    }
    /// Seen from somewhere, without a personal best: Discovered.
    void See(const char* guid) const { Route(guid)->SaveStatus()->routeSeen = true; }
    /// The queue's lines and the reminders', logged while entering the map and `frames` frames after.
    std::vector<std::string> Enter(int frames = 60) {
        // Capturing starts before the switch to the map, so lines logged during the switch itself
        // are included.
        Tests::LogCapture log;
        Root().FlightSelection();
        driver.Step(frames);
        std::vector<std::string> lines;
        for (const auto& line : log.Messages(Engine::LogLevel::Information)) {
            // The missing first letter is deliberate: the ending matches both "Scheduling
            // notifications" and "Done scheduling notifications".
            if (line.starts_with("CommandExecutor") || line.ends_with("cheduling notifications")) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    bool RoutesPopupOpen() const { return Root().GetModal<RouteUnlockedPanel>()->IsOpen(); }
    std::vector<std::string> RouteLines() const {
        std::vector<std::string> texts;
        for (const auto& line : Root().GetModal<RouteUnlockedPanel>()->RouteLines()) {
            // Lines that are null or switched off are skipped, so rows left over from a longer
            // list do not appear in the result.
            if (line && line->IsActiveSelf()) {
                texts.push_back(line->GetComponentInChildren<Engine::Label>(true)->GetText());
            }
        }
        return texts;
    }

    // Must stay declared before the driver, which is initialised from this scene's engine; members
    // are built in declaration order and destroyed in reverse.
    Tests::MenuScene menu;
    Tests::ScreenDriver driver{menu.engine};
};

// The whole filtered log of an entry on which no other command runs. The last line shows that the
// queue reached its end instead of waiting on a popup.
const std::vector<std::string> RemindersOnly{"CommandExecutor executing: ScheduleNotificationsCommand",
                                             "Scheduling notifications", "Done scheduling notifications",
                                             "CommandExecutor ended"};

// Reads the map handler's command list without entering the map. The order has visible effects: a
// popup that opens holds back whatever follows it, which is why the season command, being last,
// waits for the route popup to close.
TEST(MapQueue, TheQueueIsBuiltInItsOrderFromTheCommandsThatExist) {
    MenuQueues queues;
    auto commands = queues.menu.Mode().GetWorld()->GetSubsystem<Source::CommandSystem::CommandSubSystem>();
    ASSERT_TRUE(commands);
    std::vector<std::string> names;
    for (const auto& command :
         commands->GetCommandHandler(Source::CommandSystem::CommandHandlerType::MainMap)->Commands()) {
        names.push_back(command->TypeName());
    }
    // Compares the full list, so an added, missing or moved command fails the test.
    EXPECT_EQ(names,
              (std::vector<std::string>{"ScheduleNotificationsCommand", "ClaimQuestRewardCommand",
                                        "TriggerTutorialsCommand", "ShowModalCommand<StarterOfferPanel>",
                                        "ShowModalCommand<RouteUnlockedPanel>", "ShowPopupCommand",
                                        "ShowModalCommand<UnclaimedSeasonRewardingPanel>", "CycleSeasonsCommand"}));
}

// Nothing to do: the reminders, then the end. A tutorial under way lets only the reminders through, even with
// routes to announce and a season to move on.
TEST(MapQueue, WithNothingToDoOrATutorialRunningOnlyTheRemindersRun) {
    MenuQueues queues;
    EXPECT_EQ(queues.Enter(), RemindersOnly);

    auto tutorial = Engine::Object::Create<Tests::TutorialDouble>();
    tutorial->activeTutorial = true;
    auto season = Engine::Object::Create<Tests::SeasonPassDouble>();
    season->expired = true;
    // The doubles replace the mode's own subsystems. The test keeps its references and can change
    // their flags later without installing them again.
    queues.menu.Mode().SetTutorialSubsystem(tutorial);
    queues.menu.Mode().SetSeasonPass(season);
    queues.See("athens-mykonos");
    // Together with the routes being seen, this rating makes them ready to announce, so the
    // tutorial is what holds the popup back.
    queues.menu.Mode().SetPilotStarsRating(5);
    // Back to the hangar first, so that the next Enter is a new entry to the map and starts the
    // queue again.
    queues.Root().AircraftSelection();
    EXPECT_EQ(queues.Enter(), RemindersOnly);
    EXPECT_FALSE(queues.RoutesPopupOpen());
    // An empty journal shows that the expired season was not reset while the tutorial was active.
    EXPECT_TRUE(season->journal->empty());

    // The tutorial over, the same entry shows the routes and, once they are closed, moves the season on.
    tutorial->activeTutorial = false;
    queues.Root().AircraftSelection();
    queues.Enter();
    ASSERT_TRUE(queues.RoutesPopupOpen());
    queues.driver.Click(std::string(RoutesPopup) + "ClosePanelButton");
    // Gives the popup time to close and the waiting queue time to go on to its remaining commands.
    queues.driver.Step(30);
    // Exactly one entry, so the season is reset once and not again during the extra frames.
    EXPECT_EQ(*season->journal, std::vector<std::string>{" reset"});
}

// Two routes opened at once: one popup with both, marked and saved; leaving with it open stops the queue, and the
// next entry starts again from the reminders and shows no popup for them. A later showing lists only its own.
TEST(MapQueue, NewlyOpenedRoutesAreAnnouncedOnceInOnePopup) {
    MenuQueues queues;
    queues.See("athens-mykonos");
    queues.See("athens-chania");
    queues.menu.Mode().SetPilotStarsRating(5);
    const auto entered = queues.Enter();
    ASSERT_TRUE(queues.RoutesPopupOpen());
    // No "CommandExecutor ended" line here: the queue is still waiting on the open popup.
    EXPECT_EQ(entered, (std::vector<std::string>{"CommandExecutor executing: ScheduleNotificationsCommand",
                                                 "Scheduling notifications", "Done scheduling notifications",
                                                 "CommandExecutor executing: ShowModalCommand<RouteUnlockedPanel>"}));
    EXPECT_EQ(queues.RouteLines(), (std::vector<std::string>{"Athens - Mykonos", "Athens - Chania"}));
    // Both flags are set while the popup is still open, so leaving without pressing its close
    // button does not bring the announcement back.
    EXPECT_TRUE(queues.Route("athens-mykonos")->UnlockShown());
    EXPECT_TRUE(queues.Route("athens-chania")->UnlockShown());

    queues.Root().AircraftSelection();
    EXPECT_FALSE(queues.RoutesPopupOpen()) << "closed by the switch";
    EXPECT_EQ(queues.Enter(), RemindersOnly) << "from the first command, and nothing left to announce";

    queues.menu.Mode().SaveAndPersists();
    for (const char* guid : {"athens-mykonos", "athens-chania"}) {
        // Clears the flags in memory after saving, so that finding them true after the restore
        // proves they came from the file.
        queues.Route(guid)->SaveStatus()->unlockShown = false;
    }
    auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    saved->RestoreSavedMapStatus(*queues.Maps().ActiveMap());
    EXPECT_TRUE(queues.Route("athens-mykonos")->UnlockShown()) << "unlockShown on disk";
    EXPECT_TRUE(queues.Route("athens-chania")->UnlockShown());

    // The rating is still 5, so seeing a third route is enough to open it. The first two are
    // already marked and must not be listed again.
    queues.See("athens-rhodes");
    queues.Root().AircraftSelection();
    queues.Enter();
    ASSERT_TRUE(queues.RoutesPopupOpen());
    EXPECT_EQ(queues.RouteLines(), std::vector<std::string>{"Athens - Rhodes"}) << "the earlier lines are gone";
}

/// The hangar over the game's own aircraft, with a route abroad one collection power short.
struct HangarQueues : MenuQueues {
    // The base constructor has already put the menu on the hangar screen. The route abroad needs
    // 120 collection power, so 119 keeps it closed until a test adds to it, and the cash is there
    // to pay for an upgrade.
    HangarQueues() {
        starter = Engine::Ref<Source::Data::AircraftData>(*menu.Mode().AircraftData()->GetById(1));
        menu.Mode().GetEconomyHandler().SetResource(119, Source::Tools::CurrencyType::CollectionPower);
        menu.Mode().GetEconomyHandler().SetResource(100000, Source::Tools::CurrencyType::Cash);
    }
    template <class Popup>
    bool Open() const {
        // A popup that cannot be found counts as not open.
        auto popup = Root().GetModal<Popup>();
        return popup && popup->IsOpen();
    }
    Engine::Ref<Source::Data::AircraftData> starter;
};

TEST(AircraftQueues, AnUnlockShowsThePresentationThenTheRouteAbroad) {
    HangarQueues hangar;
    // Reaches the 120 needed before the presentation starts, so the route abroad is already due
    // and only the open presentation holds it back.
    hangar.menu.Mode().GetEconomyHandler().SetResource(120, Source::Tools::CurrencyType::CollectionPower);
    auto& state = *hangar.Root().aircraftSelectorState.Cast<Source::Ui::MainMenu::AircraftSelectorState>();
    state.ShowUnlockPresentation(hangar.starter);
    hangar.driver.Step(2);
    EXPECT_TRUE(hangar.Open<Source::Ui::MainMenu::UnlockedPresentationPanel>());
    // The two popups come one after the other: the route's opens only after the presentation has
    // been closed.
    EXPECT_FALSE(hangar.Open<Source::Ui::MainMenu::InternationalRouteUnlockedPanel>());
    hangar.driver.Click("MainMenuManager/UnlockedPresentationPanel/Panel/ClosePanelButton");
    hangar.driver.Step(30);
    ASSERT_TRUE(hangar.Open<Source::Ui::MainMenu::InternationalRouteUnlockedPanel>());
    EXPECT_EQ(hangar.driver.Text(std::string(AbroadPopup) + "RouteDepartureText"), "Athens");
    EXPECT_TRUE(hangar.Route("athens-to-germany")->UnlockShown());
    // Only the route just shown is marked; the other keeps its unmarked state for a later showing.
    EXPECT_FALSE(hangar.Route("athens-to-usa")->UnlockShown()) << "one route per showing";
}

// Upgrades through the detail panel's own button handler, then follows the queue. The route's
// condition is false at the start and becomes true through the upgrade, so the popup at the end
// shows that the condition was evaluated after the level changed.
TEST(AircraftQueues, AnUpgradeShowsTheOldLevelsStatsThenAsksForTheRouteAtTheNewLevel) {
    HangarQueues hangar;
    auto& aircraft = *hangar.starter;
    aircraft.SetUnlockedAircraft(true);
    // Enough parts for the upgrade; with the cash from the constructor, the button handler can
    // raise the level.
    aircraft.SetOwnedParts(1000);
    const int before = aircraft.CurrentLevel();
    hangar.Root().ShowModal<Source::Ui::MainMenu::UnlockedAircraftDetailPanel>(
        [&hangar](Source::Ui::ModalWindow& window) {
            // The panel must be given its aircraft before the upgrade button is used. The cast to
            // a reference throws if the window is of another type, so a wrong panel cannot pass
            // unnoticed.
            dynamic_cast<Source::Ui::MainMenu::UnlockedAircraftDetailPanel&>(window).SetupPanelDisplay(hangar.starter);
        });
    hangar.driver.Step(2);
    auto panel = hangar.Root().GetModal<Source::Ui::MainMenu::UnlockedAircraftDetailPanel>();
    auto abroad = hangar.Root().GetModal<Source::Ui::MainMenu::InternationalRouteUnlockedPanel>();
    // Fixes the starting point at 119 of 120; without it, the popup at the end could have been due
    // before the upgrade.
    ASSERT_FALSE(abroad->CanShow()) << "one short before the upgrade";
    panel->OnUpgradeButtonClick();
    // Checked before another frame is stepped: the handler raises the level at once, and only the
    // popups need frames to appear.
    EXPECT_EQ(aircraft.CurrentLevel(), before + 1);
    ASSERT_GE(hangar.menu.Mode().GetEconomyHandler().GetAmount(Source::Tools::CurrencyType::CollectionPower), 120)
        << "the level reached brings the power";
    hangar.driver.Step(2);
    EXPECT_TRUE(hangar.Open<Source::Ui::MainMenu::AircraftUpgradedStatsPanel>());
    // The route is already due by now, yet its popup waits while the stats panel is open.
    EXPECT_FALSE(abroad->IsOpen());
    hangar.driver.Click("MainMenuManager/AircraftUpgradedStatsPanel/Panel/ClosePanelButton");
    hangar.driver.Step(30);
    EXPECT_TRUE(abroad->IsOpen()) << "asked after the close, at the new level";
}

} // namespace
