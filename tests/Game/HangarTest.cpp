/*
 * Tests the main menu's hangar, from the face a tile shows to the flight scene that a tap on fly
 * leads to. The Hangar tests mostly change aircraft data directly, let the tile refresh through
 * UpdateDisplay or a new entry into the hangar, and then compare its face, the opened window and
 * the recorded side effects. That order matters, because a tile keeps its old face until it is
 * refreshed. Tests of layout and pictures run on the authored content through MenuRun, and the
 * road to the flight starts the whole game through MenuScene.
 */
#include "Engine/Core/DateTime.h"
#include "Engine/Device/Clock.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Data/MapManager.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/NeedRepairsButtonState.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/UnlockedPresentationPanel.h"
#include "tests/Game/HangarFixture.h"
#include "tests/Game/MenuScene.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/OffscreenOptions.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace {

using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::AircraftButtonState;
using Source::Ui::MainMenu::LockedAircraftDetailPanel;
using Source::Ui::MainMenu::MainMenuState;
using Source::Ui::MainMenu::UnlockedAircraftDetailPanel;
using Tests::HangarRun;

/// The clock stands still from here on, so the countdowns read exact seconds.
struct FrozenClock {
    // Real time is read once here; afterwards stepping frames does not move this clock, and a test
    // that wants time to pass calls AdvanceForTests. The destructor also runs when an ASSERT
    // leaves the test early, so the fixed time does not leak into the next test. Declare it before
    // the HangarRun, so that the run is built and torn down under the fixed time.
    FrozenClock() { Engine::Clock::SetNowForTests(std::chrono::system_clock::now()); }
    ~FrozenClock() { Engine::Clock::ResetForTests(); }
};

// Writes ownership straight into the data: no parts are taken, no collection power is paid and no
// unlock is reported, unlike a tap on the unlock face. Tiles that already exist need UpdateDisplay
// afterwards. Level 1 is also the level a real unlock leaves behind.
void Own(Source::Data::AircraftData& aircraft, int level = 1) {
    aircraft.SetUnlockedAircraft(true);
    aircraft.SetCurrentLevel(level);
}

// The fixture's ids follow its sort order, so position i must hold id i + 1: the first tile is
// aircraft 1 and the last is aircraft 7.
TEST(Hangar, ListsEveryAircraftInSortOrderThenTheComingSoonTile) {
    HangarRun hangar;
    const auto& tiles = hangar.Hangar().AircraftButtons();
    // Fatal on purpose: the loop below indexes seven tiles and would read past the end of a
    // shorter list.
    ASSERT_EQ(tiles.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tiles[i]->Aircraft()->Id(), i + 1);
    }
    auto& grid = *hangar.Hangar().aircraftGrid;
    // With a start position of 0, rfind can match at the very beginning only, which makes this a
    // prefix test: a name with a suffix after "ComingSoonTile" still passes, any other beginning
    // gives npos.
    EXPECT_EQ(grid.GetChildren().back()->GetName().rfind("ComingSoonTile", 0), 0u) << "the closing tile comes last";
}

// A visit to the menu that never opens the hangar makes no tiles; the first entry makes them with the faces of that
// moment, and later entries refresh those same tiles.
TEST(Hangar, TilesAreMadeAtTheFirstEntryAndRefreshedAtLaterOnes) {
    HangarRun hangar({}, {}, {}, false);
    EXPECT_TRUE(hangar.Hangar().AircraftButtons().empty());
    EXPECT_FALSE(hangar.run.driver.Exists(HangarRun::TilePath(4)));
    // Set before the tiles exist, so the face found after the first entry can come only from the
    // data of that moment and not from a refresh.
    hangar.Aircraft(4).SetOwnedParts(10);
    hangar.run.root->AircraftSelection();
    ASSERT_EQ(hangar.Hangar().AircraftButtons().size(), 7u);
    EXPECT_EQ(hangar.Tile(4).CurrentFace(), AircraftButtonState::CanUnlock);
    hangar.run.engine.StepFrames(2);
    EXPECT_TRUE(hangar.run.driver.Shows(HangarRun::TilePath(4) + "/CanUnlockByPartsState"));
    EXPECT_FALSE(hangar.run.driver.Shows(HangarRun::TilePath(4) + "/LockedByPartsState"));

    // The address is kept to tell a refresh from a rebuild: equal addresses after the second entry
    // mean that the same tile object took the new face.
    auto* const tile = &hangar.Tile(4);
    hangar.run.root->FlightSelection();
    // One part below the 10 that gave CanUnlock above, so the refresh has to turn the face back to
    // Locked.
    hangar.Aircraft(4).SetOwnedParts(9);
    hangar.run.root->AircraftSelection();
    EXPECT_EQ(hangar.Hangar().AircraftButtons().size(), 7u);
    EXPECT_EQ(&hangar.Tile(4), tile) << "the tiles are not made again";
    EXPECT_EQ(tile->CurrentFace(), AircraftButtonState::Locked);
}

