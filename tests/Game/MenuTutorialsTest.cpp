// The menu tutorials over the real main menu: started by the map's queue, advanced by the player's taps through
// the route panel, the hangar and the aircraft's detail modal, and remembered in the save.

#include "Engine/Data/Nbt/NbtCompound.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RouteCollection.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/SettingsStore.h"
#include "Source/Tutorial/TutorialSubsystem.h"
#include "Source/Tutorial/UpgradePlanesTutorial.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Tutorial::Tutorial;
using Source::Tutorial::TutorialElement;
using Source::Ui::MainMenu::MainMenuState;

// Paths are joined by plain concatenation, so each prefix ends in a slash: Routes followed by
// NextButton is the full path of the route panel's button.
const std::string Routes = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/";
const std::string Next = Routes + "NextButton";
// The tile of the aircraft that the tests fetch with GetById(1) when they need its data.
const std::string OrvoTile =
    "MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:1/UnlockedState";
const std::string Detail = "MainMenuManager/UnlockedAircraftDetailPanel/Panel/";

// Route objects are named by guid, so zakynthos-athens gives a path that ends in
// Route:zakynthos-athens.
std::string Route(const std::string& guid) {
    return Routes + "RouteButtons/Viewport/Content/Route:" + guid;
}

/// The main menu on the player's own data folder (or the test's), and what its tutorials show.
struct TutorialMenu {
    // With false the scene uses the data folder the test has set up, so the test must create its
    // TempDataFolder before this object and keep it alive longer.
    explicit TutorialMenu(bool ownData = true) : menu(ownData) {}

