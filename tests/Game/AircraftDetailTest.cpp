/*
 * Checks the hangar's detail panels for owned and locked aircraft through what a player sees and
 * what the game data holds afterwards. A test puts fixture aircraft into a state, opens a panel by
 * its tile or by a direct call, then reads texts, buttons and visible objects by their scene
 * paths. Money, parts, level and selection are read back from the economy, the aircraft and the
 * library. The command queue and the ads manager are doubles, so a test decides when a popup shows
 * or a reward arrives.
 */
#include "Ovreline/Core/LevelManager.h"
#include "Source/Data/MapManager.h"
#include "Source/Purchasing/ProductGroup.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/AircraftSelectionEvents.h"
#include "Source/Ui/MainMenu/AircraftUpgradedStatsPanel.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "tests/Game/HangarFixture.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::Purchasing::ProductGroup;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::AircraftUpgradedStatsPanel;
using Source::Ui::MainMenu::LockedAircraftDetailPanel;
using Source::Ui::MainMenu::UnlockedAircraftDetailPanel;
using Tests::HangarRun;

// Both prefixes end in a slash, so an object's name is appended as it is. They are C strings: wrap
// one in std::string before adding a literal, since two pointers can't be added.
constexpr const char* Owned = "MainMenuManager/UnlockedAircraftDetailPanel/Panel/";
constexpr const char* Locked = "MainMenuManager/LockedAircraftDetailPanel/Panel/";

// Changes the data only. A tile or panel already on screen has to be refreshed afterwards, as
// OpenOwned does for the tile and the tests do with SetupPanelDisplay.
void Own(Source::Data::AircraftData& aircraft, int level) {
    aircraft.SetUnlockedAircraft(true);
    aircraft.SetCurrentLevel(level);
}

/// Opens the owned panel of aircraft `id` by its tile.
UnlockedAircraftDetailPanel& OpenOwned(HangarRun& hangar, int id) {
    // The tile is refreshed first so that it shows the UnlockedState object clicked next. The
    // aircraft must already be owned, see Own.
    hangar.Tile(id).UpdateDisplay();
    hangar.run.driver.Click(HangarRun::TilePath(id) + "/UnlockedState");
    return *hangar.run.root->GetModal<UnlockedAircraftDetailPanel>();
}

// Mechanics and comfort are shown on top of a base of 100, so a bonus of 10 % reads 110%, while
// the cash bonus is shown bare as 10%. Fuel is turned into US gallons and rounded: 220 / 3.785 =
// 58.1, shown as 58.
TEST(AircraftDetail, ShowsTheStatsOfTheAircraftsLevel) {
    HangarRun hangar;
    Own(hangar.Aircraft(2), 2);
    OpenOwned(hangar, 2);
    auto& driver = hangar.run.driver;
    const std::string stats = std::string(Owned);
    // Level 2: 10 % mechanics, 8 % comfort, 220 litres, 10 % cash; 3000 m; 80 m/s = 155.5 kn, to the tens.
    const std::pair<const char*, const char*> expected[] = {{"AircraftNameText", "Fixture 2"},
                                                            {"RarityText", "COMMON"},
                                                            {"Mechanics/Value", "110%"},
                                                            {"Comfort/Value", "108%"},
                                                            {"Fuel/Value", "58 Gal"},
                                                            {"CashBonus/Value", "10%"},
                                                            {"MaxAltitude/Value", "98430 ft"},
                                                            {"MaxSpeed/Value", "160 kn"},
                                                            {"AircraftCurrentLevelText", "2"},
                                                            {"CurrentCollectionPowerText", "9"},
                                                            {"NextLevelCollectionPowerValue", "+9"}};
    for (const auto& [path, text] : expected) {
        EXPECT_EQ(driver.Text(stats + path), text) << path;
    }
}