/// Each row prepares one fixture aircraft, then the tile must show that face alone, and a tap must do what the
/// face promises.
TEST(Hangar, FaceTableAndWhatATapDoes) {
    FrozenClock clock;
    HangarRun hangar;
    auto& library = *hangar.library;
    enum class Tap { OwnedDetail, RepairAd, LockedDetail, Unlock };
    // Rows run in order on one shared hangar. Each has an aircraft of its own, so what one row
    // writes does not disturb the aircraft of the next. The last row switches the season off for
    // the whole run and therefore has to stay behind the row that needs a running season.
    const struct Row {
        const char* name;
        int id;
        std::function<void(Source::Data::AircraftData&)> prepare;
        AircraftButtonState face;
        const char* faceObject;
        Tap tap;
    } rows[] = {
        {"owned", 1, [](auto& a) { Own(a); }, AircraftButtonState::Unlocked, "UnlockedState", Tap::OwnedDetail},
        {"owned and crashed", 2,
         [](auto& a) {
             Own(a);
             a.SetDateOfCrash(Engine::DateTime::Now());
         },
         AircraftButtonState::NeedsRepair, "NeedRepairState", Tap::RepairAd},
        {"store and parts", 3,
         [](auto& a) {
             // The store outranks parts: the same 10 parts that give aircraft 5 its unlock face
             // leave this one at MustBuy, because it has a product id.
             a.productId = "fixture.aircraft";
             a.SetOwnedParts(10);
         },
         AircraftButtonState::MustBuy, "IapBuyState", Tap::LockedDetail},
        {"parts short", 4, [](auto& a) { a.SetOwnedParts(9); }, AircraftButtonState::Locked, "LockedByPartsState",
         Tap::LockedDetail},
        {"parts enough", 5, [](auto& a) { a.SetOwnedParts(10); }, AircraftButtonState::CanUnlock,
         "CanUnlockByPartsState", Tap::Unlock},
        {"season aircraft in season", 6,
         [](auto& a) {
             a.isSeasonPassBasedAircraft = true;
             a.requireBlueprint = false;
         },
         AircraftButtonState::SeasonPassAvailable, "SeasonPassAvailableState", Tap::LockedDetail},
        {"season aircraft out of season", 7,
         [&hangar](auto& a) {
             a.isSeasonPassBasedAircraft = true;
             a.requireBlueprint = false;
             hangar.run.Season().active = false;
         },
         AircraftButtonState::SeasonPassUnavailable, "SeasonPassUnavailableState", Tap::LockedDetail},
    };
    const char* faces[] = {"UnlockedState",
                           "NeedRepairState",
                           "IapBuyState",
                           "LockedByPartsState",
                           "CanUnlockByPartsState",
                           "SeasonPassAvailableState",
                           "SeasonPassUnavailableState"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& aircraft = hangar.Aircraft(row.id);
        row.prepare(aircraft);
        // Rows also write plain fields, such as productId or the season's active flag, which
        // announce nothing, so the tile is told to read its data again before the checks.
        hangar.Tile(row.id).UpdateDisplay();
        EXPECT_EQ(hangar.Tile(row.id).CurrentFace(), row.face);
        for (const char* face : faces) {
            EXPECT_EQ(hangar.run.driver.Shows(HangarRun::TilePath(row.id) + "/" + face), face == row.faceObject)
                << face;
        }
        // Selection and ad requests are emptied just before the tap, so whatever the checks below
        // find was caused by this row and not by an earlier one.
        library.SetSelectedAircraftData({});
        hangar.ads->requests.clear();
        hangar.run.driver.Click(HangarRun::TilePath(row.id) + "/" + row.faceObject);
        // Empty when no window is open. This is meaningful because the detail rows close their
        // window again before the next row starts.
        auto top = hangar.run.root->GetModalWindowManager()->CurrentModal();
        switch (row.tap) {
        case Tap::OwnedDetail:
        case Tap::LockedDetail: {
            ASSERT_TRUE(top);
            const bool owned = row.tap == Tap::OwnedDetail;
            // The two comparisons work as a pair: the detail for the aircraft's ownership must be
            // the top window, and the other one must not be.
            EXPECT_EQ(top->Window() == hangar.run.root->GetModal<UnlockedAircraftDetailPanel>(), owned);
            EXPECT_EQ(top->Window() == hangar.run.root->GetModal<LockedAircraftDetailPanel>(), !owned);
            EXPECT_EQ(library.SelectedAircraftData().TryGet(), &aircraft) << "the tap selects the aircraft";
            EXPECT_EQ(hangar.Hangar().selectedAircraftName->GetText(), aircraft.vehicleName);
            // Without this the window would stay on top, and the repair and unlock rows, which
            // expect no window, would fail.
            hangar.run.root->CloseModal();
            break;
        }
        case Tap::RepairAd:
            EXPECT_FALSE(top) << "no detail opens";
            // The request ends with the aircraft's id, here 2. Comparing the whole list also
            // proves that one tap asks for one ad.
            EXPECT_EQ(hangar.ads->requests, std::vector<std::string>{"SkipAircraftRepairTime 2"});
            EXPECT_NE(library.SelectedAircraftData().TryGet(), &aircraft);
            break;
        case Tap::Unlock:
            EXPECT_FALSE(top);
            EXPECT_TRUE(aircraft.UnlockedAircraft());
            // No UpdateDisplay is called after the tap: the tile has to change its face through
            // the unlock itself.
            EXPECT_EQ(hangar.Tile(row.id).CurrentFace(), AircraftButtonState::Unlocked);
            EXPECT_NE(library.SelectedAircraftData().TryGet(), &aircraft) << "an unlock selects nothing";
            break;
        }
    }
}