    // Asked through the mode's world at each call, so after the menu is loaded again it answers
    // for the new scene.
    Source::Tutorial::TutorialSubsystem& Tutorials() const {
        return *menu.Mode().GetWorld()->GetSubsystem<Source::Tutorial::TutorialSubsystem>();
    }
    // An unknown id throws and so ends the test with the id in the message. The tutorial belongs
    // to the subsystem's list: fetch it again after a scene load instead of keeping the reference.
    Tutorial& Get(const std::string& id) const {
        for (const auto& tutorial : Tutorials().Tutorials()) {
            if (tutorial->TutorialId() == id) {
                return *tutorial;
            }
        }
        throw std::runtime_error("no tutorial " + id);
    }
    /// The hint shown, -1 for none.
    static int HintShown(const Tutorial& tutorial) {
        // The search stops at the first active step, so the result is its index counted from 0,
        // and the lower one if two were active.
        for (std::size_t i = 0; i < tutorial.steps.size(); ++i) {
            if (tutorial.steps[i]->IsActiveSelf()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    /// The ids of the active elements drawn above the tutorials' background.
    static std::vector<std::string> Lifted() {
        std::vector<std::string> ids;
        for (const auto& element : Tutorial::GetTutorialElements(false)) {
            // An element may have no canvas. One that has it counts only if the canvas overrides
            // its sorting and sits at exactly the highlight order; a canvas that merely inherits
            // that order is not lifted.
            if (element->elementCanvas && element->elementCanvas->GetOverrideSorting() &&
                element->elementCanvas->GetEffectiveSortingOrder() == TutorialElement::HighlightSortingOrder) {
                ids.push_back(element->ElementId());
            }
        }
        return ids;
    }
    Source::Ui::MainMenu::MainMenuManager& Root() const { return *menu.Mode().MainMenuManager(); }
    /// Past the first-run screens as a returning player.
    void Returning() const {
        // Both are needed for a lesson to start: with the airline named but the policy not
        // accepted, the map's queue ends without one.
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    }
    /// The queue's lines logged while entering the map and a few frames after.
    std::vector<std::string> EnterMap() {
        // The capture has to exist before the state changes, because the queue already logs while
        // the map is being entered.
        Tests::LogCapture log;
        Root().FlightSelection();
        driver.Step(60); // the reminders take their time
        std::vector<std::string> lines;
        for (const auto& line : log.Messages(Engine::LogLevel::Information)) {
            // Keeping only the queue's own lines lets the tests compare the whole list, whatever
            // else is logged during the 60 frames.
            if (line.starts_with("CommandExecutor")) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // Searches the active map alone; an unknown guid gives an empty reference, which a caller has
    // to check before using it.
    Engine::Ref<Source::Data::RouteData> RouteByGuid(const std::string& guid) const {
        for (const auto& route : menu.Mode().MapManager()->ActiveMap()->RouteCollection()->AllRoutes()) {
            if (route->RouteGuid() == guid) {
                return Engine::Ref<Source::Data::RouteData>(*route);
            }
        }
        return {};
    }

    // The driver is built from menu.engine, so menu must stay declared first: members are
    // constructed in this order and destroyed in reverse.
    Tests::MenuScene menu;
    Tests::ScreenDriver driver{menu.engine};
};

// Walks the whole lesson by taps. The folder is empty at the start, so the policy, airline name
// and tutorial suggestion screens come first and have to be passed in that order. Skipping the
// suggested tutorial does not keep the route lesson from starting on the map.
TEST(MenuTutorials, ANewPlayerIsLedFromTheMapIntoTheFlightAndTheLessonIsSaved) {
    Tests::TempDataFolder data;
    TutorialMenu game(false);
    auto& driver = game.driver;
    driver.Click("MainMenuManager/PrivacyPolicyState/Panel/AcceptPrivacyPolicyButton");
    driver.Click("MainMenuManager/AirlineRenameState/Panel/NextButton");
    driver.Click("MainMenuManager/TutorialSuggestionState/Panel/SkipTutorialButton");
    ASSERT_EQ(game.Root().CurrentState(), MainMenuState::FlightSelection);
    driver.Step(60);

    // This reference belongs to the menu scene. Its last reads come right after the Fly tap,
    // before the loop below steps the engine on into the flight.
    Tutorial& tutorial = game.Get("SelectRoute");
    ASSERT_TRUE(tutorial.IsInProgress());
    EXPECT_TRUE(tutorial.background->IsActiveSelf());
    EXPECT_EQ(TutorialMenu::HintShown(tutorial), 0);
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"Kefalonia"});
    EXPECT_TRUE(driver.Shows("SelectRouteTutorial/Step0/HintText"));
    EXPECT_EQ(driver.Text("SelectRouteTutorial/Step0/HintText"), "TAP THE ROUTE TO KEFALONIA.");

    // It is the backdrop that stops this tap, not the lesson: the next test selects the same route
    // through the map manager, and there the step ends.
    driver.Click(Route("zakynthos-athens"));
    EXPECT_EQ(TutorialMenu::HintShown(tutorial), 0) << "the backdrop takes a tap beside the lifted route";
    driver.Click(Route("zakynthos-kefalonia"));
    EXPECT_EQ(TutorialMenu::HintShown(tutorial), 1);
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"NextButton"});

    driver.Click(Next);
    ASSERT_EQ(game.Root().CurrentState(), MainMenuState::AircraftSelection);
    // The state has changed with the tap, while the hint and the lifted tile are read two frames
    // later to give the hangar time to come up.
    driver.Step(2);
    EXPECT_EQ(TutorialMenu::HintShown(tutorial), 2);
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"Orvo S2"});

    driver.Click(OrvoTile);
    ASSERT_TRUE(game.Root().GetModal<Source::Ui::MainMenu::UnlockedAircraftDetailPanel>()->IsOpen());
    EXPECT_EQ(TutorialMenu::HintShown(tutorial), 3);
    EXPECT_TRUE(TutorialMenu::Lifted().empty()) << "the fly button waits for the modal's opening";
    // Twelve frames cover the opening of the modal; read any sooner, the list could still be empty
    // as in the check above.
    driver.Step(12);
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"FlyButton"});

    driver.Click(Detail + "FlyButton");
    EXPECT_TRUE(tutorial.IsCompleted());
    EXPECT_TRUE(tutorial.background->IsActiveSelf()) << "left on until the flight scene replaces the menu";
    Engine::Ref<Source::System::TransporterGameMode> flight;
    // Steps frame by frame until the world's game mode is the flight's. The world can be absent
    // between two scenes, and the cast stays empty while the mode is still the menu's. The limit
    // of 900 frames makes a load that never ends fail at the assertion below instead of hanging
    // the test.
    for (int frame = 0; frame < 900 && !flight; ++frame) {
        game.menu.engine.StepFrames(1);
        if (auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld()) {
            flight = world->GetGameMode().Cast<Source::System::TransporterGameMode>();
        }
    }
    ASSERT_TRUE(flight) << "Fly loads the flight";
    // Nothing in the test stores the game, so finding the lesson in the save shows that the game
    // wrote it by itself on the way into the flight.
    auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CompletedTutorials(), std::vector<std::string>{"SelectRoute"});
}