// Each row changes route, fuel or cash and leaves the rest good enough, so a wrong button points
// at one rule. Flying depends on the route alone here: half a tank is no obstacle. Refuelling
// stays open up to and including 99 % of the tank. Upgrading needs the full price, and 299 of 300
// turns it off.
TEST(AircraftDetail, ButtonsFollowRouteFuelCashAndLevel) {
    HangarRun hangar;
    auto& aircraft = hangar.Aircraft(1);
    Own(aircraft, 1);
    // Level 1 adds 10 litres: a tank of 100.
    aircraft.Template()->fuelCapacity = 90;
    // Enough parts for the upgrade from level 1, so that only the cash decides the upgrade button
    // in the rows below.
    aircraft.SetOwnedParts(20);
    auto& economy = hangar.run.Mode().GetEconomyHandler();
    auto& panel = OpenOwned(hangar, 1);
    auto& maps = *hangar.run.Mode().MapManager();
    const struct {
        const char* name;
        bool route;
        float fuel;
        int cash;
        bool fly, refuel, upgrade;
        Engine::Color cost;
    } rows[] = {
        {"no route", false, 50, 300, false, true, true, {1, 1, 1, 1}},
        {"99.5 % fuel", true, 99.5f, 300, true, false, true, {1, 1, 1, 1}},
        {"exactly 99 % fuel", true, 99, 300, true, true, true, {1, 1, 1, 1}},
        {"cash one short", true, 50, 299, true, true, false, {1, 0, 0, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An empty ref clears the selected route, which the first row needs whatever was selected
        // before it.
        maps.SetSelectedRoute(row.route ? Engine::Ref<Source::Data::RouteData>(*maps.GetAvailableRoutes().front())
                                        : Engine::Ref<Source::Data::RouteData>());
        aircraft.SetCurrentFuel(row.fuel);
        economy.SetResource(row.cash, CurrencyType::Cash);
        // The panel was opened before the rows' values were set, so it is filled again from the
        // data for every row.
        panel.SetupPanelDisplay(Engine::Ref<Source::Data::AircraftData>(aircraft));
        EXPECT_EQ(panel.flyButton->IsInteractable(), row.fly);
        EXPECT_EQ(panel.selectGameModeButton->IsInteractable(), row.fly);
        EXPECT_EQ(panel.refuelButton->IsInteractable(), row.refuel);
        EXPECT_EQ(panel.upgradeButton->IsInteractable(), row.upgrade);
        // The green channel is enough to tell the two colours apart: white has 1, the red of an
        // unaffordable price has 0. The price itself reads 300 either way.
        EXPECT_EQ(panel.upgradeCost->GetColor().g, row.cost.g);
        EXPECT_EQ(hangar.run.driver.Text(std::string(Owned) + "UpgradeButton/UpgradeCost"), "300");
        // The game modes whose flight is in the game: the free flight and the shooter.
        EXPECT_TRUE(panel.freeFlightButton->IsInteractable());
        EXPECT_TRUE(panel.shooterButton->IsInteractable());
    }
    // Level 3 is the last one here, so there is no next price or requirement to show and the
    // button is hidden, not just disabled.
    Own(aircraft, 3);
    panel.SetupPanelDisplay(Engine::Ref<Source::Data::AircraftData>(aircraft));
    EXPECT_FALSE(hangar.run.driver.Shows(std::string(Owned) + "UpgradeButton")) << "fully levelled";
    EXPECT_FALSE(hangar.run.driver.Shows(std::string(Owned) + "ProgressRoot/UpgradeRequirementsLabel"));
}

TEST(AircraftDetail, AnUpgradeShowsThePopupWithTheLevelBeforeAndAfter) {
    HangarRun hangar;
    auto& aircraft = hangar.Aircraft(3);
    Own(aircraft, 2);
    // Parts and cash are set so that both payments can be read back: all 30 parts go, and of the
    // 600 cash 100 is left.
    aircraft.SetOwnedParts(30);
    auto& economy = hangar.run.Mode().GetEconomyHandler();
    economy.SetResource(600, CurrencyType::Cash);
    auto root = hangar.run.root;
    // As the real first command: the popup shows inside the queue's call.
    *hangar.commands->onTrigger = [root](Source::CommandSystem::CommandHandlerType queue) {
        // Other queues may be triggered during the run, so the popup is tied to this one. The
        // lambda holds its own copy of the root ref and does not depend on the test's local.
        if (queue == Source::CommandSystem::CommandHandlerType::AircraftUpgraded) {
            root->ShowModal<AircraftUpgradedStatsPanel>();
        }
    };
    OpenOwned(hangar, 3);
    // Recording starts when this object is built, so it stands before the click that raises the
    // event.
    Tests::EventRecorder<Source::Ui::MainMenu::AircraftUpgradedEvent> upgraded;
    hangar.run.driver.Click(std::string(Owned) + "UpgradeButton");

    EXPECT_EQ(aircraft.CurrentLevel(), 3);
    EXPECT_EQ(aircraft.OwnedParts(), 0);
    EXPECT_EQ(economy.GetAmount(CurrencyType::Cash), 100) << "level 2 costs 500";
    EXPECT_EQ(upgraded.Events().size(), 1u);
    EXPECT_EQ(hangar.commands->journal->back(), "AircraftUpgraded");
    auto& driver = hangar.run.driver;
    const std::string popup = "MainMenuManager/AircraftUpgradedStatsPanel/Panel/";
    ASSERT_TRUE(driver.Shows(popup + "Mechanics"));
    // The popup opens from within the upgrade, yet it must know both levels: the left values are
    // those of level 2, the right ones those of level 3. Showing it before the level has changed,
    // or without remembering the old one, would break a column.
    const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {{"Mechanics", {"110%", "115%"}},
                                                                                {"Comfort", {"108%", "112%"}},
                                                                                {"Fuel", {"58 Gal", "61 Gal"}},
                                                                                {"CollectionPower", {"6", "9"}},
                                                                                {"CashBonus", {"10%", "15%"}}};
    for (const auto& [row, values] : rows) {
        EXPECT_EQ(driver.Text(popup + row + "/Before"), values.first) << row;
        EXPECT_EQ(driver.Text(popup + row + "/After"), values.second) << row;
    }
    EXPECT_EQ(driver.Text(std::string(Owned) + "AircraftCurrentLevelText"), "3") << "the panel follows the level-up";
}

// What sells an aircraft follows from its data: a product id leads to the aircraft group, the
// season pass flag to the season pass, and neither of them to the crates. With the gold pass held,
// the season aircraft has nothing left to buy, so the claim object takes the buy button's place.
TEST(AircraftDetail, TheLockedPanelLeadsToTheShopGroupThatSellsTheAircraft) {
    HangarRun hangar;
    auto& store = hangar.Aircraft(2);
    store.productId = "fixture.aircraft";
    auto& season = hangar.Aircraft(3);
    season.isSeasonPassBasedAircraft = true;
    auto& panel = *hangar.run.root->GetModal<LockedAircraftDetailPanel>();
    auto& driver = hangar.run.driver;
    const struct {
        const char* name;
        Source::Data::AircraftData& aircraft;
        bool goldPass;
        ProductGroup group;
        bool buyShown, claimShown;
    } rows[] = {
        {"store aircraft", store, false, ProductGroup::Aircrafts, true, false},
        {"parts aircraft", hangar.Aircraft(4), false, ProductGroup::Crates, true, false},
        {"season aircraft", season, false, ProductGroup::SeasonPass, true, false},
        {"season aircraft, gold pass", season, true, ProductGroup::SeasonPass, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the panel is shown, since the panel picks its buttons while it opens.
        hangar.run.Season().goldPass = row.goldPass;
        hangar.Hangar().ShowLockedAircraftDetails(Engine::Ref<Source::Data::AircraftData>(row.aircraft));
        EXPECT_EQ(panel.ShopGroup(), row.group);
        EXPECT_EQ(driver.Shows(std::string(Locked) + "IapButton"), row.buyShown);
        EXPECT_EQ(driver.Shows(std::string(Locked) + "UnclaimedInSeasonObject"), row.claimShown);
        EXPECT_FALSE(driver.Shows(std::string(Locked) + "UnavailableObject"));
        if (row.buyShown) {
            driver.Click(std::string(Locked) + "IapButton");
            EXPECT_EQ(hangar.run.root->CurrentState(), Source::Ui::MainMenu::MainMenuState::Shop);
            // The buy button has left the hangar for the shop. Going back here lets the next row
            // start from the aircraft selection again.
            hangar.run.root->AircraftSelection();
        } else {
            hangar.run.root->CloseModal();
        }
    }
}

/// The test flight flies the panel's aircraft, also when the panel was opened from elsewhere than its tile, and one
/// reward reaches it once, and only while it shows.
TEST(AircraftDetail, TheTestFlightRewardSelectsThePanelsAircraftOnceAndOnlyWhileShown) {
    // The capture is built before the hangar so that it also hears warnings logged while the game
    // runs. The test relies on it to notice a second scene load.
    Tests::LogCapture log;
    HangarRun hangar;
    auto& aircraft = hangar.Aircraft(4);
    auto& library = *hangar.library;
    // A different aircraft is selected first. Otherwise the check after the reward would pass even
    // if the panel selected nothing.
    library.SetSelectedAircraftData(Engine::Ref<Source::Data::AircraftData>(hangar.Aircraft(1)));
    auto& root = *hangar.run.root;
    auto& panel = *root.GetModal<LockedAircraftDetailPanel>();
    // Shown twice (again after a modal above it closed), then the ad: one load.
    hangar.Hangar().ShowLockedAircraftDetails(Engine::Ref<Source::Data::AircraftData>(aircraft));
    // Opening and closing another modal makes the locked panel show a second time. If every
    // showing added a subscription, one reward would ask for two loads, and the second would log
    // the warning checked below.
    root.ShowModal<UnlockedAircraftDetailPanel>();
    root.CloseModal();
    ASSERT_TRUE(panel.IsOpen());
    hangar.run.driver.Click(std::string(Locked) + "TestFlightAdButton");
    EXPECT_EQ(hangar.ads->requests, std::vector<std::string>{"TestFlightFor Fixture 4"});
    Tests::AdsManagerDouble::RewardTestFlight();
    EXPECT_EQ(library.SelectedAircraftData().TryGet(), &aircraft);
    EXPECT_FALSE(aircraft.IsTestFlightTicketAvailable()) << "the ticket is used";
    EXPECT_TRUE(Ovreline::Core::LevelManager::IsLoading()) << "the test flight's scene";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "while another is currently being loaded")) << "asked once";

    // The first reward used the ticket, so the date is reset to make it available again. If the
    // closed panel still listened, the second reward would use it up and the last check would
    // fail.
    aircraft.SetDateOfLastTestFlight(Engine::DateTime::MinValue());
    root.CloseModal();
    Tests::AdsManagerDouble::RewardTestFlight();
    EXPECT_TRUE(aircraft.IsTestFlightTicketAvailable()) << "a hidden panel holds no subscription";
}

} // namespace