TEST(Hangar, RepairCountsDownAndEndsByTimeByAdOrAtOnceWithInstantRepair) {
    FrozenClock clock;
    HangarRun hangar;
    auto& crashed = hangar.Aircraft(2);
    Own(crashed);
    // Aircraft 3 is owned as well, so that the ad reward given to it further down belongs to
    // another aircraft of the player.
    Own(hangar.Aircraft(3));
    // 600 s of repair, 301 of them gone.
    crashed.SetDateOfCrash(Engine::DateTime::Now() - Engine::TimeSpan::FromSeconds(301));
    auto& tile = hangar.Tile(2);
    // 600 - 301 leaves 299 s, which is 4 * 60 + 59 and therefore reads "0h 4m 59s" below.
    tile.UpdateDisplay();
    ASSERT_EQ(tile.CurrentFace(), AircraftButtonState::NeedsRepair);
    const std::string timer = HangarRun::TilePath(2) + "/NeedRepairState/RepairTimer";
    EXPECT_EQ(hangar.run.driver.Text(timer), "0h 4m 59s");

    // The remaining 299 s pass on the clock in one jump, but the tile notices only when its
    // countdown steps. At 60 frames a second, 62 frames are just over one second, enough for one
    // such step.
    Engine::Clock::AdvanceForTests(std::chrono::seconds(299));
    hangar.run.engine.StepFrames(62);
    EXPECT_EQ(tile.CurrentFace(), AircraftButtonState::Unlocked) << "the owned face within a second of zero";

    // The ad for another aircraft changes nothing; this aircraft's ad repairs at once.
    crashed.SetDateOfCrash(Engine::DateTime::Now());
    // Set so that the check after the reward shows that a repair clears the engine failure
    // together with the crash date.
    crashed.SetEngineFail(true);
    tile.UpdateDisplay();
    ASSERT_EQ(tile.CurrentFace(), AircraftButtonState::NeedsRepair);
    Tests::AdsManagerDouble::RewardRepair(hangar.Aircraft(3));
    EXPECT_EQ(tile.CurrentFace(), AircraftButtonState::NeedsRepair);
    // The face is checked without stepping a frame, so the reward has to repair and redraw at once
    // rather than at the next countdown step.
    Tests::AdsManagerDouble::RewardRepair(crashed);
    EXPECT_EQ(tile.CurrentFace(), AircraftButtonState::Unlocked);
    EXPECT_FALSE(crashed.EngineFail());
    // MinValue is the date that stands for "not crashed"; a repair writes it back instead of
    // leaving the old date to run out.
    EXPECT_EQ(crashed.DateOfCrash(), Engine::DateTime::MinValue());
    Tests::AdsManagerDouble::RewardRepair(crashed);
    EXPECT_EQ(tile.CurrentFace(), AircraftButtonState::Unlocked) << "a hidden repair face holds no subscription";

    // With instant repair the face shows for one second: the countdown stops itself inside its own step.
    hangar.shop->instantRepair = true;
    // The crash is set to now and the clock is not advanced again, so by time alone the full
    // repair would still lie ahead. The change to the owned face below can therefore come only
    // from instant repair.
    crashed.SetDateOfCrash(Engine::DateTime::Now());
    tile.UpdateDisplay();
    ASSERT_EQ(tile.CurrentFace(), AircraftButtonState::NeedsRepair);
    // 30 frames are half a second, so the repair face must still be there; the 32 that follow make
    // 62 in total and pass the one-second mark.
    hangar.run.engine.StepFrames(30);
    EXPECT_EQ(tile.CurrentFace(), AircraftButtonState::NeedsRepair);
    hangar.run.engine.StepFrames(32);
    EXPECT_EQ(tile.CurrentFace(), AircraftButtonState::Unlocked);
    EXPECT_EQ(crashed.DateOfCrash(), Engine::DateTime::MinValue());
}