// Any route ends the first step, not only the lifted one; a scene change before the end leaves the lesson to do
// again from its first step.
TEST(MenuTutorials, AnInterruptedLessonStartsAgainFromItsFirstStep) {
    TutorialMenu game;
    game.Returning();
    game.EnterMap();
    ASSERT_TRUE(game.Get("SelectRoute").IsInProgress());
    // Selected through the map manager because a tap on this route would be taken by the backdrop.
    game.menu.Mode().MapManager()->SetSelectedRoute(game.RouteByGuid("zakynthos-athens"));
    EXPECT_EQ(TutorialMenu::HintShown(game.Get("SelectRoute")), 1);

    // The load is asynchronous, so the new menu is awaited before anything is read from it.
    // Tutorials of the old scene must not be used after this, which is why the lesson is fetched
    // anew below.
    Ovreline::Core::LevelManager::LoadLevelAsync("MainMenu");
    ASSERT_TRUE(game.menu.AwaitNextMenu());
    game.driver.Step(60);
    // The test sets no state here: with the policy accepted and the airline named, the reloaded
    // menu goes to the map on its own and the queue runs again.
    ASSERT_EQ(game.Root().CurrentState(), MainMenuState::FlightSelection);
    Tutorial& again = game.Get("SelectRoute");
    EXPECT_TRUE(again.IsInProgress());
    EXPECT_EQ(TutorialMenu::HintShown(again), 0);
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"Kefalonia"});
    auto saved = Tests::ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->CompletedTutorials().empty());
}

// The queue's third command: dropped for the run while the policy is not accepted; once a lesson runs, a later
// entry plays the reminders only and ends.
TEST(MenuTutorials, TheMapQueueStartsALessonOnlyWithThePolicyAcceptedAndHoldsBackWhileItRuns) {
    TutorialMenu game;
    // Only the name is set; Returning() would accept the policy as well and so start the lesson at
    // the first entry.
    game.menu.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    // The log of a queue that waits on its lesson: the trigger command has started and no ended
    // line follows. When no lesson is to start, the trigger line is absent and the queue ends
    // right after the reminders.
    const auto held = std::vector<std::string>{"CommandExecutor executing: ScheduleNotificationsCommand",
                                               "CommandExecutor executing: TriggerTutorialsCommand"};
    EXPECT_EQ(game.EnterMap(), (std::vector<std::string>{"CommandExecutor executing: ScheduleNotificationsCommand",
                                                         "CommandExecutor ended"}));
    EXPECT_FALSE(game.Tutorials().HasActiveTutorial());

    Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
    // Leaves the map, so that EnterMap() is a real entry again and starts a new queue.
    game.Root().AircraftSelection();
    EXPECT_EQ(game.EnterMap(), held) << "the lesson holds the queue";
    EXPECT_TRUE(game.Tutorials().HasActiveTutorial());

    game.Root().AircraftSelection();
    EXPECT_EQ(game.EnterMap(), (std::vector<std::string>{"CommandExecutor executing: ScheduleNotificationsCommand",
                                                         "CommandExecutor ended"}));
}

// Lessons done are read from the save and kept in list order; ids of lessons the scene lacks are dropped. With the
// first done and the second unable to start, the third waits even though it could.
TEST(MenuTutorials, TheSavedLessonsAreRestoredAndOnlyTheFirstOneLeftIsTried) {
    TutorialMenu game;
    game.Returning();
    auto& view = *game.menu.Mode().SaveGame()->SaveData();
    // An id that no lesson has, put before a real one: only SelectRoute may be left once the game
    // has been stored.
    view.SetCompletedTutorials({"Gone", "SelectRoute"});
    // The menu is already running, so the subsystem is handed the changed list explicitly.
    game.Tutorials().RestoreSaveData(view);
    auto orvo = game.menu.Mode().AircraftData()->GetById(1);
    orvo->SetOwnedParts(orvo->NextLevelRequiredParts());
    // Without these two checks the missing lesson below could simply mean that none was able to
    // start.
    ASSERT_TRUE(game.Get("UpgradePlanes").CanTrigger());
    ASSERT_FALSE(game.Get("UnlockPlanes").CanTrigger());

    game.EnterMap();
    EXPECT_FALSE(game.Tutorials().HasActiveTutorial());
    // The view refers to the mode's live save data, so what is stored here can be read from it
    // without opening the file.
    game.menu.Mode().StoreGameData();
    EXPECT_EQ(view.CompletedTutorials(), std::vector<std::string>{"SelectRoute"});
}

