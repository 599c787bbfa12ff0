// Rewarded ads as a player meets them: the game run with a script of taps, the real ads manager on the ad
// stand-in, the outcome read back from the save file and the log.

#include "Source/Data/AircraftLibrary.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Tools/CurrencyType.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using Tests::TextOf;

using Source::Tools::CurrencyType;

constexpr const char* RefuelAds = "MainMenuManager/RefuelFromMainMenu/Panel/RefuelAdsButton";

/// The first-run screens taken, on an even day of the flight calendar (the map offers the instant cash), with the
/// starter's tank at 40 % and, if asked, the menu's lessons done; what the save then holds.
struct PreparedSave {
    int cash = 0;
    float tank = 0;
};

PreparedSave PrepareSave(bool pastTheLessons = false) {
    Tests::MenuScene menu(false);
    Tests::ScreenDriver driver(menu.engine);
    driver.Click("MainMenuManager/PrivacyPolicyState/Panel/AcceptPrivacyPolicyButton");
    driver.Click("MainMenuManager/AirlineRenameState/Panel/NextButton");
    driver.Click("MainMenuManager/TutorialSuggestionState/Panel/SkipTutorialButton");
    Source::System::BaseGameMode::FlightCalendar().SetDay(2);
    auto& starter = *menu.Mode().AircraftData()->GetById(1);
    const float tank = starter.MaxFuelCapacity();
    starter.SetCurrentFuel(0.4f * tank);
    if (pastTheLessons) {
        Tests::CompleteLessons(menu.Mode());
    }
    menu.Mode().SaveAndPersists();
    return {menu.Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), tank};
}

struct Saved {
    int cash = 0;
    float starterFuel = 0;
};

Saved ReadSave() {
    Source::Saves::Model::SaveFile file(4);
    EXPECT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 save(file);
    const auto status = save.AircraftSaves().Find(1);
    EXPECT_TRUE(status);
    return {save.GetCurrency(CurrencyType::Cash), status ? status->currentFuel : -1.0f};
}

/// Runs the game on the data folder with the script; its exit code, or -1 when a signal ended it. The log stays
/// in the folder.
int Play(const Tests::TempDataFolder& data, const std::string& script) {
    std::ofstream(data / "script.txt") << script;
    return Tests::RunSkyvora(
        data.Path(),
        {.frames = 3000, .extra = {"--input", (data / "script.txt").string()}, .output = data / "out.txt"});
}

/// From the map to the starter's refuel modal in the hangar.
constexpr const char* ToTheHangarRefuel =
    "0 wait MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/RouteButtons/Viewport/Content/"
    "Route:zakynthos-kefalonia\n"
    "10 click MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/RouteButtons/Viewport/Content/"
    "Route:zakynthos-kefalonia\n"
    "20 click MainMenuManager/FlightPlanSelectorState/RouteButtonsPanel/NextButton\n"
    "21 wait MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:1/UnlockedState\n"
    "30 click MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:1/"
    "UnlockedState\n"
    "31 wait MainMenuManager/UnlockedAircraftDetailPanel/Panel/RefuelButton\n"
    "40 click MainMenuManager/UnlockedAircraftDetailPanel/Panel/RefuelButton\n"
    "41 wait MainMenuManager/RefuelFromMainMenu/Panel/RefuelAdsButton\n";

} // namespace

// The hangar's refuel by ad: the card plays, then the tank is full in the save. An ad skipped first pays nothing.
TEST(AdsOnScreens, TheHangarsRefuelByAdPlaysTheCardThenTheSaveHoldsAFullTank) {
    Tests::TempDataFolder data;
    const PreparedSave before = PrepareSave();
    ASSERT_GT(before.tank, 0);
    // The first ad loads a second after the menu starts: the taps come after it.
    const std::string script = std::string(ToTheHangarRefuel) + "150 console AdNextSkipped\n" + "151 click " +
                               RefuelAds + "\n" + "160 print AdStandIn/Card\n" + "400 click " + RefuelAds + "\n" +
                               "410 print AdStandIn/Card\n" + "600 quit\n";
    ASSERT_EQ(Play(data, script), 0) << TextOf(data / "out.txt");
    const std::string log = TextOf(data / "skyvora.log");
    EXPECT_NE(log.find("input: AdStandIn/Card = \"Rewarded ad: RefuelAircraft\" (shown)"), std::string::npos) << log;
    EXPECT_NE(log.find("Rewarded ad closed without a reward: nothing is paid"), std::string::npos);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const Saved saved = ReadSave();
    EXPECT_FLOAT_EQ(saved.starterFuel, before.tank);
    EXPECT_EQ(saved.cash, before.cash) << "the ad's refuel costs nothing";
}

// With loads failing, the tap plays no card and the manager retries its load.
TEST(AdsOnScreens, WhenAdsFailToLoadTheTapPlaysNothingAndTheLoadIsRetried) {
    Tests::TempDataFolder data;
    const PreparedSave before = PrepareSave();
    const std::string script = "0 console AdLoadsFail\n" + std::string(ToTheHangarRefuel) + "150 click " + RefuelAds +
                               "\n160 print AdStandIn/Card\n400 quit\n";
    ASSERT_EQ(Play(data, script), 0) << TextOf(data / "out.txt");
    const std::string log = TextOf(data / "skyvora.log");
    EXPECT_NE(log.find("no object at AdStandIn/Card"), std::string::npos) << log;
    EXPECT_NE(log.find("Retrying the rewarded ad's load in"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(ReadSave().starterFuel, 0.4f * before.tank);
}

// The map's instant cash by ad, then a kill -9 before any scene change: the cash is in the save, once.
TEST(AdsOnScreens, TheInstantCashIsKeptOnceThroughAKillBeforeAnySceneChange) {
    Tests::TempDataFolder data;
    // Past the lessons, whose first one would cover the button; the run's special offer comes first and is closed.
    const PreparedSave before = PrepareSave(true);
    const std::string button = "MainMenuManager/FlightPlanSelectorState/InstantCashOnAdButton";
    const std::string offerClose = "MainMenuManager/StarterOfferPanel/Panel/ClosePanelButton";
    const std::string script = "0 wait " + offerClose + "\n5 click " + offerClose + "\n6 wait " + button +
                               "\n150 click " + button + "\n160 print AdStandIn/Card\n300 print " + button +
                               "\n310 kill\n";
    EXPECT_EQ(Play(data, script), -1) << "ended by its kill";
    const std::string log = TextOf(data / "skyvora.log");
    EXPECT_NE(log.find("input: AdStandIn/Card = \"Rewarded ad: InstantCash\" (shown)"), std::string::npos) << log;
    const auto shown = log.find("input: " + button + " = ");
    ASSERT_NE(shown, std::string::npos) << log;
    EXPECT_NE(log.substr(shown, log.find('\n', shown) - shown).find("(hidden)"), std::string::npos)
        << "gone once watched";
    EXPECT_EQ(ReadSave().cash, before.cash + 250);
}