TEST(Hangar, UnlockFromPartsPaysCollectionPowerQueuesThePresentationAndReports) {
    HangarRun hangar;
    auto& aircraft = hangar.Aircraft(5);
    // Two more than the price, to tell a deduction from a reset: 12 - 10 leaves 2, where clearing
    // the count would leave 0.
    aircraft.SetOwnedParts(12);
    hangar.Tile(5).UpdateDisplay();
    auto& economy = hangar.run.Mode().GetEconomyHandler();
    // Read before the tap, so the check compares the gain of 3 and does not depend on what the
    // fixture starts with.
    const auto power = economy.GetAmount(CurrencyType::CollectionPower);
    // Drops commands queued while the menu was starting; the journal then has to hold exactly the
    // one command of this unlock.
    hangar.commands->journal->clear();
    Tests::EventRecorder<Source::Ui::MainMenu::AircraftUnlockedEvent> unlocked(
        [&](const auto&) { EXPECT_EQ(hangar.analytics->events.back(), "AircraftUnlocked 5") << "reported first"; });

    hangar.run.driver.Click(HangarRun::TilePath(5) + "/CanUnlockByPartsState");
    EXPECT_TRUE(aircraft.UnlockedAircraft());
    EXPECT_EQ(aircraft.CurrentLevel(), 1);
    EXPECT_EQ(aircraft.OwnedParts(), 2) << "the 10 parts of level 0 are taken";
    EXPECT_EQ(economy.GetAmount(CurrencyType::CollectionPower), power + 3) << "level 1 adds 3";
    EXPECT_EQ(*hangar.commands->journal, std::vector<std::string>{"AircraftUnlocked"});
    // The panel is already given its aircraft by the tap, although showing it is left to the
    // queued command.
    EXPECT_EQ(hangar.run.root->GetModal<Source::Ui::MainMenu::UnlockedPresentationPanel>()->AircraftData().TryGet(),
              &aircraft);
    EXPECT_EQ(unlocked.Events().size(), 1u);
    EXPECT_EQ(hangar.Tile(5).CurrentFace(), AircraftButtonState::Unlocked);
    EXPECT_TRUE(hangar.run.driver.Shows(HangarRun::TilePath(5) + "/UnlockedState"));
}