// The unlock lesson lifts the route to Corfu, which stars lock: while the player lacks them the lesson would hold
// the map for good, so it waits for them.
TEST(MenuTutorials, TheUnlockLessonWaitsUntilTheRouteItLiftsIsOpen) {
    TutorialMenu game;
    game.Returning();
    // CanTrigger() is asked directly, so the lesson's other conditions are met by hand first: the
    // earlier lesson, the quests, the city, the parts and the collection power. The stars are then
    // the one thing that differs between the two checks at the end.
    game.Get("SelectRoute").SetCompleted(true);
    auto& mode = game.menu.Mode();
    auto* quests = mode.GetWorld()->GetSubsystem<Source::Quests::QuestsSubsystem>().TryGet();
    ASSERT_TRUE(quests && quests->GetCurrentQuestCollection());
    auto& line = *quests->GetCurrentQuestCollection();
    // Quest progress is restored from data instead of being played, with as many quests claimed as
    // completed. InitCurrentQuest() comes afterwards so that it works from the restored counts.
    Engine::NbtCompound progress("line");
    progress.SetInt("completedQuests", 3);
    progress.SetInt("claimedQuests", 3);
    line.RestoreSaveData(progress);
    line.InitCurrentQuest();
    const auto corfu = game.RouteByGuid("kefalonia-corfu");
    // A route without a star lock would make the test empty; above 0, the rating of one star less
    // is still not negative.
    ASSERT_TRUE(corfu && corfu->StarLock() > 0);
    mode.MapManager()->SetActiveCity(Engine::Ref<Source::Data::CityData>(*corfu->DefaultDepartureCity()));
    auto moxa = mode.AircraftData()->GetById(4);
    moxa->SetOwnedParts(moxa->NextLevelRequiredParts());
    // Exactly the route's own limit, so that the collection power is not what holds the lesson
    // back.
    mode.GetEconomyHandler().SetResource(corfu->CpLock(), Source::Tools::CurrencyType::CollectionPower);

    // One star short, then exactly enough: with a lock of 5, say, the ratings are 4 and 5, so the
    // route opens at the lock's own number and not one above it.
    mode.SetPilotStarsRating(corfu->StarLock() - 1);
    EXPECT_FALSE(game.Get("UnlockPlanes").CanTrigger());
    mode.SetPilotStarsRating(corfu->StarLock());
    EXPECT_TRUE(game.Get("UnlockPlanes").CanTrigger());
}

// The two rows stand on either side of the limit: at a price of 500 a shortage of 1 leaves the
// player 499, and 0 leaves exactly 500, which must be enough to pay.
struct CashCase {
    const char* name;
    int cashShort; // below the upgrade's cost
};

class UpgradeLesson : public ::testing::TestWithParam<CashCase> {};

// Short of the cash, a tap anywhere ends the upgrade step; with it, only the upgrade does.
TEST_P(UpgradeLesson, EndsOnTheUpgradeOrOnATapWhenTheCashIsShort) {
    TutorialMenu game;
    game.Returning();
    // Only the first lesson left in the list is tried, so those before the upgrade lesson have to
    // be done for it to start.
    for (const char* done : {"SelectRoute", "UnlockPlanes"}) {
        game.Get(done).SetCompleted(true);
    }
    auto orvo = game.menu.Mode().AircraftData()->GetById(1);
    orvo->SetOwnedParts(orvo->NextLevelRequiredParts());
    // Kept as a number before the upgrade, because orvo is the live aircraft and its level changes
    // during the test.
    const auto level = orvo->CurrentLevel();
    game.menu.Mode().GetEconomyHandler().SetResource(orvo->CashCost() - GetParam().cashShort,
                                                     Source::Tools::CurrencyType::Cash);
    game.EnterMap();
    Tutorial& lesson = game.Get("UpgradePlanes");
    ASSERT_TRUE(lesson.IsInProgress());
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"Athens"});
    auto& driver = game.driver;
    // This lesson lifts Athens, so here the route takes the tap that the backdrop took in the
    // route lesson.
    driver.Click(Route("zakynthos-athens"));
    driver.Click(Next);
    driver.Step(2);
    driver.Click(OrvoTile);
    driver.Step(15);
    ASSERT_EQ(TutorialMenu::HintShown(lesson), 3);
    EXPECT_EQ(TutorialMenu::Lifted(), std::vector<std::string>{"Upgrade"});

    // The tap goes to the step's own object and not to the upgrade button, standing for a tap
    // anywhere. One unit short, it ends the lesson; with the full price the lesson goes on until
    // the button is pressed.
    driver.Click("UpgradePlanesTutorial/Step3");
    if (GetParam().cashShort > 0) {
        EXPECT_TRUE(lesson.IsCompleted());
    } else {
        EXPECT_TRUE(lesson.IsInProgress()) << "the player who can pay upgrades";
        driver.Click(Detail + "UpgradeButton");
        EXPECT_TRUE(lesson.IsCompleted());
        // The level proves that the tap upgraded the aircraft and did not merely end the lesson.
        EXPECT_EQ(orvo->CurrentLevel(), level + 1);
    }
    // Checked for both endings. The player stays in the menu after this lesson, so a backdrop,
    // continue button or lifted element left behind would go on covering it.
    EXPECT_FALSE(lesson.background->IsActiveSelf());
    // A reference cast throws if the lesson under this id is of another type, so there is no null
    // to check.
    EXPECT_FALSE(dynamic_cast<Source::Tutorial::UpgradePlanesTutorial&>(lesson)
                     .tapToContinueButton->GetSceneObject()
                     .IsActiveSelf());
    EXPECT_TRUE(TutorialMenu::Lifted().empty());
}