TEST(Hangar, EnteringRefreshesTilesAndRoutePanelThenAnnouncesItOnce) {
    HangarRun hangar;
    auto& aircraft = hangar.Aircraft(4);
    // Leaves the hangar, so that the AircraftSelection call further down counts as a new entry and
    // refreshes.
    hangar.run.root->FlightSelection();
    // A change while the hangar is not current reaches the tile only at the next entry.
    aircraft.SetOwnedParts(10);
    hangar.run.Mode().GetEconomyHandler().SetResource(1000, CurrencyType::Cash);
    EXPECT_EQ(hangar.Tile(4).CurrentFace(), AircraftButtonState::Locked);
    // The callback runs while the event is being raised. Finding CanUnlock there proves the order:
    // tiles are refreshed first, listeners hear of the entry afterwards.
    Tests::EventRecorder<Source::Ui::MainMenu::AircraftSelectionEnteredEvent> entered(
        [&](const auto&) { EXPECT_EQ(hangar.Tile(4).CurrentFace(), AircraftButtonState::CanUnlock); });
    hangar.run.root->AircraftSelection();
    EXPECT_EQ(entered.Events().size(), 1u);

    // The route panel: no route yet says so; a route seen once stays shown after the selection is gone.
    const std::string slot = "MainMenuManager/States/AircraftSelectorState/RouteDetailsSlot/";
    EXPECT_EQ(hangar.run.driver.Text(slot + "DestinationTextBgImage/DestinationName"), "CHOOSE A ROUTE");
    EXPECT_FALSE(hangar.run.driver.Shows(slot + "RouteLengthDetails"));
    auto& maps = *hangar.run.Mode().MapManager();
    auto route = maps.GetAvailableRoutes().front();
    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*route));
    // Selecting a route does not by itself count as an entry, so the menu goes to the map and back
    // to have the panel filled anew.
    hangar.run.root->FlightSelection();
    hangar.run.root->AircraftSelection();
    const std::string arrival = hangar.run.driver.Text(slot + "DestinationTextBgImage/DestinationName");
    EXPECT_NE(arrival, "CHOOSE A ROUTE");
    EXPECT_EQ(hangar.run.driver.Text(slot + "RouteCashReward/Value"), "+" + std::to_string(route->CashReward()));
    // Clears the selection but not what the panel last showed: the next entry finds no route and
    // must leave the earlier name and length in place instead of returning to "CHOOSE A ROUTE".
    maps.SetSelectedRoute({});
    hangar.run.root->FlightSelection();
    hangar.run.root->AircraftSelection();
    EXPECT_EQ(hangar.run.driver.Text(slot + "DestinationTextBgImage/DestinationName"), arrival);
    EXPECT_TRUE(hangar.run.driver.Shows(slot + "RouteLengthDetails"));
}

/// The longest airline name a player may type, and the content's longest aircraft names, stay inside their
/// labels' rectangles, and those inside the tile.
TEST(Hangar, LongNamesStayOnTheirTiles) {
    Tests::MenuRun run({}, MainMenuState::FlightSelection, Tests::OffscreenOptions(), "MainMenu");
    // Set before the hangar is entered, so that the tiles are made with this name. W is among the
    // widest letters, which makes the text about as wide as its length allows.
    run.Mode().SetAirlineName("WWWWWWWWWWWWWWWWWWWW");
    run.root->AircraftSelection();
    int checked = 0;
    for (int id = 1; id <= 7; ++id) {
        const auto tile = run.driver.Find(HangarRun::TilePath(id));
        ASSERT_TRUE(tile);
        const auto tileBox = Engine::RectTransform::Of(*tile)->GetWorldRect();
        for (const auto& label : tile->GetComponentsInChildren<Engine::Label>()) {
            const std::string& name = label->GetSceneObject().GetName();
            // Other labels on the tile are not names and are left out; empty ones have nothing to
            // measure, as with the call sign of an aircraft that is not owned.
            if ((name != "CallSign" && name != "AircraftName") || label->GetText().empty()) {
                continue;
            }
            SCOPED_TRACE(label->GetText());
            ++checked;
            const auto& rect = *Engine::RectTransform::Of(label->GetSceneObject());
            // Two separate checks: first the laid-out text against the width of its own label,
            // then the label's rectangle against all four sides of the tile. A label inside the
            // tile could still have text running out of it.
            EXPECT_LE(label->GetLayout().size.x, rect.GetSize().x);
            const auto box = rect.GetWorldRect();
            EXPECT_TRUE(box.min.x >= tileBox.min.x && box.max.x <= tileBox.max.x && box.min.y >= tileBox.min.y &&
                        box.max.y <= tileBox.max.y);
        }
    }
    // Seven names and one call sign make 8. The count keeps the test from passing when renamed or
    // empty labels cause the loop to skip everything.
    EXPECT_EQ(checked, 8) << "every tile's name and the owned starter's call sign";
}

/// Kept as artefacts for a person to look at (artefacts/Hangar.png, HangarOwnedDetail.png beside the tests), not
/// compared: the content's aircraft with a route selected, then the starter aircraft's detail.
TEST(Hangar, ScreenshotsOfTheTilesAndTheOwnedDetail) {
    Tests::MenuRun run({}, MainMenuState::FlightSelection, Tests::OffscreenOptions(), "MainMenu");
    auto& maps = *run.Mode().MapManager();
    // Chosen before the entry, because the route panel takes its content when the hangar is
    // entered.
    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*maps.GetAvailableRoutes().front()));
    run.root->AircraftSelection();
    // Screenshot steps two frames to settle, draws one and returns true only if the platform
    // reports the file as written. It leaves headless mode off, so the frames after it are drawn
    // too.
    ASSERT_TRUE(run.Screenshot("artefacts/Hangar.png"));
    run.driver.Click(HangarRun::TilePath(1) + "/UnlockedState");
    ASSERT_TRUE(run.root->GetModal<UnlockedAircraftDetailPanel>()->IsOpen());
    ASSERT_TRUE(run.Screenshot("artefacts/HangarOwnedDetail.png"));
}

} // namespace