// The row's name becomes the end of the test's name, so names must be unique and free of spaces
// and dashes.
INSTANTIATE_TEST_SUITE_P(Cash, UpgradeLesson, ::testing::Values(CashCase{"ShortOfCash", 1}, CashCase{"WithTheCash", 0}),
                         [](const auto& lesson) { return std::string(lesson.param.name); });

} // namespace

namespace {

// The name ends the test's name and also goes into the picture files, where the two runs would
// overwrite each other without it.
struct Orientation {
    const char* name;
    Engine::ScreenOrientation orientation;
};

class LessonOnScreen : public ::testing::TestWithParam<Orientation> {};

// Each step of the route lesson and the upgrade's last step drawn on both screens, kept as artefacts for a person
// to look at; on each, the lifted element still takes the tap.
TEST_P(LessonOnScreen, EveryStepLeavesItsElementToPress) {
    Tests::TempDataFolder data;
    {
        // This menu only takes the player past the first-run screens. It is destroyed at the end
        // of the block, before the second menu starts on the same folder in the wanted
        // orientation.
        Tests::MenuScene first(false);
        Source::Tools::SettingsStore::SetIsPrivacyPolicyAccepted(true);
        first.Mode().SetAirlineName(std::string("Blue Horizon Air"));
    }
    Engine::PlatformOptions options = Tests::OffscreenOptions();
    options.orientation = GetParam().orientation;
    Tests::MenuScene menu(false, options);
    Tests::ScreenDriver driver(menu.engine);
    driver.Step(60);
    const std::string shots = std::string("artefacts/MenuTutorial-") + GetParam().name + "-";
    // The entry at index n is the element that hint n asks for.
    const std::string taps[] = {Route("zakynthos-kefalonia"), Next, OrvoTile, Detail + "FlyButton"};
    auto tutorials = menu.Mode().GetWorld()->GetSubsystem<Source::Tutorial::TutorialSubsystem>();
    // The route lesson is the first in the list, so it needs no search by id.
    const Tutorial& lesson = *tutorials->Tutorials().front();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        // Lets the step settle before its picture; at the last step these frames also cover the
        // opening of the modal.
        driver.Step(15);
        // Each tap is judged one pass later: hint 1 shows that the Kefalonia route took the tap of
        // step 0. The assertion stops the test there, since further taps would go to the wrong
        // screen.
        ASSERT_EQ(TutorialMenu::HintShown(lesson), step);
        EXPECT_TRUE(Tests::Shoot(menu.engine, shots + "Route" + std::to_string(step) + ".png"));
        // The last step is only drawn: pressing Fly would leave the menu for the flight.
        if (step < 3) {
            driver.Click(taps[step]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonOnScreen,
                         ::testing::Values(Orientation{"Landscape", Engine::ScreenOrientation::LandscapeLeft},
                                           Orientation{"Portrait", Engine::ScreenOrientation::Portrait}),
                         [](const auto& screen) { return std::string(screen.param.name); });

} // namespace