namespace {

/// The road from the map to a flight, tapped through the real game: a route, Next, the starter aircraft's tile,
/// fly. The flight scene is asked for with that route and aircraft chosen, and flies them.
TEST(HangarRoad, FromTheMapThroughTheHangarIntoTheFlight) {
    Tests::MenuScene scene;
    auto& mode = scene.Mode();
    auto menu = mode.MainMenuManager();
    menu->FlightSelection();
    scene.engine.StepFrames(2);
    Tests::ScreenDriver driver(scene.engine);
    std::string guid;
    for (const auto& button : menu->flightPlanSelectorState.Cast<Source::Ui::MainMenu::FlightPlanSelectorState>()
                                  ->routeButtonsPanel->InstantiatedRouteButtons()) {
        // Takes the first route that is not locked instead of a fixed one, so the test does not
        // depend on which routes a fresh save offers. An empty guid after the loop means that none
        // was open.
        if (button->CurrentFace() != Source::Ui::MainMenu::RouteButtonState::Locked) {
            guid = button->Route()->RouteGuid();
            break;
        }
    }
    ASSERT_FALSE(guid.empty());
    const std::string panel = "MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/";
    driver.Click(panel + "RouteButtons/Viewport/Content/Route:" + guid);
    driver.Click(panel + "NextButton");
    ASSERT_EQ(menu->CurrentState(), MainMenuState::AircraftSelection);
    driver.Step(2);
    driver.Click(HangarRun::TilePath(1) + "/UnlockedState");
    ASSERT_TRUE(menu->GetModal<UnlockedAircraftDetailPanel>()->IsOpen());

    std::vector<std::string> heard;
    // The two data assets outlive the menu's world.
    const auto listener = Ovreline::Core::LevelManager::BeforeLevelLoad.Add(
        [&heard, routes = mode.MapManager(), library = mode.AircraftData()](const std::string& name) {
            // Written at the moment a load is asked for, as scene name, route guid and aircraft
            // id. This shows that both choices were already made by then.
            heard.push_back(name + " " + routes->SelectedRoute()->RouteGuid() + " " +
                            std::to_string(library->SelectedAircraftData()->Id()));
        });
    Tests::EventRecorder<Source::Ui::MainMenu::FlyTriggeredEvent> fly;
    driver.Click("MainMenuManager/UnlockedAircraftDetailPanel/Panel/FlyButton");
    EXPECT_EQ(fly.Events().size(), 1u);

    Engine::Ref<Source::System::TransporterGameMode> flight;
    // Waits up to 900 frames, about 15 s at 60 a second, and stops as soon as the flight runs. The
    // world can be empty between scenes, and the cast gives nothing while the menu's mode is still
    // in place.
    for (int frame = 0; frame < 900 && !flight; ++frame) {
        scene.engine.StepFrames(1);
        if (auto world = Ovreline::Core::GameInstance::GetInstance()->GetWorld()) {
            flight = world->GetGameMode().Cast<Source::System::TransporterGameMode>();
        }
    }
    // The listener writes into a local vector, so it must be removed before the test returns. That
    // is why the checks between Add and here are EXPECT and the first ASSERT comes after the
    // removal.
    Ovreline::Core::LevelManager::BeforeLevelLoad.Remove(listener);
    // Comparing the whole list also requires that the scene was asked for exactly once.
    EXPECT_EQ(heard, std::vector<std::string>{"TransporterGameMode " + guid + " 1"});
    ASSERT_TRUE(flight) << "the flight scene never ran";
    scene.engine.StepFrames(3);
    // Read through the flight's own game mode, since the menu's mode belongs to the world that was
    // left.
    EXPECT_EQ(flight->MapManager()->SelectedRoute()->RouteGuid(), guid);
    ASSERT_TRUE(flight->ActiveAircraftData());
    EXPECT_EQ(flight->ActiveAircraftData()->Id(), 1);
}

/// While a menu tutorial runs, fly only announces itself: the tutorial keeps the player in the menu.
TEST(HangarRoad, DuringATutorialFlyOnlyAnnouncesItself) {
    HangarRun hangar([&](Source::Data::AircraftLibrary& library) {
        library.aircrafts.front()->SetUnlockedAircraft(true);
        library.aircrafts.front()->SetCurrentLevel(1);
    });
    hangar.tutorial->activeTutorial = true;
    auto& maps = *hangar.run.Mode().MapManager();
    // With a route and an owned aircraft chosen, as on the road above, the running tutorial is
    // what holds the flight back, not a missing choice.
    maps.SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*maps.GetAvailableRoutes().front()));
    hangar.Tile(1).UpdateDisplay();
    hangar.run.driver.Click(HangarRun::TilePath(1) + "/UnlockedState");
    std::vector<std::string> heard;
    const auto listener =
        Ovreline::Core::LevelManager::BeforeLevelLoad.Add([&](const std::string& name) { heard.push_back(name); });
    Tests::EventRecorder<Source::Ui::MainMenu::FlyTriggeredEvent> fly;
    hangar.run.driver.Click("MainMenuManager/UnlockedAircraftDetailPanel/Panel/FlyButton");
    // The announcement must still come once; the two checks after it show that no load was asked
    // for and that none is under way.
    EXPECT_EQ(fly.Events().size(), 1u);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Ovreline::Core::LevelManager::IsLoading());
    Ovreline::Core::LevelManager::BeforeLevelLoad.Remove(listener);
}

} // namespace
